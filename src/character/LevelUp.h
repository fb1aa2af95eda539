#pragma once
#include "character/CharacterState.h"

namespace tv {

// The four improvements of the level-up screen, one per button.
enum class LevelUpChoice {
    MaxHp,       // Command1: +5 Max HP
    Power,       // Command2: +5 Physical Power
    SpellLevel,  // Command3: +1 Spell Level and +5 Max MP, equipment numbers recomputed
    MaxJades,    // Command4: +10 Max Jades
};

constexpr const char* LEVEL_UP_SOUND = "levup.wav";   // when the screen opens
constexpr const char* STAT_UP_SOUND = "statup.wav";   // when a choice is taken

// The game screen shows its level-up button while experience is strictly above the
// threshold of the next level.
bool LevelUpOffered(const ItemTable& table);

// Opening the level-up screen: the level rises by one and the next threshold is set.
// Experience is kept; when it is still above the new threshold the offer shows again.
void BeginLevelUp(ItemTable& table);

// A choice of the open screen. Current HP and MP are not changed.
void ApplyLevelUpChoice(CharacterState& character, LevelUpChoice choice);

}  // namespace tv
