#include "start/screens/Strt.h"

#include <algorithm>
#include <cctype>

#include "character/CharacterState.h"
#include "common/Paths.h"
#include "engine/SoundService.h"
#include "start/screens/Cr.h"
#include "start/screens/FrontEnd.h"
#include "start/screens/Pop.h"
#include "start/screens/SystemServices.h"
#include "start/Settings.h"
#include "ui/ScreenStack.h"

namespace tv {

namespace {

ui::PictureButton& button(ui::Screen& s, FrontEnd& fe, const char* name, ui::Rect r, const char* stem) {
    std::string base(stem);
    return s.add<ui::PictureButton>(name, r, fe.menuPicture(base + "1.bmp"), fe.menuPicture(base + "2.bmp"));
}

bool equalsNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

Strt::Strt(FrontEnd& fe)
    : ui::Screen("strt", {0, 0, 644, 480}),
      Command2(button(*this, fe, "Command2", {84, 386, 150, 60}, "cq")),
      Command3(button(*this, fe, "Command3", {238, 386, 150, 60}, "mq")),
      Command1(button(*this, fe, "Command1", {391, 386, 150, 60}, "ex")),
      crb(button(*this, fe, "crb", {156, 449, 102, 26}, "cr")),
      mpb(button(*this, fe, "mpb", {264, 449, 102, 26}, "mp")),
      opb(button(*this, fe, "opb", {372, 449, 102, 26}, "op")),
      l1(add<ui::Label>("l1", ui::Rect{56, 463, 32, 12}, ui::FontSpec{"Verdana", 6.75f, true})),
      fe_(fe) {
    backColour = ui::colours::black;
    background = fe.menuPicture("bg_strt.bmp");
    l1.text = "V 1.34";
    l1.colour = ui::colours::grey;
    l1.wordWrap = false;
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Command3.onClick = [this] { Command3_Click(); };
    crb.onClick = [this] { crb_Click(); };
    mpb.onClick = [this] { mpb_Click(); };
    opb.onClick = [this] { opb_Click(); };
}

void Strt::onLoad() {
    mp1_ = fe_.media.create();
    mp1_->setVolume(-600);
    mp1_->open(JoinPath(fe_.settings.folders.soundFolder, "rc.mp3"));
    mp1_->play();
}

void Strt::onUnload() {
    if (mp1_) mp1_->stop();
}

void Strt::onTick(std::uint32_t nowMs) {
    if (mp1_) mp1_->update(nowMs);
}

void Strt::onGotFocus() { fe_.currentForm = this; }

void Strt::stopTitleMusic() {
    if (mp1_) mp1_->stop();
}

void Strt::playTitleMusic() {
    if (mp1_) mp1_->play();
}

void Strt::Command1_Click() {
    // Each step of the way out ignores failures of the one before.
    if (fe_.releaseLobbyDownloader) fe_.releaseLobbyDownloader();
    stopTitleMusic();
    fe_.sound.PlaySound("click.wav");
    fe_.system.SetDisplayMode(fe_.settings.desktopWidth, fe_.settings.desktopHeight);
    fe_.system.UnlockSystemKeys();
    fe_.system.EndProgram();
}

void Strt::Command2_Click() {
    fe_.sound.PlaySound("click.wav");
    ui::FileDialogRequest request;
    request.title = "Open Custom Quest";
    request.filter = "Thornvale Quest File (*.qst)|*.qst";
    request.folder = fe_.settings.programFolder;
    // Every opening starts with an empty file name.
    fe_.dialogs.show(request, [this](const ui::FileChoice& choice) { customQuestChosen(choice); });
}

void Strt::customQuestChosen(const ui::FileChoice& choice) {
    if (choice.cancelled()) return;
    // "main.qst" in any letter case: on a system that ignores case it is the main quest too.
    if (equalsNoCase(choice.fileName, "main.qst")) {
        dispt(fe_, "Please run the Main Quest throught its own menu.");
        return;
    }
    if (!fe_.openCustomQuest) return;  // the custom-quest screen comes with the quest files
    fe_.character.questFile = choice.fileName;
    fe_.openCustomQuest(choice.path);
    fe_.screens.setEnabled(*this, false);
}

void Strt::Command3_Click() {
    fe_.sound.PlaySound("click.wav");
    if (!fe_.openMainQuest) return;
    fe_.screens.setEnabled(*this, false);
    fe_.openMainQuest();
}

void Strt::crb_Click() {
    fe_.sound.PlaySound("click.wav");
    fe_.screens.setEnabled(*this, false);
    ui::ScreenStack& stack = fe_.screens;
    Cr* cr = stack.find<Cr>("cr");
    if (!cr) cr = &stack.load<Cr>(fe_);
    stack.show(*cr);
}

void Strt::mpb_Click() {
    fe_.sound.PlaySound("click.wav");
    if (fe_.openLobby) fe_.openLobby();
}

void Strt::opb_Click() {
    fe_.sound.PlaySound("click.wav");
    if (!fe_.openOptions) return;
    fe_.screens.setEnabled(*this, false);
    fe_.openOptions();
}

}  // namespace tv
