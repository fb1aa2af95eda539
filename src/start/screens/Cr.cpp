#include "start/screens/Cr.h"

#include "common/Paths.h"
#include "engine/SoundService.h"
#include "start/screens/FrontEnd.h"
#include "start/screens/Strt.h"
#include "start/Settings.h"
#include "ui/ScreenStack.h"

namespace tv {

// Placed 1130 twips from the left and -180 from the top: 75 and -12 pixels at 15 twips a pixel.
Cr::Cr(FrontEnd& fe)
    : ui::Screen("cr", {75, -12, 500, 500}),
      mp1view(add<ui::MediaView>("mp1", ui::Rect{95, 131, 239, 179})),
      Image1(add<ui::PictureButton>("Image1", ui::Rect{181, 417, 150, 60}, fe.menuPicture("ok1.bmp"),
                                    fe.menuPicture("ok2.bmp"))),
      fe_(fe),
      mp1_(fe.media.create()),
      mp2_(fe.media.create()) {
    backColour = ui::colours::black;
    background = fe.menuPicture("bg_cr.bmp");
    mp1view.player = mp1_.get();
    Image1.onClick = [this] { Image1_Click(); };
}

void Cr::onLoad() {
    shaped = fe_.shapedMenus();
    mp1_->open(JoinPath(fe_.settings.programFolder, "video/c.avi"));
    mp1_->play();
    if (Strt* strt = fe_.screens.find<Strt>("strt")) strt->stopTitleMusic();
    mp2_->open(JoinPath(fe_.settings.programFolder, "snd/e.mp3"));
    mp2_->play();
}

void Cr::onUnload() {
    mp1_->stop();
    mp2_->stop();
}

void Cr::onTick(std::uint32_t nowMs) {
    mp1_->update(nowMs);
    mp2_->update(nowMs);
}

void Cr::Image1_Click() {
    fe_.sound.PlaySound("click.wav");
    mp2_->stop();
    ui::ScreenStack& stack = fe_.screens;
    Strt* strt = stack.find<Strt>("strt");
    if (strt) {
        strt->playTitleMusic();
        stack.setEnabled(*strt, true);
    }
    stack.unload(*this);
    if (strt) stack.setFocus(*strt);
}

}  // namespace tv
