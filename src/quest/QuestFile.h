#pragma once
#include <array>
#include <string>

#include "character/CharacterState.h"
#include "common/SeqTypes.h"
#include "quest/QuestState.h"

namespace tv {

class SeqReader;

constexpr int QUEST_START_VALUES = 8;

// The 34-value header of a quest file (the main quest's main.qst or a custom quest).
struct QuestHeader {
    std::string title;        // shown by the quest screen
    std::string description;  // shown by the quest screen
    std::string startNode;    // becomes questStartNode
    bool ownCatalogue = false;  // the quest brings its own items.dat and slot ranges
    // Entries 1 to 5 (0 unused), as CharacterState numbers the slot ranges.
    std::array<Integer, 6> slotRangeFirst{};
    std::array<Integer, 6> slotRangeLast{};
    // A new game sets record startRecord[k]'s value to startValue[k].
    std::array<Integer, QUEST_START_VALUES> startRecord{};
    std::array<Integer, QUEST_START_VALUES> startValue{};
    Single startX = 0, startY = 0, startZ = 0, startHeading = 0;
};

// Reads the header from the start of a quest file; throws DataError naming the file and
// the line when it is missing, short or malformed, or names a record outside the item table.
QuestHeader ReadQuestHeader(const std::string& path);
QuestHeader ReadQuestHeader(SeqReader& in);

// What a new game takes from the header: the slot ranges, the eight start values and
// the quest's first node with the player's start in it.
void ApplyQuestSlotRanges(const QuestHeader& header, CharacterState& character);
void ApplyQuestStartValues(const QuestHeader& header, CharacterState& character);
void SetQuestStart(const QuestHeader& header, QuestRunnerState& quest);

}  // namespace tv
