#pragma once
#include <string>

#include "character/NodeStart.h"
#include "dialog/StoryText.h"

namespace tv {

class SeqReader;

// A scroll file (".scr") as read, before "@" becomes the character's name.
struct ScrollFile {
    std::string video;  // in the video folder, "" none
    std::string music;  // in the sound folder, "" none
    std::string text;
    RecordChanges changes;  // made when the scroll is loaded
    NodeStart next;         // run when the scroll is left
    bool questEnd = false;  // leaving opens the quest-complete screen instead
    SkippedEntries skipped;
};

// Reads a whole scroll file. A missing file, one that ends early or a value of the wrong
// type throws DataError naming the file and the line; so does a scroll that neither ends
// the quest nor names a node to go on to, since nothing could follow it. A video or music
// name leaving its folder and a variable index outside the table are skipped and listed.
ScrollFile ReadScroll(SeqReader& in);
ScrollFile ReadScrollFile(const std::string& path);

}  // namespace tv
