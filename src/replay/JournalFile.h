#pragma once
#include <cstddef>
#include <string>

#include "replay/Journal.h"

namespace tv::replay {

// A journal is bounded like every file from outside; a longer one is refused before it
// is read.
inline constexpr std::size_t kJournalFileBytes = 256u << 20;

// The journal as the game's sequential text (one value a line), headed by its kind and
// format version.
std::string JournalText(const Journal& journal);
// Writes it through a temporary file; false when that fails.
bool SaveJournal(const std::string& path, const Journal& journal);

// Reads a journal; anything that is not one (another file, a newer format, a value out
// of its range, an early end) throws DataError naming the file, line and value.
Journal ReadJournal(const std::string& path);
Journal ParseJournal(const std::string& fileName, std::string text);

}  // namespace tv::replay
