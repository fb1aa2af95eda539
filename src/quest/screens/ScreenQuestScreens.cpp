/*
 * Carries out the quest runner's screen requests through the game's navigator, with the level
 * living on the Form3 screen, which is found by id and cast to GameLevelScreen. Dialogs, shops and
 * scrolls open over it, and cutscenes play on it. When the screen a node needs is not registered,
 * the node is named in the message popup and the level resumes; a scroll instead drops back to the
 * title.
 */
#include "quest/screens/ScreenQuestScreens.h"

#include "app/Game.h"
#include "common/DataError.h"
#include "quest/screens/GameLevelScreen.h"
#include "quest/screens/GameScreenIds.h"
#include "start/screens/StartScreens.h"
#include "ui/ErrorReport.h"
#include "ui/Navigator.h"

namespace tv {

std::string NodeWithoutScreenMessage(const std::string& kind, const std::string& node) {
    return "The " + kind + " " + node + " cannot be shown yet.";
}

GameLevelScreen* ScreenQuestScreens::levelScreen() const {
    // Null when Form3 is not open or is not a GameLevelScreen, which is why every caller here
    // checks the result.
    return dynamic_cast<GameLevelScreen*>(game_.navigator().find(screen_ids::Form3));
}

void ScreenQuestScreens::openLevel() {
    auto* level = dynamic_cast<GameLevelScreen*>(game_.navigator().open(screen_ids::Form3));
    if (level) level->ld();
}

void ScreenQuestScreens::stopLevelView() {
    if (GameLevelScreen* level = levelScreen()) level->stopLevelView();
}

void ScreenQuestScreens::closeLevelView() {
    if (GameLevelScreen* level = levelScreen()) level->endLevelView();
    // Form3 is closed even when no level screen was found to end its view.
    game_.navigator().close(screen_ids::Form3);
}

void ScreenQuestScreens::openDialog(const NodeFile& dialog) {
    ui::Navigator& nav = game_.navigator();
    if (!nav.isRegistered(screen_ids::frd)) {
        notYetPlayable("dialog", dialog);
        return;
    }
    // The level's engine runs on under the dialog; each dialog node gets a fresh screen.
    holdLevelUnderScreen();
    // Closing first means a dialog node that follows another gets a new frd screen rather than the
    // one already open.
    nav.close(screen_ids::frd);
    nav.open(screen_ids::frd, dialog);
}

void ScreenQuestScreens::openShop(const NodeFile& shop) {
    if (!game_.navigator().isRegistered(screen_ids::shp)) {
        notYetPlayable("shop", shop);
        return;
    }
    // The level stays loaded but paused and deaf under the shop.
    holdLevelUnderScreen();
    // Unlike a dialog, the shop also pauses the level's engine, and the shop screen is given only
    // the node's name.
    if (GameLevelScreen* level = levelScreen()) level->engine().SetPaused(true);
    game_.navigator().open(screen_ids::shp, std::string(shop.node));
}

void ScreenQuestScreens::openScroll(const NodeFile& scroll) {
    if (game_.navigator().isRegistered(screen_ids::scr)) {
        game_.navigator().open(screen_ids::scr, scroll);
        return;
    }
    // The level is gone and there is nothing to go on to: back to the title.
    game_.navigator().resetToTitle();
    game_.dispt(NodeWithoutScreenMessage("scroll", scroll.node));
}

void ScreenQuestScreens::startCutscene(const NodeFile& script) {
    ui::Screen* screen = game_.navigator().find(screen_ids::Form3);
    auto* cutscenes = dynamic_cast<LevelCutscenes*>(screen);
    if (!cutscenes) {
        notYetPlayable("cutscene", script);  // no level is loaded to play it on
        return;
    }
    std::string problem;
    try {
        cutscenes->loadCutScript(script);
    } catch (const DataError& e) {
        problem = ui::DescribeError(e);  // the cutscene has ended; the player plays on
    }
    // Whether the script loaded or threw, the quest and the engine are unpaused and the level is
    // shown and enabled again; any error message is shown only after that.
    game_.quest.paused = false;
    if (GameLevelScreen* level = levelScreen()) level->engine().SetPaused(false);
    screen->visible = true;
    game_.navigator().enable(screen_ids::Form3);
    if (!problem.empty()) game_.dispt(problem);
}

void ScreenQuestScreens::holdLevelUnderScreen() {
    ui::Screen* level = game_.navigator().find(screen_ids::Form3);
    if (!level) return;
    game_.navigator().enable(screen_ids::Form3);
    // Focus moves to Form3 before its enabled flag is cleared; with no level open, nothing
    // changes.
    level->enabled = false;
}

void ScreenQuestScreens::notYetPlayable(const std::string& kind, const NodeFile& node) {
    game_.dispt(NodeWithoutScreenMessage(kind, node.node));
    // Resuming lets play go on after a node that could not be shown.
    if (GameLevelScreen* level = levelScreen()) level->resumeFromScreen();
}

}  // namespace tv
