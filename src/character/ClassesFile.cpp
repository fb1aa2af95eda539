/*
 * Parses the classes file into one list of start items per class. Sections are read in
 * CharacterClass order, so the first section always goes to the warrior, the second to the mage
 * and the third to the ranger.
 */
#include "character/ClassesFile.h"
#include "common/FileLimits.h"

namespace tv {

namespace {
constexpr std::string_view kSectionEnd = "END";
}

ClassStartItems ReadClassesFile(const std::string& path) {
    SeqReader reader = SeqReader::Open(path, limits::kSmallDataFileBytes);
    return ReadClasses(reader);
}

ClassStartItems ReadClasses(SeqReader& reader) {
    ClassStartItems items;
    for (int k = 0; k < CLASS_COUNT; ++k) {
        std::string section(ClassInfoOf(static_cast<CharacterClass>(k)).name);
        // The title is read and discarded, so sections are matched by their position, never by
        // their name.
        reader.readString("the title of the " + section + " section");
        for (;;) {
            std::string label = reader.readString("an item label or END of the " + section + " section");
            // Only this exact upper-case text ends a section.
            if (label == kSectionEnd) break;
            ClassEntry entry;
            entry.index = reader.readInteger("the record index of " + label);
            // Record 0 is the empty choice whose value stays 0.
            if (entry.index < 1 || entry.index >= ITEM_TABLE_SIZE)
                reader.fail("the record index of " + label + " must be from 1 to 200, found " +
                            std::to_string(entry.index));
            entry.value = reader.readInteger("the value of " + label);
            // Duplicate indexes are all kept, in file order.
            items[k].push_back(entry);
        }
    }
    return items;
}

}  // namespace tv
