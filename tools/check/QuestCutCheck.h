#pragma once

namespace tv::check {

class QuestCheckContext;
struct NodeVisit;

// Reads a cut script with the game's reader and checks every command against the level it
// plays on: words the reader skips, quest variables, enemy numbers, actor, light, sprite and
// texture handles (the scene's, the enemies', then what the script adds before the command),
// sounds, music, pictures, models, and the node LOADFILE hands on to.
void CheckCutNode(QuestCheckContext& context, const NodeVisit& cut);

}  // namespace tv::check
