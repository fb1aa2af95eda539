#pragma once
#include <string>

namespace tv {

// A node file the screen side opens: the node's name and its file's full path.
struct NodeFile {
    std::string node;
    std::string path;
};

// What the quest runner asks of the screens. The runner keeps the quest state; the screen
// side (the navigator and the game screen `Form3`) shows, hides and loads. A screen that
// cannot read its file throws DataError, which reaches the caller of RunQuestNode.
class QuestScreens {
public:
    virtual ~QuestScreens() = default;

    // A level node was read into the quest state: show `Form3` and run its `ld`
    // (LevelSetup::ld); the engine's Ready then runs LevelSetup::Ready.
    virtual void openLevel() = 0;
    // Another level follows the loaded one: disable `Form3`, StopRendering, Terminate and
    // hide `Form3`.
    virtual void stopLevelView() = 0;
    // A scroll follows the loaded level: StopRendering, Terminate and unload `Form3`.
    virtual void closeLevelView() = 0;

    // Dialog: enable, focus and disable `Form3` again (the engine runs on), close any open
    // dialog screen, show `frd` and load the dialog file.
    virtual void openDialog(const NodeFile& dialog) = 0;
    // Shop: enable, focus and disable `Form3`, SetPaused(True), show `shp` and load the shop.
    virtual void openShop(const NodeFile& shop) = 0;
    // Scroll: show `scr` and load the scroll file.
    virtual void openScroll(const NodeFile& scroll) = 0;
    // Cutscene: load the cut script (which starts it) on the loaded level; then
    // SetPaused(False), show and enable `Form3`.
    virtual void startCutscene(const NodeFile& script) = 0;
};

}  // namespace tv
