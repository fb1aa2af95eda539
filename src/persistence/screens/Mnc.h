#pragma once
#include "quest/QuestFile.h"
#include "ui/FileDialog.h"
#include "ui/PictureButton.h"
#include "ui/Screen.h"

namespace tv {

struct Game;

// The main quest's screen `mnc`: new game, load game, close. While it is open it keeps
// the main quest's header.
class Mnc : public ui::Screen {
public:
    explicit Mnc(Game& game);

    ui::PictureButton& Command1;  // new game
    ui::PictureButton& Command2;  // load game
    ui::PictureButton& Command3;  // close

    void onLoad() override;
    void onGotFocus() override;
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

private:
    void saveChosen(const ui::FileChoice& choice);

    Game& game_;
    QuestHeader quest_;
};

}  // namespace tv
