#include "start/screens/Pop.h"

#include "character/CharacterState.h"
#include "engine/SoundService.h"
#include "start/screens/FrontEnd.h"
#include "start/screens/SystemServices.h"
#include "start/Settings.h"
#include "ui/ScreenStack.h"

namespace tv {

namespace {

ui::Label& messageLabel(ui::Screen& s, const char* name, ui::Rect r, ui::Colour c) {
    auto& l = s.add<ui::Label>(name, r, ui::FontSpec{"Verdana", 11.25f, true});
    l.colour = c;
    l.align = ui::Align::Centre;
    l.wordWrap = true;
    l.transparent = true;
    return l;
}

}  // namespace

Pop::Pop(FrontEnd& fe)
    : ui::Screen("pop", {0, 0, 270, 150}),
      Label1(messageLabel(*this, "Label1", {12, 20, 246, 86}, ui::colours::grey)),
      Label2(messageLabel(*this, "Label2", {13, 21, 246, 86}, ui::colours::black)),
      Command1(add<ui::PictureButton>("Command1", ui::Rect{77, 103, 120, 30}, fe.menuPicture("os1.bmp"),
                                      fe.menuPicture("os2.bmp"))),
      fe_(fe) {
    centred = true;
    backColour = ui::colours::white;
    background = fe.menuPicture("bg_pop.bmp");
    Command1.onClick = [this] { Command1_Click(); };
}

void Pop::Command1_Click() {
    if (fe_.exitAfterMessage) {
        fe_.system.SetDisplayMode(fe_.settings.desktopWidth, fe_.settings.desktopHeight);
        fe_.system.UnlockSystemKeys();
        fe_.system.EndProgram();
        return;
    }
    if (fe_.character.characterName.empty() && fe_.creationViewActive && fe_.creationViewActive() &&
        fe_.resumeCreationView)
        fe_.resumeCreationView();
    ui::ScreenStack& stack = fe_.screens;
    if (fe_.currentForm && stack.isLoaded(fe_.currentForm)) stack.setEnabled(*fe_.currentForm, true);
    stack.unload(*this);
    fe_.sound.PlaySound("click.wav");  // after the popup has closed
}

void dispt(FrontEnd& fe, const std::string& message) {
    Pop* pop = fe.screens.find<Pop>("pop");
    if (!pop) pop = &fe.screens.load<Pop>(fe);
    pop->shaped = fe.shapedMenus();
    // The popup disables the screen it reports on, never itself.
    if (fe.currentForm && fe.currentForm != pop && fe.screens.isLoaded(fe.currentForm))
        fe.screens.setEnabled(*fe.currentForm, false);
    pop->Command1.showReleased();
    pop->Label1.text = message;
    pop->Label2.text = message;
    fe.screens.show(*pop);
}

}  // namespace tv
