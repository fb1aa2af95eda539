#pragma once
#include "character/LevelUp.h"
#include "ui/PictureButton.h"
#include "ui/Screen.h"

namespace tv {

struct Game;

// The level-up screen `lvl`, over the paused game: opening it takes the level; each of
// the four buttons takes one improvement and returns to the game.
class Lvl : public ui::Screen {
public:
    explicit Lvl(Game& game);

    ui::PictureButton& Command1;  // +5 Max HP
    ui::PictureButton& Command3;  // +1 Spell Level, +5 Max MP
    ui::PictureButton& Command4;  // +10 Max Jades
    ui::PictureButton& Command2;  // +5 Physical Power

    void onLoad() override;
    void choose(LevelUpChoice choice);

private:
    Game& game_;
};

}  // namespace tv
