// The journal's file: read and written by one field list, byte for byte, and every
// damaged journal refused with the file, line and value named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/DataError.h"
#include "replay/JournalFile.h"

namespace tv::replay {
namespace {

namespace fs = std::filesystem;
using K = ui::InputEvent::Kind;

// Read in binary so that the CRLF line ends survive; the damaged cases and the byte comparison
// rely on them.
std::string Fixture() {
    std::ifstream in(fs::path(REPLAY_FIXTURES) / "short.tvj", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The fixture covers every input kind. Writing back the parsed journal must give exactly the same
// bytes, so field order and number formatting are checked too.
TEST(JournalFile, ReadsEveryKindOfInputAndWritesTheSameBytesBack) {
    const std::string bytes = Fixture();
    ASSERT_FALSE(bytes.empty());
    const Journal j = ParseJournal("short.tvj", bytes);
    EXPECT_EQ(j.seed, 12345u);
    EXPECT_EQ(j.keys[0], 38);
    EXPECT_EQ(j.keys[6], 998);
    EXPECT_EQ(j.startMs, 1000u);
    EXPECT_EQ(j.turnMs, (std::vector<std::uint32_t>{1016, 1033, 1049, 1649}));
    ASSERT_EQ(j.inputs.size(), 7u);
    EXPECT_EQ(j.inputs[0].turn, 1u);
    EXPECT_EQ(j.inputs[0].event.kind, K::MouseDown);
    EXPECT_EQ(j.inputs[0].event.pos.x, 313);
    EXPECT_EQ(j.inputs[3].event.kind, K::Wheel);
    EXPECT_FLOAT_EQ(j.inputs[3].event.wheel, -1.0f);
    EXPECT_TRUE(j.inputs[3].event.control);
    EXPECT_EQ(j.inputs[4].source, JournalInput::Source::FocusLost);
    EXPECT_EQ(j.inputs[4].turn, 3u);
    EXPECT_EQ(j.inputs[5].event.kind, K::KeyDown);
    EXPECT_EQ(j.inputs[5].event.ch, U'a');
    EXPECT_TRUE(j.inputs[5].event.shift);
    EXPECT_EQ(j.inputs[6].turn, 4u);
    ASSERT_EQ(j.checkpoints.size(), 2u);
    EXPECT_EQ(j.checkpoints[1], (Checkpoint{4, "village.lvl", 2, 1200, 45, -12, 340}));

    // Byte equality shows that reading and writing use the same fields in the same order.
    EXPECT_EQ(JournalText(j), bytes);
}

// Values at the edges: the largest 31-bit seed, a negative x position, an input with no event, and
// a checkpoint with an empty node and level -1.
TEST(JournalFile, SavedJournalsReadBackUnchanged) {
    Journal j;
    j.seed = 0x7FFFFFFF;
    j.startMs = 5;
    j.turnMs = {21, 21, 90000};  // a turn may take no time, or a long one
    ui::InputEvent e;
    e.kind = K::MouseUp;
    e.button = ui::MouseButton::Right;
    e.pos = {-3, 700};
    j.inputs = {JournalInput{2, JournalInput::Source::Event, e}, JournalInput{3, JournalInput::Source::Restored, {}}};
    j.checkpoints = {Checkpoint{3, "", -1, 0, 0}};
    const fs::path path = fs::temp_directory_path() / "tv_journal_roundtrip.tvj";
    // The journal goes through a real file, so both SaveJournal and ReadJournal are covered, not
    // only the text functions.
    ASSERT_TRUE(SaveJournal(path.string(), j));
    const Journal back = ReadJournal(path.string());
    fs::remove(path);
    EXPECT_EQ(back.turnMs, j.turnMs);
    ASSERT_EQ(back.inputs.size(), 2u);
    EXPECT_EQ(back.inputs[0].event.button, ui::MouseButton::Right);
    EXPECT_EQ(back.inputs[0].event.pos.x, -3);
    EXPECT_EQ(back.inputs[1].source, JournalInput::Source::Restored);
    EXPECT_EQ(back.checkpoints, j.checkpoints);
    // Comparing the written text catches any field the checks above do not name.
    EXPECT_EQ(JournalText(back), JournalText(j));
}

TEST(JournalFile, DamagedJournalsAreRefusedWithWhereAndWhat) {
    const std::string good = Fixture();
    // Each from must occur in the fixture; only its first occurrence is replaced.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Case {
        std::string text, message;
    };
    // Each case pairs damaged text with a fragment of the error. Edits are anchored on
    // neighbouring values so that each one changes only the field it names.
    const std::vector<Case> cases = {
        {"", "expected"},
        {good.substr(0, good.size() / 2), "expected"},                        // cut short
        {replaced("\"Thornvale journal\"", "\"Thornvale save\""), "not a Thornvale journal"},
        {replaced("\r\n1\r\n12345", "\r\n2\r\n12345"), "the format version 2"},
        {replaced("\r\n998\r\n", "\r\n1000\r\n"), "a key binding 1000"},
        {replaced("\r\n4\r\n16\r\n", "\r\n4000000000\r\n16\r\n"), "the number of turns"},
        {replaced("\r\n1\r\n0\r\n313", "\r\n1\r\n9\r\n313"), "an input's kind 9"},
        {replaced("\r\n313\r\n416\r\n0\r\n", "\r\n313\r\n416\r\n3\r\n"), "the mouse button 3"},
        {replaced("\r\n65\r\n97\r\n", "\r\n65\r\nx\r\n"), "a key's character"},
        {good + "7\r\n", "more values"},
    };
    // A case that parses without error is reported as a failure.
    for (const Case& c : cases) {
        try {
            ParseJournal("bad.tvj", c.text);
            ADD_FAILURE() << "read: " << c.message;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // Every message must name the file as it was passed to ParseJournal.
            EXPECT_NE(std::string(e.what()).find("bad.tvj"), std::string::npos) << e.what();
        }
    }
}

// The size limit is checked before the file is read. A missing file also raises DataError rather
// than yielding an empty journal.
TEST(JournalFile, AnOversizedJournalIsRefusedBeforeItIsRead) {
    const fs::path path = fs::temp_directory_path() / "tv_journal_huge.tvj";
    { std::ofstream(path) << "x"; }
    fs::resize_file(path, kJournalFileBytes + 1);  // sparse: nothing is written
    EXPECT_THROW(ReadJournal(path.string()), DataError);
    fs::remove(path);
    EXPECT_THROW(ReadJournal((fs::temp_directory_path() / "tv_no_such_journal.tvj").string()), DataError);
}

}  // namespace
}  // namespace tv::replay
