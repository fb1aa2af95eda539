/*
 * Parses a scroll file in a fixed order. A scroll that neither ends the quest nor names a usable
 * next node is refused with DataError.
 */
#include "dialog/ScrollFile.h"

#include "common/DataError.h"
#include "common/FileLimits.h"
#include "common/SeqReader.h"
#include "quest/QuestNames.h"

namespace tv {

ScrollFile ReadScroll(SeqReader& in) {
    ScrollFile s;
    s.video = ReadNameOrSkip(in, "the video", s.skipped);
    s.music = ReadNameOrSkip(in, "the music", s.skipped);
    s.text = in.readString("the text", limits::kStoryTextBytes);
    for (Integer& index : s.changes.indexes) index = ReadRecordIndex(in, "a variable", s.skipped);
    for (Integer& amount : s.changes.amounts) amount = in.readInteger("an amount");
    const std::size_t skippedBefore = s.skipped.size();
    s.next.node = ReadNameOrSkip(in, "the next node", s.skipped);
    // The node's line and position are kept so the error points at the node and not at the
    // quest-end flag read after it.
    const int nextLine = in.line();
    const int nextPosition = in.position();
    // The node is usable when no skip was recorded for its name and it is of a known quest node
    // kind.
    const bool nextUsable = s.skipped.size() == skippedBefore && IsQuestNodeName(s.next.node);
    s.next.x = in.readSingle("the start x");
    s.next.y = in.readSingle("the start y");
    s.next.z = in.readSingle("the start z");
    s.next.heading = in.readSingle("the start heading");
    // When questEnd is set, the next node is not checked.
    s.questEnd = in.readBool("the quest end");
    // The level is gone under a scroll: without a next node the player could never leave it.
    if (!s.questEnd && !nextUsable)
        throw DataError(in.fileName(), nextLine, nextPosition,
                        "a scroll that does not end the quest needs a next node of a known kind "
                        "(lvl, dlg, shp, scr, cut), found \"" + s.next.node + "\"");
    return s;
}

ScrollFile ReadScrollFile(const std::string& path) {
    SeqReader in = SeqReader::Open(path, limits::kSmallDataFileBytes);
    return ReadScroll(in);
}

}  // namespace tv
