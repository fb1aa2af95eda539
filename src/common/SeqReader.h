#pragma once
#include <string>
#include <string_view>

#include "common/SeqTypes.h"

namespace tv {

// Reads the game's sequential text files: values one after another, each ending at a
// comma or at the end of a line. Strings are quoted (unquoted text is taken as it
// stands), Booleans are #TRUE#/#FALSE#, numbers plain decimal with an optional exponent.
// Every failure throws DataError naming the file, the line, the value's position and
// what was expected.
class SeqReader {
public:
    // Reads the whole file; a missing or unreadable file, anything but a regular file (a
    // FIFO, a device) and a file of more than `maxBytes` throw DataError without blocking
    // and before the file is read.
    static SeqReader Open(const std::string& path, std::size_t maxBytes);

    // Reads from text already in memory; `fileName` names it in errors.
    SeqReader(std::string fileName, std::string content);

    // `what` names the field in error messages ("potency", "the quest name").
    std::string readString(std::string_view what = {});
    // A String of at most `maxBytes` bytes: texts that are shown (titles, captions) are
    // bounded so that a file cannot ask the game to lay out or draw megabytes.
    std::string readString(std::string_view what, std::size_t maxBytes);
    bool readBool(std::string_view what = {});
    Integer readInteger(std::string_view what = {});
    Long readLong(std::string_view what = {});
    Single readSingle(std::string_view what = {});

    // True when nothing but blanks and line ends remain.
    bool atEnd();

    const std::string& fileName() const { return fileName_; }
    int line() const { return valueLine_; }
    int position() const { return valueCount_; }

    // Throws DataError at the value read last.
    [[noreturn]] void fail(const std::string& problem) const;

private:
    struct Token {
        std::string_view text;
        bool quoted = false;
    };

    // The message for a wrong value is put together only when one is found: the type
    // expected and the field's name, e.g. "expected a Single (potency)".
    Token next(std::string_view type, std::string_view what);
    template <typename Number>
    Number readNumber(std::string_view type, std::string_view what);
    void skipSeparators();
    static std::string Expected(std::string_view type, std::string_view what);

    std::string fileName_;
    std::string content_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int valueLine_ = 0;
    int valueCount_ = 0;
};

}  // namespace tv
