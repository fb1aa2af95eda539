/*
 * Reads shop files, turns their ten places into a buy list and carries out purchases against the
 * jades record. ReadShopFile validates each index as it is read. ShopEntries tests the indexes
 * again, so a ShopFile that holds bad indexes lists nothing for them.
 */
#include "inventory/Shop.h"

#include "common/FileLimits.h"
#include "common/NumberFormat.h"
#include "common/SeqReader.h"
#include "quest/QuestNames.h"

namespace tv {

namespace {
constexpr int LAST_NON_GOODS = 18;  // statistics and slots are never sold
}

ShopFile ReadShopFile(const std::string& path) {
    SeqReader in = SeqReader::Open(path, limits::kSmallDataFileBytes);
    ShopFile shop;
    shop.portrait = ReadFileName(in, "the portrait");
    shop.text = in.readString("the shopkeeper's text", limits::kStoryTextBytes);
    for (int& item : shop.goods) {
        // Each index is checked right after it is read, so the failure names the line of the bad
        // index.
        item = in.readInteger("an item index");
        // 18 or less (negative ones too) is an empty place, skipped when the list is made.
        if (item > LAST_NON_GOODS && !IsItemIndex(item))
            in.fail("item " + std::to_string(item) + " is outside the item table (0 to 200)");
    }
    return shop;
}

std::vector<ItemListEntry> ShopEntries(const ItemTable& table, const ShopFile& shop) {
    std::vector<ItemListEntry> entries;
    for (int item : shop.goods)
        if (item > LAST_NON_GOODS && IsItemIndex(item))
            entries.push_back({table[item].name + ":" + NumberText(static_cast<float>(table[item].price)), item});
    return entries;
}

std::string MoneyLine(const ItemTable& table) { return "You have" + NumberText(table[REC_JADES].value) + " jades"; }

Purchase Buy(ItemTable& t, int item) {
    if (!IsItemIndex(item)) return {};
    ItemRecord& goods = t[item];
    // Comparing before subtracting keeps jades from going below zero. Example: with 80 jades and a
    // price of 100 the purchase is refused; with 100 and 100 it goes through and leaves 0.
    if (t[REC_JADES].value < static_cast<Single>(goods.price)) return {false, "You don't have enough money."};
    t[REC_JADES].value -= static_cast<Single>(goods.price);
    // The count rises by one with no upper limit and no requirement check.
    goods.value += 1;
    return {true, "Bought " + goods.name};
}

}  // namespace tv
