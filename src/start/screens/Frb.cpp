#include "start/screens/Frb.h"

#include "engine/SoundService.h"
#include "start/screens/FrontEnd.h"
#include "start/screens/Pop.h"
#include "start/screens/Strt.h"
#include "start/screens/SystemServices.h"
#include "start/Settings.h"
#include "ui/MessageBox.h"
#include "ui/ScreenStack.h"

namespace tv {

Frb::Frb(FrontEnd& fe)
    : ui::Screen("frb", {0, 0, ui::kCanvasWidth, ui::kCanvasHeight}), Timer1(addTimer("Timer1", 1, true)), fe_(fe) {
    backColour = ui::colours::black;
    Timer1.onTimer = [this] { Timer1_Timer(); };
}

void Frb::onLoad() {
    fe_.settings.desktopWidth = fe_.system.desktopWidth();
    fe_.settings.desktopHeight = fe_.system.desktopHeight();
    fe_.system.SetDisplayMode(ui::kCanvasWidth, ui::kCanvasHeight);
    if (!fe_.soundStarted) return;  // said when the backdrop shows, from its timer
    fe_.sound.SetSoundFolder(fe_.settings.folders.soundFolder);
    fe_.sound.InitSoundSlots(15, "a.wav");
    fe_.sound.LoadSoundSlot(15, "w1.wav");
    fe_.sound.LoadSoundSlot(14, "w2.wav");
}

void Frb::Timer1_Timer() {
    Timer1.setEnabled(false);
    Timer1.setInterval(0);
    ui::ScreenStack& stack = fe_.screens;
    if (!fe_.soundStarted) {
        // Without sound the game cannot run as made: say so and end.
        SystemServices& system = fe_.system;
        ui::ShowMessageBox(stack, "Thornvale", "Thornvale is unable to start DirectSound",
                           [&system] { system.EndProgram(); });
        return;
    }
    Strt* strt = stack.find<Strt>("strt");
    if (!strt) strt = &stack.load<Strt>(fe_);
    stack.show(*strt);
}

}  // namespace tv
