#include "character/ItemTemplate.h"

#include "common/FileLimits.h"
#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "common/SeqReader.h"

namespace tv {

ItemTemplate ReadItemTemplate(const std::string& templateFolder, int index) {
    SeqReader reader = SeqReader::Open(JoinPath(templateFolder, PlainNumberText(static_cast<float>(index)) + ".tpl"),
                                          limits::kSmallDataFileBytes);
    ItemTemplate result;
    result.picture = reader.readString("picture file");
    reader.readString("second line");
    result.caption = reader.readString("caption");
    return result;
}

}  // namespace tv
