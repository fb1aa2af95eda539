#pragma once
#include <array>

#include "character/CharacterState.h"

namespace tv {

// What a quest file's header gives the character of a new or loaded game: the item ranges
// of the five equipment slots and eight start values (a record index and its value).
struct QuestCharacterStart {
    std::array<Integer, 6> slotRangeFirst{};  // entries 1 to 5, as in CharacterState
    std::array<Integer, 6> slotRangeLast{};
    std::array<Integer, 8> startRecord{};
    std::array<Integer, 8> startValue{};
};

// Copies the slot ranges into the character and assigns the start values. A start value
// for record 0 or an index outside the table is skipped: record 0 is the empty choice
// and keeps its value 0.
void ApplyQuestCharacterStart(CharacterState& character, const QuestCharacterStart& start);

}  // namespace tv
