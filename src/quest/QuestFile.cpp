/*
 * Reads a quest file's header value by value, in file order, through SeqReader. It checks the
 * start node's kind and every item record index as it reads, so a bad header throws before any
 * game state is touched. The Apply and Set functions then copy parts of a header that has been
 * read into the character and the quest runner state for a new game. They check nothing themselves
 * and rely on the reader's checks.
 */
#include "quest/QuestFile.h"

#include "common/FileLimits.h"
#include "common/SeqReader.h"
#include "quest/QuestNames.h"

namespace tv {

namespace {

// Reads one integer and refuses it unless IsItemIndex accepts it. The start records read through
// here later index character.items directly, so this check keeps those writes inside the table.
Integer ReadRecordIndex(SeqReader& in, const std::string& what) {
    Integer index = in.readInteger(what);
    if (!IsItemIndex(index)) in.fail(what + " must be an item table record from 0 to 200");
    return index;
}

}  // namespace

QuestHeader ReadQuestHeader(const std::string& path) {
    SeqReader in = SeqReader::Open(path, limits::kSmallDataFileBytes);
    return ReadQuestHeader(in);
}

QuestHeader ReadQuestHeader(SeqReader& in) {
    QuestHeader h;
    h.title = in.readString("the quest's title", limits::kTitleBytes);
    h.description = in.readString("the quest's description", limits::kParagraphBytes);
    // NodeKind compares the last three letters as written. So "intro.cut" is refused below, and so
    // is a name shorter than three letters, whose kind is empty.
    h.startNode = ReadFileName(in, "the start node");
    // Dialogs, shops and cutscenes go back to the level under them when they close.
    if (const std::string_view kind = NodeKind(h.startNode); kind != "lvl" && kind != "scr")
        in.fail("the start node must be a level or a scroll (ending in lvl or scr), found \"" + h.startNode +
                "\": a dialog, shop or cutscene has no level to go back to");
    h.ownCatalogue = in.readBool("whether the quest brings its own items");
    for (int slot = 1; slot <= 5; ++slot) {
        std::string range = "slot range " + std::to_string(slot);
        h.slotRangeFirst[slot] = ReadRecordIndex(in, range + "'s first item");
        h.slotRangeLast[slot] = ReadRecordIndex(in, range + "'s last item");
    }
    // The file gives all eight record numbers before all eight values, so these two loops cannot
    // be merged into one.
    for (int k = 0; k < QUEST_START_VALUES; ++k)
        h.startRecord[k] = ReadRecordIndex(in, "start value " + std::to_string(k + 1) + "'s record");
    for (int k = 0; k < QUEST_START_VALUES; ++k)
        h.startValue[k] = in.readInteger("start value " + std::to_string(k + 1));
    h.startX = in.readSingle("the start x");
    h.startY = in.readSingle("the start y");
    h.startZ = in.readSingle("the start z");
    h.startHeading = in.readSingle("the start heading");
    return h;
}

void ApplyQuestSlotRanges(const QuestHeader& header, CharacterState& character) {
    character.slotRangeFirst = header.slotRangeFirst;
    character.slotRangeLast = header.slotRangeLast;
}

void ApplyQuestStartValues(const QuestHeader& header, CharacterState& character) {
    for (int k = 0; k < QUEST_START_VALUES; ++k)
        character.items[header.startRecord[k]].value = static_cast<Single>(header.startValue[k]);
}

void SetQuestStart(const QuestHeader& header, QuestRunnerState& quest) {
    quest.questStartNode = header.startNode;
    quest.questStartX = header.startX;
    quest.questStartY = header.startY;
    quest.questStartZ = header.startZ;
    quest.questStartHeading = header.startHeading;
}

}  // namespace tv
