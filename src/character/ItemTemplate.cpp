/*
 * Loads an item's picture template from a numbered file in the template folder. The first string
 * is the picture and the third the caption; the second is read only to step past it.
 */
#include "character/ItemTemplate.h"

#include "common/FileLimits.h"
#include "common/FolderNames.h"
#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "common/SeqReader.h"

namespace tv {

ItemTemplate ReadItemTemplate(const std::string& templateFolder, int index) {
    // PlainNumberText adds no leading blank, so index 7 opens "7.tpl". FileInFolder throws
    // DataError when that file resolves outside the folder.
    SeqReader reader = SeqReader::Open(FileInFolder(templateFolder, PlainNumberText(static_cast<float>(index)) + ".tpl"),
                                          limits::kSmallDataFileBytes);
    ItemTemplate result;
    result.picture = reader.readString("picture file");  // its place is checked where it is shown
    reader.readString("second line");
    result.caption = reader.readString("caption");
    return result;
}

}  // namespace tv
