// SDL's controller events as the game reads them: buttons and sticks become pad events,
// controllers' hot-plug notices are taken in, and the window's own events are left alone.
#include <gtest/gtest.h>

#include "platform/sdlpad/SdlPadSource.h"

namespace tv {
namespace {

using Kind = ui::PadEvent::Kind;
using Button = ui::PadEvent::Button;
using Axis = ui::PadEvent::Axis;

// Builds a controller button event. The type is set both on the event and on its cbutton member,
// which share memory in SDL's union.
SDL_Event ButtonEvent(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.type = type;
    e.cbutton.button = button;
    return e;
}

SDL_Event AxisEvent(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

TEST(SdlPadSource, TranslatesButtonsAndSticks) {
    // Cases whose meant is false, the guide button and a trigger, must not be translated, and
    // their other fields are never checked. The stick cases show that both extremes map exactly to
    // -1 and 1.
    struct Case {
        SDL_Event sdl;
        bool meant;
        Kind kind;
        Button button;
        Axis axis;
        float value;
    } cases[] = {
        {ButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A), true, Kind::ButtonDown, Button::A, Axis::LeftX, 0},
        {ButtonEvent(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B), true, Kind::ButtonUp, Button::B, Axis::LeftX, 0},
        {ButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT), true, Kind::ButtonDown, Button::Left,
         Axis::LeftX, 0},
        {ButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), true, Kind::ButtonDown,
         Button::RightShoulder, Axis::LeftX, 0},
        {ButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_GUIDE), false, Kind::ButtonDown, Button::A,
         Axis::LeftX, 0},
        {AxisEvent(SDL_CONTROLLER_AXIS_LEFTY, -32768), true, Kind::Axis, Button::A, Axis::LeftY, -1},
        {AxisEvent(SDL_CONTROLLER_AXIS_LEFTX, 32767), true, Kind::Axis, Button::A, Axis::LeftX, 1},
        {AxisEvent(SDL_CONTROLLER_AXIS_RIGHTX, 0), true, Kind::Axis, Button::A, Axis::RightX, 0},
        {AxisEvent(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 20000), false, Kind::Axis, Button::A, Axis::LeftX, 0},
    };
    for (const Case& c : cases) {
        ui::PadEvent e;
        ASSERT_EQ(SdlPadSource::Translate(c.sdl, e), c.meant) << c.sdl.type;
        // For events that are not translated, nothing else is checked.
        if (!c.meant) continue;
        EXPECT_EQ(e.kind, c.kind);
        if (c.kind == Kind::Axis) {
            EXPECT_EQ(e.axis, c.axis);
            EXPECT_FLOAT_EQ(e.value, c.value);
        } else {
            EXPECT_EQ(e.button, c.button);
        }
    }
}

TEST(SdlPadSource, ReadsOnlyControllerEventsFromTheQueue) {
    SdlPadSource pads;
    ASSERT_TRUE(pads.started()) << SDL_GetError();
    // Empties the queue so that only the three events pushed below are in it.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    SDL_PushEvent(&key);
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 12345;  // a controller never attached: nothing to close
    SDL_PushEvent(&removed);
    SDL_Event press = ButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START);
    SDL_PushEvent(&press);

    ui::PadEvent e;
    // The first pad event is the Start press. The key is skipped, and the removal notice is taken
    // in without producing a pad event.
    ASSERT_TRUE(pads.nextPad(e));
    EXPECT_EQ(e.button, Button::Start);
    EXPECT_FALSE(pads.nextPad(e));
    // The window's key stays for whoever reads the window's events.
    SDL_Event left{};
    // Taking exactly one KEYDOWN shows that nextPad left the key in the queue.
    EXPECT_EQ(SDL_PeepEvents(&left, 1, SDL_GETEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 1);
}

}  // namespace
}  // namespace tv
