/*
 * Builds a file's text one value at a time in text_, each value followed by CR LF, and saves it
 * through SaveFileAtomically.
 */
#include "common/SeqWriter.h"

#include <cstdio>
#include <fstream>

#include "common/NumberFormat.h"

namespace tv {

namespace {
constexpr std::string_view kLineEnd = "\r\n";
}

void SeqWriter::writeString(std::string_view text) {
    text_ += '"';
    // Nothing else is changed: commas and line ends stay inside the quotes, where the reader keeps
    // them.
    for (char c : text) text_ += (c == '"') ? '\'' : c;
    text_ += '"';
    text_ += kLineEnd;
}

void SeqWriter::writeBool(bool value) {
    text_ += value ? "#TRUE#" : "#FALSE#";
    text_ += kLineEnd;
}

void SeqWriter::writeInteger(Integer value) {
    text_ += std::to_string(value);
    text_ += kLineEnd;
}

void SeqWriter::writeLong(Long value) {
    text_ += std::to_string(value);
    text_ += kLineEnd;
}

void SeqWriter::writeSingle(Single value) {
    text_ += FormatSingle(value);
    text_ += kLineEnd;
}

bool SeqWriter::save(const std::string& path) const { return SaveFileAtomically(path, text_); }

bool SaveFileAtomically(const std::string& path, std::string_view content) {
    std::string temporary = path + ".tmp";
    {
        // Binary mode keeps the CR LF bytes as written, and the inner block closes the stream
        // before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.flush();
        if (!out) {
            out.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    // rename replaces `path` in one step, so a reader sees either the old file or the new one; on
    // failure the temporary file is removed.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace tv
