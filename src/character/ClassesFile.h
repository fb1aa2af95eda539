#pragma once
#include <array>
#include <string>
#include <vector>

#include "character/CharacterClasses.h"
#include "common/SeqReader.h"

namespace tv {

// One start item of a class: record `index` of the item table gets `value` on confirmation.
struct ClassEntry {
    Integer index = 0;
    Integer value = 0;
};

// The start items of the warrior, mage and ranger, in file order, indexed by CharacterClass.
using ClassStartItems = std::array<std::vector<ClassEntry>, CLASS_COUNT>;

constexpr const char* CLASSES_FILE = "classes.cls";

// Reads the three sections (warrior, mage, ranger) of a classes file: a title, then
// label, index, value entries until "END". Throws DataError naming the file and line
// when it is missing, ends before a section's "END", or names a record outside 1 to 200.
ClassStartItems ReadClassesFile(const std::string& path);
ClassStartItems ReadClasses(SeqReader& reader);

}  // namespace tv
