#pragma once
#include <string>

#include "persistence/CustomQuest.h"
#include "ui/FileDialog.h"
#include "ui/Label.h"
#include "ui/PictureButton.h"
#include "ui/Screen.h"

namespace tv {

struct Game;

// The custom quest's screen `cust`, opened with the chosen quest file's full path: the
// quest's title and description, new game, load game, close.
class Cust : public ui::Screen {
public:
    Cust(Game& game, std::string questPath);

    ui::Label& Label3;  // the title's shadow
    ui::Label& Label1;  // title
    ui::Label& Label4;  // the description's shadow
    ui::Label& Label2;  // description
    ui::PictureButton& Command1;  // new game
    ui::PictureButton& Command2;  // load game
    ui::PictureButton& Command3;  // close

    void onLoad() override;
    void onGotFocus() override;
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // The open dialog's answer (public so tests can give it).
    void saveChosen(const ui::FileChoice& choice);

private:
    void ld();
    void useQuestSounds();

    Game& game_;
    std::string questPath_;
    CustomQuest quest_;
    bool questRead_ = false;
};

}  // namespace tv
