#pragma once

namespace tv::check {

class QuestCheckContext;
struct NodeVisit;

// Reads a dialog with the game's reader: entries it skips, the portrait, sound and music,
// the enemies its changes name (against the level it opens over) and their models, and the
// nodes its choices lead to, which run on the same level.
void CheckDialogNode(QuestCheckContext& context, const NodeVisit& dialog);

// Reads a scroll with the game's reader: entries it skips, the video and music, and the
// node it leads to, which starts with no level loaded.
void CheckScrollNode(QuestCheckContext& context, const NodeVisit& scroll);

// Reads a shop with the game's reader (item indexes inside the table, names inside their
// folders) and looks for its portrait. A shop leads nowhere: leaving it returns to the level.
void CheckShopNode(QuestCheckContext& context, const NodeVisit& shop);

}  // namespace tv::check
