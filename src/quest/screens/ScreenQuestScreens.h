#pragma once
#include <string>

#include "quest/QuestScreens.h"

namespace tv {

struct Game;
class GameLevelScreen;

// The cutscene player of the game screen, as the quest runner's screen side starts scripts.
class LevelCutscenes {
public:
    virtual ~LevelCutscenes() = default;
    // Reads the script and starts it on the loaded level; DataError (file and line) when it
    // cannot be played, the player then keeping control.
    virtual void loadCutScript(const NodeFile& script) = 0;
};

// The screen side of the quest runner: levels and cutscenes go to the game screen `Form3`,
// dialogs to `frd`, shops to `shp`, scrolls to `scr`, each opened with its NodeFile (a
// shop with its node's name) when the game has that screen. A node whose screen the game lacks is named in the message popup
// and the game goes on.
class ScreenQuestScreens : public QuestScreens {
public:
    explicit ScreenQuestScreens(Game& game) : game_(game) {}

    void openLevel() override;
    void stopLevelView() override;
    void closeLevelView() override;
    void openDialog(const NodeFile& dialog) override;
    void openShop(const NodeFile& shop) override;
    void openScroll(const NodeFile& scroll) override;
    void startCutscene(const NodeFile& script) override;

private:
    GameLevelScreen* levelScreen() const;
    // Focuses the game screen and disables it: a screen opens over the running level.
    void holdLevelUnderScreen();
    void notYetPlayable(const std::string& kind, const NodeFile& node);

    Game& game_;
};

// The message shown for a node whose screen the game does not have yet.
std::string NodeWithoutScreenMessage(const std::string& kind, const std::string& node);

}  // namespace tv
