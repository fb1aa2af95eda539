/*
 * Turns a Journal into the game's sequential text and back. A single Fields template lists every
 * value in order and runs either with a Writer, which writes each value and ignores its name and
 * range, or with a Reader, which reads it and fails on values outside their range; the two sides
 * therefore share one field order. Turn clocks, input turns and checkpoint turns are stored as
 * differences from the value before. The file is headed by a kind string and a version, and
 * reading checks both.
 */
#include "replay/JournalFile.h"

#include <type_traits>

#include "common/SeqReader.h"
#include "common/SeqWriter.h"
#include "replay/JournalFields.h"

namespace tv::replay {

namespace {

constexpr const char* kKind = "Thornvale journal";
constexpr std::int64_t kVersion = 1;

class Writer {
public:
    template <class T>
    void number(const T& value, const char*, std::int64_t, std::int64_t) {
        out_.writeLong(static_cast<Long>(value));
    }
    void decimal(float value, const char*) { out_.writeSingle(value); }
    void flag(bool value, const char*) { out_.writeBool(value); }
    void text(const std::string& value, const char*) { out_.writeString(value); }
    const std::string& result() const { return out_.text(); }

private:
    SeqWriter out_;
};

class Reader {
public:
    explicit Reader(SeqReader& in) : in_(in) {}
    // Every range lies within a Long's.
    template <class T>
    void number(T& value, const char* what, std::int64_t low, std::int64_t high) {
        const std::int64_t n = in_.readLong(what);
        // A key binding read as 1200, for example, is above kMaxKey 999 and fails with "a key
        // binding 1200 is outside 0 to 999".
        if (n < low || n > high)
            in_.fail(std::string(what) + " " + std::to_string(n) + " is outside " + std::to_string(low) + " to " +
                     std::to_string(high));
        value = static_cast<T>(n);
    }
    void decimal(float& value, const char* what) { value = in_.readSingle(what); }
    void flag(bool& value, const char* what) { value = in_.readBool(what); }
    // Every text field read, the kind included, is passed kTitleLength as its length limit.
    void text(std::string& value, const char* what) { value = in_.readString(what, kTitleLength); }

private:
    static constexpr std::size_t kTitleLength = 256;
    SeqReader& in_;
};

// The fields of the whole file in order, for either side.
// The reader fills `journal` (empty at first); the writer is given it const.
template <class Io, class J>
void Fields(Io& io, J& journal) {
    namespace f = journal_fields;
    // The constness of J picks the side: the writer gets a const Journal, so reading is false and
    // each if constexpr drops the other side's statements.
    constexpr bool reading = !std::is_const_v<J>;
    // When reading, the journal starts empty, so count is 0 until io.number fills it from the
    // file; when writing, the real size is written.
    std::int64_t count = static_cast<std::int64_t>(journal.turnMs.size());
    journal_fields::Header(io, journal);

    io.number(count, "the number of turns", 0, f::kMaxTurns);
    std::uint32_t previous = journal.startMs;
    for (std::int64_t i = 0; i < count; ++i) {
        std::uint32_t step = 0;
        // With startMs 1000 and turns at 1000, 1016 and 1033, the steps stored are 0, 16 and 17,
        // and adding them back onto previous rebuilds the same times.
        if constexpr (!reading) step = journal.turnMs[static_cast<std::size_t>(i)] - previous;
        f::TurnStep(io, step);
        previous += step;
        if constexpr (reading) journal.turnMs.push_back(previous);
    }

    count = static_cast<std::int64_t>(journal.inputs.size());
    io.number(count, "the number of inputs", 0, f::kMaxInputs);
    std::uint32_t turn = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        JournalInput in;
        if constexpr (!reading) in = journal.inputs[static_cast<std::size_t>(i)];
        // When reading, in is freshly made, so step and code are placeholders that io.number
        // overwrites.
        std::uint32_t step = in.turn - turn;
        std::int32_t code = in.source == JournalInput::Source::FocusLost  ? static_cast<std::int32_t>(f::kFocusLostCode)
                            : in.source == JournalInput::Source::Restored ? static_cast<std::int32_t>(f::kRestoredCode)
                                                                          : static_cast<std::int32_t>(in.event.kind);
        f::Input(io, step, code, in.event);
        turn += step;
        if constexpr (reading) {
            in.turn = turn;
            // The two window-signal codes map back to their sources; any lower code is an event
            // kind and is cast back into the event.
            in.source = code == f::kFocusLostCode  ? JournalInput::Source::FocusLost
                        : code == f::kRestoredCode ? JournalInput::Source::Restored
                                                   : JournalInput::Source::Event;
            if (in.source == JournalInput::Source::Event) in.event.kind = static_cast<ui::InputEvent::Kind>(code);
            journal.inputs.push_back(in);
        }
    }

    count = static_cast<std::int64_t>(journal.checkpoints.size());
    io.number(count, "the number of checkpoints", 0, f::kMaxCheckpoints);
    // Checkpoint turns are counted from zero again, separately from the input turns above.
    turn = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        Checkpoint c;
        if constexpr (!reading) c = journal.checkpoints[static_cast<std::size_t>(i)];
        std::uint32_t step = c.turn - turn;
        f::CheckpointFields(io, step, c);
        turn += step;
        if constexpr (reading) {
            c.turn = turn;
            journal.checkpoints.push_back(c);
        }
    }
}

}  // namespace

std::string JournalText(const Journal& journal) {
    Writer out;
    std::string kind = kKind;
    std::int64_t version = kVersion;
    out.text(kind, "the kind of file");
    out.number(version, "the format version", kVersion, kVersion);
    Fields(out, journal);
    return out.result();
}

bool SaveJournal(const std::string& path, const Journal& journal) {
    return SaveFileAtomically(path, JournalText(journal));
}

namespace {

Journal Read(SeqReader& in) {
    Reader io(in);
    std::string kind;
    io.text(kind, "the kind of file");
    // The kind is checked before the version, so another kind of file is reported as not a journal
    // rather than as having a bad version.
    if (kind != kKind) in.fail("not a Thornvale journal");
    std::int64_t version = 0;
    io.number(version, "the format version", kVersion, kVersion);
    Journal journal;
    Fields(io, journal);
    // Trailing values are refused, so a file with extra data after the checkpoints does not read
    // as a journal.
    if (!in.atEnd()) in.fail("more values after the journal's end");
    return journal;
}

}  // namespace

Journal ReadJournal(const std::string& path) {
    SeqReader in = SeqReader::Open(path, kJournalFileBytes);
    return Read(in);
}

Journal ParseJournal(const std::string& fileName, std::string text) {
    SeqReader in(fileName, std::move(text));
    return Read(in);
}

}  // namespace tv::replay
