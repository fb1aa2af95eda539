#pragma once
#include <string>
#include <vector>

#include "character/ItemTable.h"
#include "inventory/ItemList.h"

namespace tv {

// The usable records (potions, item 27, books) the character has, in index order, each
// shown as its name, " -" and its count ("Healing Potion - 3").
std::vector<ItemListEntry> UsableItemEntries(const ItemTable& table);

// What one use did.
struct ItemUseOutcome {
    std::string message;       // the result line, "" when nothing is said (item 27)
    bool spellLearned = false;  // a book was read: the game screen's spell list changes
};

// Uses one of record `item` (19 to 36): a potion restores up to the maximum, a book
// teaches its spell while its requirement holds, item 27 does nothing. The item's sound
// is the caller's to play. A record outside 19 to 36 does nothing.
ItemUseOutcome UseItem(ItemTable& table, int item);

}  // namespace tv
