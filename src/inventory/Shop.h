#pragma once
#include <array>
#include <string>
#include <vector>

#include "character/ItemTable.h"
#include "inventory/ItemList.h"

namespace tv {

constexpr int SHOP_PLACES = 10;

// A shop file: the shopkeeper's portrait (relative to the portrait folder), words, and
// ten item indexes in display order (18 or less: an empty place).
struct ShopFile {
    std::string portrait;
    std::string text;
    std::array<int, SHOP_PLACES> goods{};
};

// Reads a whole shop file. A missing or short file, a portrait that climbs out of its
// folder or an index outside the item table raises DataError naming the file and line.
ShopFile ReadShopFile(const std::string& path);

// The goods on sale, in file order (an index may come twice): name, ":" and price in
// number text ("Long Sword: 100").
std::vector<ItemListEntry> ShopEntries(const ItemTable& table, const ShopFile& shop);

// "You have 250 jades".
std::string MoneyLine(const ItemTable& table);

struct Purchase {
    bool bought = false;
    std::string message;  // "Bought Long Sword" or "You don't have enough money."
};

// Buys one of `item` when the jades carried are at least its price; requirements do not
// matter here, only when the item is worn or read.
Purchase Buy(ItemTable& table, int item);

}  // namespace tv
