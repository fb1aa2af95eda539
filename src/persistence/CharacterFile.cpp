/*
 * Moves a character's name, records 1 to 11 and class model between a CharacterState and a ".chr"
 * text file through SeqWriter and SeqReader. ReadCharacterFile parses into a separate
 * CharacterFile, and ImportCharacter copies that into the character only after parsing has
 * finished, then recomputes the equipment numbers.
 */
#include "persistence/CharacterFile.h"

#include "character/CharacterClasses.h"
#include "character/Equipment.h"
#include "common/DataError.h"
#include "common/FileLimits.h"
#include "common/SeqReader.h"
#include "common/SeqWriter.h"

namespace tv {

namespace {

// Entry r names record r + 1 in read errors: kRecordNames[0] is record 1 (HP) and kRecordNames[10]
// is record 11 (power).
constexpr std::array<const char*, CHARACTER_FILE_RECORDS> kRecordNames = {
    "HP", "max HP", "MP", "max MP", "jades", "max jades", "level", "experience", "next level threshold",
    "spell level", "power"};

}  // namespace

std::string FormatCharacterFile(const CharacterState& character) {
    SeqWriter out;
    out.writeString(character.characterName);
    // Record 0 is never written; the writer runs r from 1, and the reader fills values[r - 1] in
    // the same order.
    for (int r = 1; r <= CHARACTER_FILE_RECORDS; ++r) out.writeSingle(character.items[r].value);
    out.writeString(character.classModel);
    return out.text();
}

CharacterFile ReadCharacterFile(SeqReader& in) {
    CharacterFile file;
    file.characterName = in.readString("the character name");
    for (std::size_t r = 0; r < file.values.size(); ++r) file.values[r] = in.readSingle(kRecordNames[r]);
    file.classModel = in.readString("the class model");
    if (!ClassOfModel(file.classModel))
        in.fail("the class model must be war.md2, mag.md2 or ran.md2, found \"" + file.classModel + "\"");
    return file;
}

CharacterFile ReadCharacterFile(const std::string& path) {
    SeqReader in = SeqReader::Open(path, limits::kSaveFileBytes);
    return ReadCharacterFile(in);
}

CharacterFileOutcome ExportCharacter(const std::string& path, const CharacterState& character) {
    if (SaveFileAtomically(path, FormatCharacterFile(character))) return {true, {}};
    return {false, "The character could not be written to " + path};
}

CharacterFileOutcome ImportCharacter(const std::string& path, CharacterState& character) {
    CharacterFile file;
    try {
        file = ReadCharacterFile(path);
    } catch (const DataError& e) {
        return {false, e.what()};
    }
    character.characterName = file.characterName;
    // values[0] goes to items[1] and values[10] to items[11]; nothing before this line touches the
    // character, so a DataError leaves it as it was.
    for (int r = 1; r <= CHARACTER_FILE_RECORDS; ++r) character.items[r].value = file.values[static_cast<std::size_t>(r - 1)];
    character.classModel = file.classModel;
    // Runs after the records are in place, so the numbers follow the imported spell level.
    RecalcEquipmentStats(character);
    return {true, {}};
}

}  // namespace tv
