/*
 * Level-up rules over the character's item table. They decide whether a level-up is offered, raise
 * the level and set the next threshold, and apply the improvement chosen on the screen.
 * BeginLevelUp runs when the screen opens and ApplyLevelUpChoice when a button is taken.
 */
#include "character/LevelUp.h"

#include <algorithm>
#include <cmath>

#include "character/Equipment.h"

namespace tv {

bool LevelUpOffered(const ItemTable& table) { return table[REC_XP].value > table[REC_NEXT_XP].value; }

namespace {

// Levels are whole numbers in practice; a saved game may hold anything.
int WholeLevel(Single value) {
    constexpr double kHighest = 1e6;
    // Rounds to the nearest whole number under the current rounding mode.
    double level = std::nearbyint(static_cast<double>(value));
    // A NaN fails this comparison, so it gives 0 just as a negative level does.
    if (!(level >= 0)) return 0;
    // The cap of a million keeps the int cast from overflowing.
    return static_cast<int>(std::min(level, kHighest));
}

}  // namespace

void BeginLevelUp(ItemTable& table) {
    table[REC_LEVEL].value += 1;
    // The raised level is rounded before the threshold lookup. For example, a saved 2.6 becomes
    // 3.6 and looks up level 4.
    table[REC_NEXT_XP].value = static_cast<Single>(NextLevelThreshold(WholeLevel(table[REC_LEVEL].value)));
}

void ApplyLevelUpChoice(CharacterState& character, LevelUpChoice choice) {
    ItemTable& t = character.items;
    switch (choice) {
        case LevelUpChoice::MaxHp: t[REC_MAX_HP].value += 5; break;
        case LevelUpChoice::Power: t[REC_POWER].value += 5; break;
        case LevelUpChoice::MaxJades: t[REC_MAX_JADES].value += 10; break;
        case LevelUpChoice::SpellLevel:
            t[REC_SPELL_LEVEL].value += 1;
            t[REC_MAX_MP].value += 5;
            // Only this choice recomputes the equipment numbers, and it does so after both the
            // spell level and Max MP have changed.
            RecalcEquipmentStats(character);
            break;
    }
}

}  // namespace tv
