/*
 * Implements the backdrop screen. When loaded it records the desktop size, switches the display to
 * the canvas size and prepares the sound slots. Its first timer tick then either opens the title
 * or reports a sound failure and ends the program.
 */
#include "start/screens/Frb.h"

#include "app/Game.h"
#include "engine/SoundService.h"
#include "start/screens/StartScreens.h"
#include "start/screens/SystemServices.h"
#include "ui/MessageBox.h"
#include "ui/Navigator.h"
#include "ui/ScreenStack.h"

namespace tv {

Frb::Frb(Game& game)
    : ui::Screen(screen_ids::frb, {0, 0, ui::kCanvasWidth, ui::kCanvasHeight}),
      Timer1(addTimer("Timer1", 1, true)),
      game_(game) {
    backColour = ui::colours::black;
    resident = true;
    Timer1.onTimer = [this] { Timer1_Timer(); };
}

void Frb::onLoad() {
    Settings& settings = game_.settings;
    // The desktop size is saved before the switch so that the popup can restore it when the
    // program exits.
    settings.desktopWidth = game_.system().desktopWidth();
    settings.desktopHeight = game_.system().desktopHeight();
    game_.system().SetDisplayMode(ui::kCanvasWidth, ui::kCanvasHeight);
    if (!game_.frontEnd.soundStarted) return;  // said when the backdrop shows, from its timer
    SoundService& sound = game_.sound();
    sound.SetSoundFolder(settings.folders.soundFolder);
    // The sound folder must be set first because these files are named without a path. Slots 15
    // and 14 are loaded only after the slots have been initialised.
    sound.InitSoundSlots(15, "a.wav");
    sound.LoadSoundSlot(15, "w1.wav");
    sound.LoadSoundSlot(14, "w2.wav");
}

void Frb::Timer1_Timer() {
    // Disabled at once, so the handler runs only on the first tick.
    Timer1.setEnabled(false);
    Timer1.setInterval(0);
    if (!game_.frontEnd.soundStarted) {
        // Without sound the game cannot run as made: say so and end.
        SystemServices& system = game_.system();
        ui::ShowMessageBox(game_.navigator().screens(), "Thornvale", "Thornvale is unable to start DirectSound",
                           [&system] { system.EndProgram(); });
        return;
    }
    game_.navigator().open(screen_ids::strt);
}

}  // namespace tv
