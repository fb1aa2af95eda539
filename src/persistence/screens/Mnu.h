#pragma once
#include <functional>
#include <string>

#include "ui/FileDialog.h"
#include "ui/PictureButton.h"
#include "ui/Screen.h"

namespace tv {

struct Game;
class GameLevelScreen;

// The character export of the menu and of the quest-complete screen: the click, the save
// dialog, and the character file written where the player chose. `done` runs once the
// dialog has closed, with "" or what went wrong (a file that cannot be written).
void ChooseCharacterExport(Game& game, std::function<void(const std::string& problem)> done);

// The game menu `mnu`, over the paused game: resume, save, export character, exit.
class Mnu : public ui::Screen {
public:
    explicit Mnu(Game& game);

    ui::PictureButton& Command1;  // resume
    ui::PictureButton& Command3;  // save
    ui::PictureButton& Command4;  // export character
    ui::PictureButton& Command2;  // exit to the title

    void onLoad() override;
    void onGotFocus() override;
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

private:
    GameLevelScreen* level() const;
    void saveChosen(const ui::FileChoice& choice);

    Game& game_;
};

}  // namespace tv
