/*
 * Builds a QuestRunner over the game's own state, with screens_ as its screen side, and forwards
 * RunQuestNode to it. StartChosenGame hides the title screen. Outside multiplayer it stops the
 * title music and runs the start directly. In multiplayer it stores the start in the quest state
 * and opens the hlload screen instead.
 */
#include "quest/screens/GameNodes.h"

#include "app/Game.h"
#include "engine/MusicPlayers.h"
#include "quest/screens/GameScreenIds.h"
#include "ui/Navigator.h"

namespace tv {

GameNodes::GameNodes(Game& game)
    : screens_(game),
      runner_(QuestRunner::Parts{game.quest, game.character, game.settings, game.sound(), game.clock(), screens_}) {}

void GameNodes::RunQuestNode(const std::string& node, Single x, Single y, Single z, Single heading) {
    runner_.RunQuestNode(node, x, y, z, heading);
}

void StartChosenGame(Game& game, const NodeStart& start) {
    ui::Navigator& nav = game.navigator();
    if (ui::Screen* title = nav.find(screen_ids::strt)) title->visible = false;
    if (!game.session.multiplayerActive) {
        game.music().title().stop();
        GameNodes(game).run(start);
        return;
    }
    QuestRunnerState& q = game.quest;
    q.questStartNode = start.node;
    // The comma operators make four assignments in one statement.
    q.questStartX = start.x, q.questStartY = start.y, q.questStartZ = start.z, q.questStartHeading = start.heading;
    nav.open(screen_ids::hlload);
}

}  // namespace tv
