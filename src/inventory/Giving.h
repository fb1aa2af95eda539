#pragma once
#include <string>
#include <vector>

#include "character/CharacterState.h"
#include "inventory/ItemList.h"

namespace tv {

// What the partner can be given: records from the first potion up to the last that armour
// slot 4 accepts, held at least once, as "Name - count".
std::vector<ItemListEntry> TradeableItemEntries(CharacterState& c);

// One piece of `item` leaves the table; `refusal` says why nothing did (the last piece
// of an equipped item).
struct ItemGift {
    bool given = false;
    std::string refusal;
};
ItemGift TakeItemToGive(ItemTable& table, int item);

// The typed amount leaves the table: `amount` 0 when nothing is given (an empty or zero
// amount, or more than the player holds, which `refusal` then says).
struct JadeGift {
    int amount = 0;
    std::string refusal;
};
JadeGift TakeJadesToGive(ItemTable& table, const std::string& typed);

inline constexpr const char* kNoOneToGiveTo = "Other players left the game; there's no one to give items to.";

}  // namespace tv
