#pragma once
#include <optional>
#include <string_view>

#include "character/ItemTable.h"

namespace tv {

// The three classes, in the order the creation screen cycles through them.
enum class CharacterClass { Warrior = 0, Mage = 1, Ranger = 2 };
constexpr int CLASS_COUNT = 3;

// Added to the records while a class is shown on the creation screen. Current HP always
// follows the maximum; current MP moves only by its own column; jades carried never move.
struct ClassBonus {
    int maxHp = 0;
    int mp = 0;
    int maxMp = 0;
    int maxJades = 0;
    int spellLevel = 0;
    int power = 0;
};

// The creation screen's 3D preview of a class: a model of its own (not the in-game one),
// its skin, where it stands and the frames of its looping idle animation.
struct ClassPreview {
    std::string_view model;
    std::string_view skin;
    float x = 0, y = 0, z = 0;
    int firstFrame = 0, lastFrame = 0;
};

struct ClassInfo {
    CharacterClass id;
    std::string_view name;          // for messages and tests: "warrior"
    std::string_view classModel;    // the in-game player model, stored as classModel
    std::string_view picture;       // the class name picture, in the menu folder
    ClassBonus bonus;
    ClassPreview preview;
};

const ClassInfo& ClassInfoOf(CharacterClass id);

// warrior -> mage -> ranger -> warrior.
CharacterClass NextClass(CharacterClass id);

// The class whose player model is `classModel`; none for any other text.
std::optional<CharacterClass> ClassOfModel(std::string_view classModel);

// Adds (sign +1) or removes (sign -1) a class's bonus; current HP is then set to the maximum.
void ApplyClassBonus(ItemTable& table, CharacterClass id, int sign);

}  // namespace tv
