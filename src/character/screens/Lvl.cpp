/*
 * Level-up screen over the game. Opening it plays the level-up sound, hides the game screen's
 * level-up button, clears the shown flag and raises the level. Each of the four buttons applies
 * one improvement, closes the screen and resumes the game screen.
 */
#include "character/screens/Lvl.h"

#include "app/Game.h"
#include "engine/SoundService.h"
#include "quest/screens/GameLevelScreen.h"
#include "quest/screens/GameScreenIds.h"
#include "start/screens/MenuPictures.h"
#include "ui/Navigator.h"

namespace tv {

// Buttons are added in the order Command1, 3, 4, 2, which is top to bottom on screen (y 105, 180,
// 257, 333). Command2, Power, is therefore the bottom one.
Lvl::Lvl(Game& game)
    : ui::Screen(screen_ids::lvl, {0, 0, 396, 428}),
      Command1(AddMenuButton(*this, game.settings, "Command1", {230, 105, 98, 60}, "pl")),
      Command3(AddMenuButton(*this, game.settings, "Command3", {230, 180, 98, 60}, "pl")),
      Command4(AddMenuButton(*this, game.settings, "Command4", {230, 257, 98, 60}, "pl")),
      Command2(AddMenuButton(*this, game.settings, "Command2", {230, 333, 98, 60}, "pl")),
      game_(game) {
    centred = true;
    background = MenuPicture(game.settings, "bg_lvl.bmp");
    Command1.onClick = [this] { choose(LevelUpChoice::MaxHp); };
    Command2.onClick = [this] { choose(LevelUpChoice::Power); };
    Command3.onClick = [this] { choose(LevelUpChoice::SpellLevel); };
    Command4.onClick = [this] { choose(LevelUpChoice::MaxJades); };
}

void Lvl::onLoad() {
    game_.sound().PlaySound(LEVEL_UP_SOUND);
    shaped = ShapedMenus(game_.settings);
    // The game screen's level-up button hides until the next offer.
    if (ui::Screen* level = game_.navigator().find(screen_ids::Form3))
        if (ui::Control* button = level->find("Command1")) button->visible = false;
    game_.level.levelUpShown = false;
    // This runs on each load, so the level rises once per opening and not once per choice.
    BeginLevelUp(game_.character.items);
    for (ui::PictureButton* b : {&Command1, &Command2, &Command3, &Command4}) b->showReleased();
}

void Lvl::choose(LevelUpChoice choice) {
    game_.sound().PlaySound(STAT_UP_SOUND);
    ApplyLevelUpChoice(game_.character, choice);
    game_.navigator().close(*this);
    // The game screen is looked up again after the close. Nothing resumes when Form3 is absent or
    // is not a GameLevelScreen.
    if (auto* level = dynamic_cast<GameLevelScreen*>(game_.navigator().find(screen_ids::Form3)))
        level->resumeFromScreen();
}

}  // namespace tv
