/*
 * Helpers shared by the dialog and scroll readers. They put the character's name into a text, and
 * read file names and item indexes, noting bad values in the skipped list instead of throwing.
 * They also apply the three variable changes to the item table.
 */
#include "dialog/StoryText.h"

#include "character/ItemTable.h"
#include "common/SeqReader.h"
#include "quest/QuestNames.h"

namespace tv {

std::string WithCharacterName(std::string_view text, std::string_view characterName) {
    std::string out;
    // The reserve is only a first guess: each "@" grows the output by the length of the name.
    out.reserve(text.size());
    for (char c : text) {
        if (c == '@')
            out += characterName;
        else
            out += c;
    }
    return out;
}

std::string ReadNameOrSkip(SeqReader& in, std::string_view what, SkippedEntries& skipped) {
    std::string name = in.readString(what);
    if (StaysInFolder(name)) return name;
    skipped.push_back({in.line(), std::string(what) + " \"" + name +
                                      "\" leaves its folder (no \"..\", no absolute path); it is ignored"});
    return {};
}

Integer ReadRecordIndex(SeqReader& in, std::string_view what, SkippedEntries& skipped) {
    Integer index = in.readInteger(what);
    if (!IsItemIndex(index))
        skipped.push_back({in.line(), std::string(what) + " " + std::to_string(index) +
                                          " is not an item table record from 0 to 200; it is ignored"});
    return index;
}

void AddToRecords(ItemTable& table, const RecordChanges& changes) {
    for (std::size_t j = 0; j < changes.indexes.size(); ++j) {
        const Integer index = changes.indexes[j];
        // This repeats ReadRecordIndex's range check, so an index listed as skipped never reaches
        // the table's subscript.
        if (IsItemIndex(index)) table[static_cast<std::size_t>(index)].value += changes.amounts[j];
    }
}

}  // namespace tv
