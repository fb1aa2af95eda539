/*
 * Helpers for the story-screen tests: the constructor swaps in the test's endable videos and
 * registers the dialog screens, `write` puts story files into the quest folder, and `startNewGame`
 * builds on `openCreation` to click from the title to a running first level. After that, `runNode`
 * runs any quest node.
 */
#include "StoryDriver.h"

#include <gtest/gtest.h>

#include <fstream>

#include "dialog/screens/DialogScreens.h"

namespace tv::testing {

namespace fs = std::filesystem;

std::string Q(const std::string& text) { return "\"" + text + "\""; }

StoryDriver::StoryDriver(const fs::path& quest) : GameDriver(quest) {
    // Players created through the media factory are now `EndableVideo` objects, and `videos.last`
    // hands the test the newest one.
    game.services.media = &videos;
    RegisterDialogScreens(game);
}

void StoryDriver::write(const std::string& relative, const std::vector<std::string>& values) {
    const fs::path path = folder / relative;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    // Values are written as given, each ending in CRLF, so text values must be quoted with `Q`
    // beforehand.
    for (const std::string& v : values) out << v << "\r\n";
}

void StoryDriver::openCreation() {
    startToTitle();
    click(screen_ids::strt, "Command3");
    click(screen_ids::mnc, "Command1");
    ASSERT_TRUE(isOpen(screen_ids::cc)) << popupText();
    turns(3);  // the preview's Ready
}

void StoryDriver::startNewGame(const std::string& name) {
    openCreation();
    click(screen_ids::cc, "Text1");
    type(name);
    click(screen_ids::cc, "Command3");
    turns(3);  // the level's Ready
    ASSERT_NE(gameScreen(), nullptr) << popupText();
    ASSERT_TRUE(quest.levelLoaded);
}

void StoryDriver::runNode(const std::string& node) { GameNodes(game).RunQuestNode(node, 0, 0, 0, 0); }

void StoryDriver::answerFileDialog(const fs::path& path) {
    dialogs.answer = ui::FileChoice{path.string(), path.filename().string()};
}

}  // namespace tv::testing
