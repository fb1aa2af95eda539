#pragma once
#include <string>

namespace tv {

// One line of an item list box: its text and the item table record it stands for.
struct ItemListEntry {
    std::string text;
    int item = 0;
    bool operator==(const ItemListEntry&) const = default;
};

}  // namespace tv
