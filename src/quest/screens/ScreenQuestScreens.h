#pragma once
#include <string>

#include "quest/QuestScreens.h"

namespace tv {

struct Game;
class GameLevelScreen;

// The screen side of the quest runner: levels go to the game screen `Form3`. Dialogs,
// shops, scrolls and cutscenes have no screens yet: the message popup names the node and
// the game goes on.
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
    void notYetPlayable(const std::string& kind, const NodeFile& node);

    Game& game_;
};

// The message shown for a node whose screen the game does not have yet.
std::string NodeWithoutScreenMessage(const std::string& kind, const std::string& node);

}  // namespace tv
