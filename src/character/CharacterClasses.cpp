/*
 * Keeps the fixed facts of the three classes in one table indexed by the CharacterClass value, so
 * the array's order must follow the enum's. The lookups read that table directly, and
 * ApplyClassBonus moves a class's six bonus columns into or out of an item table.
 */
#include "character/CharacterClasses.h"

#include <array>

namespace tv {

namespace {

// The light and camera of the preview are set for these positions; frames 0-19 of the
// preview models hold one idle breath.
constexpr std::array<ClassInfo, CLASS_COUNT> kClasses = {{
    {CharacterClass::Warrior, "warrior", "war.md2", "\\mnu\\classw.bmp", {50, 0, 5, 60, 0, 20},
     {"wara.md2", "war.bmp", 13.0f, -0.5f, 0.0f, 1, 18}},
    {CharacterClass::Mage, "mage", "mag.md2", "\\mnu\\classm.bmp", {25, 60, 60, 90, 5, 8},
     {"maga.md2", "mag.bmp", 12.0f, 0.0f, 0.0f, 1, 18}},
    {CharacterClass::Ranger, "ranger", "ran.md2", "\\mnu\\classr.bmp", {40, 25, 25, 125, 3, 15},
     {"rana.md2", "ran.bmp", 9.0f, 0.2f, 0.0f, 1, 19}},
}};

void Add(ItemTable& table, int record, int amount, int sign) {
    table[record].value += static_cast<Single>(sign * amount);
}

}  // namespace

// The id indexes the table directly with no range check, so it must be 0, 1 or 2.
const ClassInfo& ClassInfoOf(CharacterClass id) { return kClasses[static_cast<std::size_t>(id)]; }

CharacterClass NextClass(CharacterClass id) {
    // Ranger is 2, and (2 + 1) % 3 gives 0, so the cycle returns to the warrior.
    return static_cast<CharacterClass>((static_cast<int>(id) + 1) % CLASS_COUNT);
}

std::optional<CharacterClass> ClassOfModel(std::string_view classModel) {
    // The comparison is exact and case-sensitive: "war.md2" gives Warrior, while "WAR.md2" gives
    // none.
    for (const ClassInfo& info : kClasses)
        if (info.classModel == classModel) return info.id;
    return std::nullopt;
}

void ApplyClassBonus(ItemTable& table, CharacterClass id, int sign) {
    const ClassBonus& bonus = ClassInfoOf(id).bonus;
    Add(table, REC_MAX_HP, bonus.maxHp, sign);
    Add(table, REC_MP, bonus.mp, sign);
    Add(table, REC_MAX_MP, bonus.maxMp, sign);
    Add(table, REC_MAX_JADES, bonus.maxJades, sign);
    Add(table, REC_SPELL_LEVEL, bonus.spellLevel, sign);
    Add(table, REC_POWER, bonus.power, sign);
    // HP follows the maximum in both directions. With max HP 100, adding the warrior's 50 makes HP
    // 150, and removing it again makes HP 100, whatever HP held before.
    table[REC_HP].value = table[REC_MAX_HP].value;
}

}  // namespace tv
