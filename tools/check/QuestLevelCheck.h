#pragma once

namespace tv::check {

class QuestCheckContext;
struct NodeVisit;

// Reads a level node with the game's reader and follows everything it names: its scene
// file, music, sounds, enemies' models and skins, the quest variables its conditions
// test, and the nodes its triggers and enemies' deaths lead to, which are queued.
void CheckLevelNode(QuestCheckContext& context, const NodeVisit& level);

}  // namespace tv::check
