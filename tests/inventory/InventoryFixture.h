/*
 * Builds the shared test character: TestCharacter fills a fresh CharacterState's item table with
 * statistic names and starting values, a few potions, a book, weapons and armour. It also sets the
 * slot ranges that decide which items each equipment list offers. SetItem names an item and sets
 * its potency and price. The character is returned by value, so each test works on its own copy.
 */
#pragma once
#include <string>

#include "character/CharacterState.h"

namespace tv::inventory_test {

// A small catalogue: the statistics with their names, potions, item 27, books, weapons
// and armour whose numbers make each rule visible.
inline void SetItem(ItemTable& t, int index, std::string name, Integer potency = 0, Integer price = 0) {
    t[index].name = std::move(name);
    t[index].potency = potency;
    t[index].price = price;
}

inline CharacterState TestCharacter() {
    CharacterState c;
    ItemTable& t = c.items;
    t[0].name = "None";
    t[0].sound = "a.wav";
    // Index 0 is blank so that names line up with record numbers; the loop reads stats up to
    // REC_POWER, so the array must hold that many names plus one.
    const char* stats[] = {"", "HP", "Max HP", "MP", "Max MP", "Jades", "Max Jades", "Level", "Experience",
                           "Next Level", "Spell Level", "Power"};
    for (int i = 1; i <= REC_POWER; ++i) t[i].name = stats[i];
    t[REC_HP].value = 50;
    t[REC_MAX_HP].value = 100;
    t[REC_MP].value = 5;
    t[REC_MAX_MP].value = 10;
    t[REC_JADES].value = 100;
    t[REC_POWER].value = 10;
    SetItem(t, 19, "Healing Potion", 25, 8);
    SetItem(t, 23, "Mana Potion", 4, 10);
    SetItem(t, 27, "Old Bone Charm");
    SetItem(t, 28, "Tome of Frost", 125, 40);
    // The tome needs spell level 3, and its potency, 125, is the spell record that reading it
    // sets.
    t[28].reqStat = REC_SPELL_LEVEL;
    t[28].reqValue = 3;
    SetItem(t, 125, "Frost Shard", 18);
    // Weapons 37 to 66, armour 67 to 80 (body), 81 to 90 (shield), 91 to 100 (helm), 101 to 110 (boots).
    const int first[] = {0, 67, 81, 91, 101, 37};
    const int last[] = {0, 80, 90, 100, 110, 66};
    for (int k = 1; k <= 5; ++k) {
        c.slotRangeFirst[static_cast<std::size_t>(k)] = static_cast<Integer>(first[k]);
        c.slotRangeLast[static_cast<std::size_t>(k)] = static_cast<Integer>(last[k]);
    }
    SetItem(t, 39, "Short Sword", 6, 30);
    t[39].reach = 22;
    t[39].delay = 11;
    SetItem(t, 43, "Long Sword", 10, 80);
    t[43].reach = 26;
    t[43].delay = 13;
    t[43].defence = 1;
    t[43].reqStat = REC_POWER;
    t[43].reqValue = 16;
    SetItem(t, 59, "Runed Sword", 11, 260);
    t[59].reach = 26;
    t[59].delay = 13;
    t[59].magical = 1;
    t[59].reqStat = REC_SPELL_LEVEL;
    t[59].reqValue = 2;
    SetItem(t, 121, "Bare Hands", 2);
    t[121].reach = 16;
    t[121].delay = 10;
    SetItem(t, 68, "Leather Jerkin", 0, 25);
    t[68].defence = 2;
    SetItem(t, 78, "Robe of Stars", 0, 200);
    t[78].defence = 3;
    t[78].magical = 1;
    t[78].reqStat = REC_SPELL_LEVEL;
    t[78].reqValue = 2;
    SetItem(t, 81, "Buckler", 0, 12);
    t[81].defence = 1;
    for (int item : {39, 43, 59, 68, 78, 81}) t[item].sound = "armour.wav";
    return c;
}

}  // namespace tv::inventory_test
