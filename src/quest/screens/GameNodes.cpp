#include "quest/screens/GameNodes.h"

#include "app/Game.h"

namespace tv {

GameNodes::GameNodes(Game& game)
    : screens_(game),
      runner_(QuestRunner::Parts{game.quest, game.character, game.settings, game.sound(), game.clock(), screens_}) {}

void GameNodes::RunQuestNode(const std::string& node, Single x, Single y, Single z, Single heading) {
    runner_.RunQuestNode(node, x, y, z, heading);
}

}  // namespace tv
