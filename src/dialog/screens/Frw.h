#pragma once
#include "ui/PictureButton.h"
#include "ui/Screen.h"

namespace tv {

struct Game;

// The quest-complete screen `frw` ("Quest Complete!" over flames), shown when the quest's
// closing scroll is left. Its OK offers to export the character, then ends the game and
// returns to the title whatever the player chose.
class Frw : public ui::Screen {
public:
    explicit Frw(Game& game);

    ui::PictureButton& Command1;  // OK

    void onLoad() override;
    void onGotFocus() override;
    void Command1_Click();

private:
    Game& game_;
};

}  // namespace tv
