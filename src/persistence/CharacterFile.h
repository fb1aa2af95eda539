#pragma once
#include <array>
#include <string>

#include "character/CharacterState.h"

namespace tv {

class SeqReader;

constexpr const char* CHARACTER_EXTENSION = ".chr";
// Records 1 (HP) to 11 (power) travel with the character; nothing above them does.
constexpr int CHARACTER_FILE_RECORDS = 11;

// What a character file (".chr") holds: the name, the values of records 1 to 11 and the
// class model, 13 values in that order.
struct CharacterFile {
    std::string characterName;
    std::array<Single, CHARACTER_FILE_RECORDS> values{};  // records 1 to 11
    std::string classModel;
};

std::string FormatCharacterFile(const CharacterState& character);

// Reads a whole character file. A file that is missing, ends early, holds a non-number or
// a number too large for a Single, or names a class model other than the three heroes'
// throws DataError naming the file and the line.
CharacterFile ReadCharacterFile(SeqReader& in);
CharacterFile ReadCharacterFile(const std::string& path);

// What an export or import did; `message` is for the message popup when it did nothing.
struct CharacterFileOutcome {
    bool done = false;
    std::string message;
};

// Writes the character to `path` through a temporary file, so a failed export leaves any
// older file as it was. The game is unchanged either way.
CharacterFileOutcome ExportCharacter(const std::string& path, const CharacterState& character);

// Replaces the name, records 1 to 11 and the class model with the file's; everything else
// of the table (the quest's start values, an equipped weapon) stays, and the equipment
// numbers are recomputed for the imported spell level. The whole file is read first: a
// broken one changes nothing.
CharacterFileOutcome ImportCharacter(const std::string& path, CharacterState& character);

}  // namespace tv
