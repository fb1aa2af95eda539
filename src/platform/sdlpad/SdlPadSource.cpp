/*
 * Starts SDL's game-controller subsystem, then on each nextPad() call pumps SDL and takes
 * controller events off its queue. Added and removed devices open or close handles, which are kept
 * by joystick instance id. Button and axis events become ui::PadEvent values through Translate(),
 * and those with no game meaning are dropped.
 */
#include "platform/sdlpad/SdlPadSource.h"

#include <optional>

namespace tv {

namespace {

using Button = ui::PadEvent::Button;
using Axis = ui::PadEvent::Axis;

std::optional<Button> ButtonOf(Uint8 sdl) {
    switch (sdl) {
        case SDL_CONTROLLER_BUTTON_A: return Button::A;
        case SDL_CONTROLLER_BUTTON_B: return Button::B;
        case SDL_CONTROLLER_BUTTON_X: return Button::X;
        case SDL_CONTROLLER_BUTTON_Y: return Button::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return Button::Back;
        case SDL_CONTROLLER_BUTTON_START: return Button::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Button::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Button::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Button::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Button::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Button::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Button::Right;
        default: return std::nullopt;
    }
}

std::optional<Axis> AxisOf(Uint8 sdl) {
    switch (sdl) {
        case SDL_CONTROLLER_AXIS_LEFTX: return Axis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return Axis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return Axis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return Axis::RightY;
        default: return std::nullopt;
    }
}

}  // namespace

SdlPadSource::SdlPadSource() {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) return;
    // Controllers already plugged in are announced as added on the first read.
    SDL_GameControllerEventState(SDL_ENABLE);
}

SdlPadSource::~SdlPadSource() {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Added events carry a device index, while the map is keyed by the instance id, which stays fixed
// while the controller is connected.
void SdlPadSource::attach(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // An added event can name a controller already held; the map keeps its first handle and the
    // extra one is closed.
    if (!controllers_.emplace(id, controller).second) SDL_GameControllerClose(controller);
}

// Removed events carry the instance id, not the device index that attach() takes.
void SdlPadSource::detach(SDL_JoystickID id) {
    auto it = controllers_.find(id);
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
}

bool SdlPadSource::Translate(const SDL_Event& sdl, ui::PadEvent& event) {
    switch (sdl.type) {
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const std::optional<Button> button = ButtonOf(sdl.cbutton.button);
            // Buttons with no case above, such as the guide button or the stick presses, are
            // skipped.
            if (!button) return false;
            event.kind = sdl.type == SDL_CONTROLLERBUTTONDOWN ? ui::PadEvent::Kind::ButtonDown
                                                              : ui::PadEvent::Kind::ButtonUp;
            event.button = *button;
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const std::optional<Axis> axis = AxisOf(sdl.caxis.axis);
            if (!axis) return false;
            event.kind = ui::PadEvent::Kind::Axis;
            event.axis = *axis;
            // SDL axes run from -32768 to 32767, so each side is divided by its own end: -32768
            // gives exactly -1 and 32767 gives exactly 1.
            event.value = sdl.caxis.value < 0 ? sdl.caxis.value / 32768.0f : sdl.caxis.value / 32767.0f;
            return true;
        }
        default:
            return false;
    }
}

bool SdlPadSource::nextPad(ui::PadEvent& event) {
    if (!started_) return false;
    // SDL_PeepEvents reads only what is already queued, so the pump gathers new controller input
    // first.
    SDL_PumpEvents();
    SDL_Event sdl;
    // Only the controllers' events: the window's belong to the window.
    while (SDL_PeepEvents(&sdl, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERDEVICEREMAPPED) == 1) {
        // Device events are handled here and the loop goes on. The first translated event ends the
        // call and leaves later events queued for the next call. Remapped events reach Translate()
        // and are dropped.
        if (sdl.type == SDL_CONTROLLERDEVICEADDED) {
            attach(sdl.cdevice.which);
        } else if (sdl.type == SDL_CONTROLLERDEVICEREMOVED) {
            detach(sdl.cdevice.which);
        } else if (Translate(sdl, event)) {
            return true;
        }
    }
    return false;
}

}  // namespace tv
