#include "start/screens/Go.h"

#include "engine/SoundService.h"
#include "start/screens/FrontEnd.h"
#include "ui/ScreenStack.h"

namespace tv {

Go::Go(FrontEnd& fe)
    : ui::Screen("go", {0, 0, 647, 482}),
      Command1(add<ui::PictureButton>("Command1", ui::Rect{265, 415, 150, 60}, fe.menuPicture("ok1.bmp"),
                                      fe.menuPicture("ok2.bmp"))),
      fe_(fe) {
    backColour = ui::colours::black;
    background = fe.menuPicture("bg_go.bmp");
    Command1.onClick = [this] { Command1_Click(); };
}

void Go::onLoad() {
    // The game screen's engine stops and the game screen goes; a multiplayer game ends.
    if (fe_.gameOverCleanup) fe_.gameOverCleanup();
    fe_.sound.StopMusic();
    Command1.showReleased();
}

void Go::Command1_Click() {
    fe_.sound.PlaySound("click.wav");
    fe_.sound.StopMusic();
    fe_.sound.musicPath.clear();
    FrontEnd& fe = fe_;
    fe.screens.unload(*this);
    if (fe.resetToTitle) fe.resetToTitle();
}

}  // namespace tv
