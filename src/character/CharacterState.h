#pragma once
#include <array>
#include <string>

#include "character/ItemTable.h"

namespace tv {

// The character record: the item table plus the globals that complete it. Saved games
// store exactly this (the slot ranges excepted, which come from the quest file).
struct CharacterState {
    ItemTable items{};
    std::string questFile;      // "main.qst" or the custom quest's file name
    std::string characterName;  // at most 17 characters
    std::string classModel;     // "war.md2", "mag.md2" or "ran.md2"
    std::string resumeNode;     // the level in which a saved game resumes
    Integer defenceRating = 0;
    Integer enhancedArmourCount = 0;
    Integer selectedSpell = -1;
    std::string currentMusic;   // file name of the music playing now, "" for none
    Integer weaponCharge = 30;
    Integer weaponDelay = 0;
    Integer weaponDamage = 0;
    Integer weaponReach = 0;
    // Entries 1 to 4: the item ranges armour slots 1 to 4 accept; entry 5: the weapon range.
    std::array<Integer, 6> slotRangeFirst{};
    std::array<Integer, 6> slotRangeLast{};
};

constexpr std::size_t MAX_CHARACTER_NAME = 17;
constexpr Integer START_WEAPON_CHARGE = 30;

}  // namespace tv
