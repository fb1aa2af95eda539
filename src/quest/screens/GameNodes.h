#pragma once
#include "character/NodeStart.h"
#include "quest/NodeRunner.h"
#include "quest/QuestRunner.h"
#include "quest/screens/ScreenQuestScreens.h"

namespace tv {

struct Game;

// The quest runner of the game, with the screens as its screen side. It keeps no state
// of its own (that is the game's), so any screen may make one when it starts a node.
class GameNodes : public NodeRunner {
public:
    explicit GameNodes(Game& game);

    void RunQuestNode(const std::string& node, Single x, Single y, Single z, Single heading) override;
    void run(const NodeStart& start) { RunQuestNode(start.node, start.x, start.y, start.z, start.heading); }
    bool ReturnToLevel() { return runner_.ReturnToLevel(); }

private:
    ScreenQuestScreens screens_;
    QuestRunner runner_;
};

// The chosen or created character's game starts at `start`: at once, or in a co-op game
// once the game loader has opened the session (the title hides meanwhile).
void StartChosenGame(Game& game, const NodeStart& start);

}  // namespace tv
