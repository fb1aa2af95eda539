#pragma once
#include <string>
#include <string_view>

#include "common/SeqTypes.h"

namespace tv {

// Writes the game's sequential text files: one value per line, each line ended by CR LF.
// The text is built in memory and saved in one go through a temporary file, so a
// failed or interrupted save never leaves half a file behind.
class SeqWriter {
public:
    // A String cannot hold a double quote (nothing is escaped): one is written as an
    // apostrophe so the file still reads back.
    void writeString(std::string_view text);
    void writeBool(bool value);
    void writeInteger(Integer value);
    void writeLong(Long value);
    void writeSingle(Single value);

    const std::string& text() const { return text_; }

    // Writes the text to a temporary file beside `path`, then renames it over `path`.
    // Returns false (and leaves any old file untouched) when that fails.
    bool save(const std::string& path) const;

private:
    std::string text_;
};

// Replaces the file at `path` with `content` through a temporary file and a rename.
bool SaveFileAtomically(const std::string& path, std::string_view content);

}  // namespace tv
