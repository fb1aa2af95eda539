#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "character/ItemTable.h"
#include "common/SeqTypes.h"

namespace tv {

class SeqReader;

// Dialog and scroll texts speak to the player: every "@" stands for the character's name.
std::string WithCharacterName(std::string_view text, std::string_view characterName);

// An entry of a dialog or scroll file that is read but not acted on (a name that climbs out
// of its folder, a record index outside the item table, an unusable model name), with the
// line it stands on, so the checking tool can report it.
struct SkippedEntry {
    int line = 0;
    std::string problem;
};
using SkippedEntries = std::vector<SkippedEntry>;

// Reads a String naming a file inside its folder; a name that climbs out of it is noted
// in `skipped` and read as "" (none).
std::string ReadNameOrSkip(SeqReader& in, std::string_view what, SkippedEntries& skipped);

// Reads an item table index as it stands; one outside 0 to 200 is noted in `skipped`, and
// AddToRecords passes over it.
Integer ReadRecordIndex(SeqReader& in, std::string_view what, SkippedEntries& skipped);

// Three changes of quest variables: record indexes[j] gains amounts[j].
struct RecordChanges {
    std::array<Integer, 3> indexes{};
    std::array<Integer, 3> amounts{};
};

// Adds each amount to its record's value; an index outside the table is skipped.
void AddToRecords(ItemTable& table, const RecordChanges& changes);


}  // namespace tv
