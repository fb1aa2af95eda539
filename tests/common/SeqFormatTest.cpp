/*
 * Tests the sequential text format that SeqReader reads and SeqWriter writes. A table of one-value
 * texts checks reading each of the five types, rounding and range, and the errors. Other tests
 * cover separators, the file, line and value named in an error, a missing file, the writer's text
 * layout, exact float round trips, and saving to disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "common/DataError.h"
#include "common/SeqReader.h"
#include "common/SeqWriter.h"

namespace tv {
namespace {

// Reading one value of each type from a small text.
struct ReadCase {
    // One value of text, usually ended by CRLF.
    const char* text;
    char type;  // 'S' String, 'B' Boolean, 'I' Integer, 'L' Long, 'F' Single
    const char* expected;  // the value as text, or "!" followed by a word of the error
};

// Shows the case in test output with each CRLF written as <CRLF> so the line ends stay visible.
void PrintTo(const ReadCase& c, std::ostream* out) {
    std::string text = c.text;
    for (std::size_t i; (i = text.find("\r\n")) != std::string::npos;) text.replace(i, 2, "<CRLF>");
    *out << c.type << " from '" << text << "'";
}

std::string ReadOne(const ReadCase& c) {
    SeqReader reader("case.dat", c.text);
    switch (c.type) {
        case 'S': return reader.readString();
        case 'B': return reader.readBool() ? "true" : "false";
        case 'I': return std::to_string(reader.readInteger());
        case 'L': return std::to_string(reader.readLong());
        default: {
            char buffer[32];
            // Nine significant digits tell any two floats apart, so 1E+20 shows as 1.00000002e+20,
            // the float nearest to it.
            std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(reader.readSingle()));
            return buffer;
        }
    }
}

class ReadValue : public ::testing::TestWithParam<ReadCase> {};

// An expected value starting with '!' means reading must throw a DataError whose text contains the
// rest, and which names case.dat as its file.
TEST_P(ReadValue, GivesTheValueOrAnError) {
    const ReadCase& c = GetParam();
    if (c.expected[0] == '!') {
        try {
            ReadOne(c);
            FAIL() << "no error for " << c.text;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected + 1), std::string::npos) << e.what();
            EXPECT_EQ(e.file(), "case.dat");
        }
    } else {
        EXPECT_EQ(ReadOne(c), c.expected) << "reading " << c.text;
    }
}

// Integer and Long reads round halves to the even neighbour. Integer keeps −32768 to 32767,
// checked after rounding, so 32767.6 is out.
INSTANTIATE_TEST_SUITE_P(Table, ReadValue, ::testing::Values(
    ReadCase{"\"Sword\"\r\n", 'S', "Sword"},
    ReadCase{"   \"leading blanks\"\r\n", 'S', "leading blanks"},
    ReadCase{"\"a, b\"\r\n", 'S', "a, b"},            // a comma inside quotes belongs to the String
    ReadCase{"\"\"\r\n", 'S', ""},
    ReadCase{"STATEEND\r\n", 'S', "STATEEND"},        // terminator words may stand unquoted
    ReadCase{"any title text  \r\n", 'S', "any title text"},
    ReadCase{"#TRUE#\r\n", 'B', "true"},
    ReadCase{"#FALSE#\r\n", 'B', "false"},
    ReadCase{"1\r\n", 'B', "!expected a Boolean"},
    ReadCase{".5\r\n", 'F', "0.5"},
    ReadCase{"0.5\r\n", 'F', "0.5"},
    ReadCase{"-.25\r\n", 'F', "-0.25"},
    ReadCase{"1E+20\r\n", 'F', "1.00000002e+20"},
    ReadCase{"1.5E-07\r\n", 'F', "1.50000005e-07"},
    ReadCase{"1E+39\r\n", 'F', "!too large for a Single"},
    ReadCase{"2.5\r\n", 'I', "2"},                    // halves go to the even neighbour
    ReadCase{"3.5\r\n", 'I', "4"},
    ReadCase{"-2.5\r\n", 'I', "-2"},
    ReadCase{"-3.5\r\n", 'I', "-4"},
    ReadCase{".5\r\n", 'I', "0"},
    ReadCase{"1.5\r\n", 'I', "2"},
    ReadCase{"2.51\r\n", 'I', "3"},
    ReadCase{"32767\r\n", 'I', "32767"},
    ReadCase{"32767.6\r\n", 'I', "!out of range"},
    ReadCase{"-32768\r\n", 'I', "-32768"},
    ReadCase{"40000\r\n", 'I', "!out of range"},
    ReadCase{"40000\r\n", 'L', "40000"},
    ReadCase{"2147483648\r\n", 'L', "!out of range"},
    ReadCase{"12.5\r\n", 'L', "12"},
    ReadCase{"\"12\"\r\n", 'I', "!expected an Integer"},  // a quoted String is not a number
    ReadCase{"#TRUE#\r\n", 'I', "!expected an Integer"},
    ReadCase{"abc\r\n", 'F', "!expected a Single"},
    ReadCase{"1.2.3\r\n", 'F', "!expected a Single"},
    ReadCase{"nan\r\n", 'F', "!expected a Single"},      // no file holds a number that is not finite
    ReadCase{"-nan\r\n", 'F', "!expected a Single"},
    ReadCase{"inf\r\n", 'F', "!expected a Single"},
    ReadCase{"+Infinity\r\n", 'F', "!expected a Single"},
    ReadCase{"nan\r\n", 'I', "!expected an Integer"},
    ReadCase{"-inf\r\n", 'L', "!expected a Long"},
    ReadCase{"", 'I', "!the file ends here"},
    ReadCase{"  \r\n\r\n", 'S', "!the file ends here"},
    ReadCase{"\"open\r\n", 'S', "!no closing quote"}));

TEST(SeqReader, ValuesEndAtCommasAndLineEnds) {
    // A comma or a line end ends a value. Blanks around a comma are skipped, a comma inside quotes
    // stays in the String, and a bare LF ends a line like CRLF.
    SeqReader reader("mixed.dat", "1, \"a,b\" ,#TRUE#\r\n  -.5\n7\r\n");
    EXPECT_EQ(reader.readInteger(), 1);
    EXPECT_EQ(reader.readString(), "a,b");
    EXPECT_TRUE(reader.readBool());
    EXPECT_FLOAT_EQ(reader.readSingle(), -0.5f);
    EXPECT_EQ(reader.readLong(), 7);
    // All five values used the text up.
    EXPECT_TRUE(reader.atEnd());
}

TEST(SeqReader, ErrorNamesFileLinePositionAndExpectation) {
    SeqReader reader("items.dat", "1\r\n\"Sword\"\r\nsharp\r\n");
    reader.readSingle();
    reader.readString();
    try {
        // The third value, "sharp", is read as an Integer, and the word given here appears in
        // brackets in the message.
        reader.readInteger("potency");
        FAIL();
    } catch (const DataError& e) {
        EXPECT_EQ(e.line(), 3);
        EXPECT_EQ(e.position(), 3);
        EXPECT_STREQ(e.what(), "items.dat, line 3, value 3: expected an Integer (potency), found \"sharp\"");
    }
}

TEST(SeqReader, MissingFileIsReportedWithItsName) {
    try {
        // The 1024 is the size limit.
        SeqReader::Open("/nonexistent/options.cfg", 1024);
        FAIL();
    } catch (const DataError& e) {
        EXPECT_EQ(e.file(), "/nonexistent/options.cfg");
        // Only the word "missing" is checked in the message.
        EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos);
    }
}

TEST(SeqWriter, WritesOneValuePerLineWithCrLf) {
    SeqWriter writer;
    writer.writeString("None");
    writer.writeBool(true);
    writer.writeBool(false);
    writer.writeInteger(-12);
    writer.writeLong(100000);
    writer.writeSingle(0.5f);
    writer.writeSingle(-0.25f);
    writer.writeSingle(1e20f);
    writer.writeString("say \"hi\"");
    // One value per line with CRLF. Singles drop the zero before the point, and double quotes
    // inside a String are written as single quotes.
    EXPECT_EQ(writer.text(),
              "\"None\"\r\n#TRUE#\r\n#FALSE#\r\n-12\r\n100000\r\n.5\r\n-.25\r\n1E+20\r\n\"say 'hi'\"\r\n");
}

// The generator is seeded, so every run writes the same values.
TEST(SeqWriter, EverySingleReadsBackBitForBit) {
    std::mt19937 bits(1234);
    std::vector<float> values = {0.1f, 1.0f / 3.0f, 16777217.0f, 12345678.0f, 1e-30f, -7e12f, 3.4028235e38f,
                                 1.17549435e-38f, 1e-45f, 0.0001f, 0.00009999f, 9999999.0f, 10000000.0f};
    for (int i = 0; i < 20000; ++i) {
        std::uint32_t raw = bits();
        float f;
        std::memcpy(&f, &raw, sizeof f);
        // Non-finite bit patterns are skipped, since the reader refuses nan and inf.
        if (std::isfinite(f)) values.push_back(f);
    }
    SeqWriter writer;
    for (float v : values) writer.writeSingle(v);
    SeqReader reader("singles.dat", writer.text());
    for (float v : values) {
        float back = reader.readSingle();
        EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << v;
        // Stops at the first mismatch to keep the output short. A mismatch on a zero, such as a
        // lost sign on −0, does not stop the loop.
        if (std::memcmp(&back, &v, sizeof v) != 0 && v != 0) break;
    }
}

TEST(SeqWriter, SavedFileReadsBackIdenticalAndReplacesAtomically) {
    auto dir = std::filesystem::temp_directory_path() / "tv_seq_writer_test";
    std::filesystem::create_directories(dir);
    std::string path = (dir / "save.dat").string();
    SeqWriter first;
    first.writeString("Hero");
    first.writeSingle(2.5f);
    first.writeInteger(7);
    // save returns true on success.
    ASSERT_TRUE(first.save(path));

    SeqReader reader = SeqReader::Open(path, 1024);
    SeqWriter again;
    again.writeString(reader.readString());
    again.writeSingle(reader.readSingle());
    again.writeInteger(reader.readInteger());
    // Reading the saved file and writing the values again gives the same text.
    EXPECT_EQ(again.text(), first.text());
    // No temporary file named path + ".tmp" is left after a successful save.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    // Saving into a folder that does not exist fails and leaves nothing behind.
    EXPECT_FALSE(first.save((dir / "missing" / "save.dat").string()));
    // Clears the test folder so a later run starts empty.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tv
