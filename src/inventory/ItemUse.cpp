#include "inventory/ItemUse.h"

#include "common/NumberFormat.h"

namespace tv {

namespace {

bool IsUsable(int item) { return item >= FIRST_HEALTH_POTION && item <= LAST_BOOK; }

// A potion of record `item` restores record `current` up to record `maximum`. The
// literal before the new value differs between health (" to make it") and mana
// (" to make it ", so two blanks precede the number).
std::string DrinkPotion(ItemTable& t, int item, int current, int maximum, const char* toMakeIt) {
    ItemRecord& potion = t[item];
    potion.value -= 1;
    Single restored = static_cast<Single>(potion.potency) + t[current].value;
    if (restored > t[maximum].value) {
        t[current].value = t[maximum].value;
        return potion.name + " maxed out your " + t[current].name;
    }
    t[current].value = restored;
    return potion.name + " added" + NumberText(static_cast<float>(potion.potency)) + " to your " + t[current].name +
           toMakeIt + NumberText(t[current].value);
}

ItemUseOutcome ReadBook(ItemTable& t, int item) {
    ItemRecord& book = t[item];
    if (!RequirementHolds(t, item)) {
        const ItemRecord& stat = t[IsItemIndex(book.reqStat) ? book.reqStat : ITEM_NONE];
        return {stat.name + " must be at least" + NumberText(static_cast<float>(book.reqValue)) + " to comprehend " +
                    book.name,
                false};
    }
    book.value -= 1;
    // A book whose spell lies outside the table is still read; it teaches nothing.
    if (IsItemIndex(book.potency)) t[book.potency].value = 1;
    return {"You read the " + book.name, true};
}

}  // namespace

std::vector<ItemListEntry> UsableItemEntries(const ItemTable& table) {
    std::vector<ItemListEntry> entries;
    for (int i = FIRST_HEALTH_POTION; i <= LAST_BOOK; ++i)
        if (table[i].value > 0) entries.push_back({table[i].name + " -" + NumberText(table[i].value), i});
    return entries;
}

ItemUseOutcome UseItem(ItemTable& t, int item) {
    if (!IsUsable(item)) return {};
    if (item <= LAST_HEALTH_POTION) return {DrinkPotion(t, item, REC_HP, REC_MAX_HP, " to make it"), false};
    if (item <= LAST_MANA_POTION) return {DrinkPotion(t, item, REC_MP, REC_MAX_MP, " to make it "), false};
    if (item == USELESS_ITEM) return {};
    return ReadBook(t, item);
}

}  // namespace tv
