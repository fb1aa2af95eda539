#pragma once
#include <string>

#include "ui/FileDialog.h"
#include "ui/Label.h"
#include "ui/PictureButton.h"
#include "ui/Screen.h"

namespace tv {

struct Game;

// The title screen `strt`: the hub of the front end. It stays loaded while the program
// runs, starts the title music, and leads to the quests, the lobby, the options, the
// introductory video, or out of the program.
class Strt : public ui::Screen {
public:
    explicit Strt(Game& game);

    ui::PictureButton& Command2;  // custom quest
    ui::PictureButton& Command3;  // main quest
    ui::PictureButton& Command1;  // exit
    ui::PictureButton& crb;       // video
    ui::PictureButton& mpb;       // online lobby
    ui::PictureButton& opb;       // options
    ui::Label& l1;                // version

    void onLoad() override;
    void onGotFocus() override;
    void onTick(std::uint32_t nowMs) override;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void crb_Click();
    void mpb_Click();
    void opb_Click();

    // The open dialog's answer (public so tests can give it).
    void customQuestChosen(const ui::FileChoice& choice);

private:
    // Disables the title and opens a child screen, which enables the title again when
    // it closes.
    void openChild(const char* id);
    Game& game_;
};

}  // namespace tv
