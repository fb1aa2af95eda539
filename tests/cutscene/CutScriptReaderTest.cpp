/*
 * Parses cutscene scripts and checks the result. `ReadCutScript` reads text through a SeqReader,
 * and `ReadCutScriptFile` reads a file; both take a PlayerView. The resulting CutScript holds a
 * letterbox flag, a list of commands (each with its word, parameter variant and line) and a table
 * per move type. The tests cover the END header, skipping unknown items, the player-view marker,
 * and DataError reports of file, line and problem. They also check the cap on durations and the
 * limits on what a script may create.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/DataError.h"
#include "common/FileLimits.h"
#include "common/SeqReader.h"
#include "cutscene/CutScriptReader.h"

namespace tv::testing {
namespace {

// Folder of fixture scripts, taken from the CUTSCENE_FIXTURES macro.
const std::string kFixtures = CUTSCENE_FIXTURES;

// Parses `text` under the name "test.cut", which the error tests expect to see in each DataError.
CutScript Read(const std::string& text, PlayerView view = {}) {
    SeqReader in("test.cut", text);
    return ReadCutScript(in, view);
}

// The returned views point into `s`, so `s` must outlive them.
std::vector<std::string_view> Words(const CutScript& s) {
    std::vector<std::string_view> words;
    for (const CutCommandEntry& e : s.commands) words.push_back(e.word);
    return words;
}

// The fixture holds each command word once, in the order of `CutCommandWords()`.
TEST(CutScriptReader, EveryCommandWordReadsItsParametersAndTheScriptEndsAtEnd) {
    const CutScript s = ReadCutScriptFile(kFixtures + "/every-command.cut", {});
    const auto& words = CutCommandWords();
    ASSERT_EQ(s.commands.size(), words.size());
    for (std::size_t i = 0; i < words.size(); ++i) EXPECT_EQ(s.commands[i].word, words[i]);
    EXPECT_TRUE(s.letterbox);
    // One record per occurrence in each move table; the last command's parameters are whole.
    EXPECT_EQ(s.table<CutCamMove>().size(), 1u);
    EXPECT_EQ(s.table<CutLightMove>().size(), 1u);
    const auto& light = s.table<CutLightMove>()[0];
    EXPECT_FLOAT_EQ(light.bFrom, 0.1f);
    EXPECT_FLOAT_EQ(light.dFrom, 0.2f);
    EXPECT_FLOAT_EQ(light.aTo, 80);
    EXPECT_TRUE(light.wait);
    const auto& load = std::get<CutLoadFile>(s.commands.back().params);
    EXPECT_EQ(load.node, "next.dlg");
    EXPECT_FLOAT_EQ(load.heading, 90);
    EXPECT_EQ(s.commands.back().line, 189);
}

// A header of END gives an empty script and reads nothing after the letterbox flag. The WAIT that
// follows therefore raises no "file ends" error, unlike the EndsBeforeEnd case.
TEST(CutScriptReader, AnEndHeaderMakesTheScriptEmpty) {
    const CutScript s = Read("\"END\"\r\n#TRUE#\r\n\"WAIT\"\r\n5\r\n");
    EXPECT_TRUE(s.commands.empty());
    EXPECT_TRUE(s.letterbox);
}

TEST(CutScriptReader, UnknownItemsAreSkippedOneByOneAndEndIsTextInsideACommand) {
    // "wait" is not a command: it and its would-be duration are skipped as words; the
    // caption "END" is a parameter, so the script goes on.
    const CutScript s = Read(
        "\"x\"\r\n#FALSE#\r\n\"wait\"\r\n40\r\n\"DISPLAYTEXT\"\r\n255\r\n\"END\"\r\n#TRUE#\r\n\"WAIT\"\r\n10\r\n\"END\"\r\n"
        "\"WAIT\"\r\n99\r\n");
    ASSERT_EQ(Words(s), (std::vector<std::string_view>{"DISPLAYTEXT", "WAIT"}));
    EXPECT_EQ(std::get<CutDisplayText>(s.commands[0].params).text, "END");
    EXPECT_FLOAT_EQ(std::get<CutWait>(s.commands[1].params).duration, 10);
}

// The view is x, y, z, heading and pitch. Each command maps the view's angles in its own way: the
// actor move takes pitch and heading into rx and ry, while ADDPLAYERACTOR takes them into ry and
// rz and sets rx to 0.
TEST(CutScriptReader, PlayerViewMarkerReplacesPositionsAndViews) {
    const PlayerView view{1, 2, 3, 40, -5};
    const CutScript s = Read(
        "\"x\"\r\n#FALSE#\r\n"
        "\"ACTORMOVE\",4,.12345,9,9,.12345,9,7,10,#TRUE#\r\n"
        "\"ADDPLAYERACTOR\",.12345,9,9,.12345,9,9\r\n"
        "\"CAMPOSITION\",.1234,8,9,.12345,30,60\r\n"
        "\"CAMMOVE\",5,6,7,.12345,9,10,#FALSE#,60,60\r\n"
        "\"LOADFILE\",\"a.lvl\",.12345,9,9,.12345\r\n"
        "\"END\"\r\n",
        view);
    const CutActorMove& move = s.table<CutActorMove>()[0];
    EXPECT_FLOAT_EQ(move.spot.x, 1);  // x replaces all three even when y and z are given
    EXPECT_FLOAT_EQ(move.spot.y, 2);
    EXPECT_FLOAT_EQ(move.spot.z, 3);
    EXPECT_FLOAT_EQ(move.rx, -5);  // load-time pitch
    EXPECT_FLOAT_EQ(move.ry, 40);  // load-time heading
    EXPECT_FLOAT_EQ(move.rz, 7);   // keeps its file value
    const auto& player = std::get<CutAddPlayerActor>(s.commands[1].params);
    EXPECT_FLOAT_EQ(player.spot.z, 3);
    EXPECT_FLOAT_EQ(player.rx, 0);
    EXPECT_FLOAT_EQ(player.ry, 40);
    EXPECT_FLOAT_EQ(player.rz, -5);
    const auto& cam = std::get<CutCamPosition>(s.commands[2].params);
    EXPECT_FLOAT_EQ(cam.spot.x, 0.1234f);  // not the marker: an ordinary coordinate
    EXPECT_FLOAT_EQ(cam.spot.y, 8);
    EXPECT_FLOAT_EQ(cam.look.heading, 40);
    EXPECT_FLOAT_EQ(cam.look.pitch, -5);
    // The CAMMOVE position has no marker, so it keeps 5, but its heading marker is replaced.
    const CutCamMove& camMove = s.table<CutCamMove>()[0];
    EXPECT_FLOAT_EQ(camMove.spot.x, 5);
    EXPECT_FLOAT_EQ(camMove.look.heading, 40);
    const auto& load = std::get<CutLoadFile>(s.commands[4].params);  // LOADFILE has no marker
    EXPECT_FLOAT_EQ(load.x, 0.12345f);
    EXPECT_FLOAT_EQ(load.heading, 0.12345f);
}

// A script that must fail, the line the error must name, and a piece of text its problem must
// contain.
struct BrokenCase {
    const char* name;
    std::string text;
    int line;
    const char* problem;
};

class BrokenScript : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenScript, NamesTheFileAndTheLine) {
    try {
        Read(GetParam().text);
        FAIL() << "no error";
    } catch (const DataError& e) {
        EXPECT_EQ(e.file(), "test.cut");
        EXPECT_EQ(e.line(), GetParam().line);
        EXPECT_NE(e.problem().find(GetParam().problem), std::string::npos) << e.problem();
    }
}

INSTANTIATE_TEST_SUITE_P(
    CutScriptReader, BrokenScript,
    ::testing::Values(BrokenCase{"EndsBeforeEnd", "\"x\"\r\n#TRUE#\r\n\"WAIT\"\r\n5\r\n", 5, "file ends"},
                      BrokenCase{"EndsInsideACommand", "\"x\"\r\n#TRUE#\r\n\"SETVAR\"\r\n5\r\n", 5, "file ends"},
                      BrokenCase{"TextForASingle", "\"x\"\r\n#TRUE#\r\n\"WAIT\"\r\n\"long\"\r\n\"END\"\r\n", 4,
                                 "a Single"},
                      BrokenCase{"NumberForABoolean", "\"x\"\r\n1\r\n\"END\"\r\n", 2, "a Boolean"},
                      BrokenCase{"IntegerOutOfRange", "\"x\"\r\n#TRUE#\r\n\"SETVAR\"\r\n40000\r\n1\r\n\"END\"\r\n", 4,
                                 "an Integer"}),
    [](const auto& info) { return std::string(info.param.name); });

// A slip of the pen in a WAIT or a move's duration cannot hold the player's controls for
// ever: such durations are cut to ten minutes.
TEST(CutScriptReader, WaitsAndMovesLastAtMostTenMinutes) {
    // 3e38 and 1e30 are cut to MAX_CUT_DURATION, while 40 is kept.
    const CutScript s = Read("\"x\"\r\n#TRUE#\r\n\"WAIT\"\r\n3e38\r\n\"WAIT\"\r\n40\r\n"
                             "\"CAMMOVE\",5,6,7,1,9,1e30,#FALSE#,60,60\r\n\"END\"\r\n");
    EXPECT_FLOAT_EQ(std::get<CutWait>(s.commands[0].params).duration, MAX_CUT_DURATION);
    EXPECT_FLOAT_EQ(std::get<CutWait>(s.commands[1].params).duration, 40);
    EXPECT_FLOAT_EQ(s.table<CutCamMove>()[0].duration, MAX_CUT_DURATION);
    // At 0.025 seconds per unit, MAX_CUT_DURATION units make 600 seconds.
    EXPECT_FLOAT_EQ(MAX_CUT_DURATION * 0.025f, 600.0f);
}

// Each of these makes an engine object or a picture: a script may make only so many.
TEST(CutScriptReader, WhatAScriptMakesIsBounded) {
    struct Case {
        std::string command;
        int limit;
        const char* problem;
    } cases[] = {
        {"\"ADDPLAYERACTOR\",1,2,3,0,0,0\r\n", limits::kScriptActors, "at most 256 player actors"},
        {"\"LIGHTADD\",1,2,3,1,1,1,100\r\n", limits::kScriptLights, "at most 64 lights"},
    };
    for (const Case& c : cases) {
        std::string commands;
        for (int i = 0; i < c.limit; ++i) commands += c.command;
        EXPECT_EQ(Read("\"x\"\r\n#TRUE#\r\n" + commands + "\"END\"\r\n").commands.size(),
                  static_cast<std::size_t>(c.limit));
        try {
            Read("\"x\"\r\n#TRUE#\r\n" + commands + c.command + "\"END\"\r\n");
            ADD_FAILURE() << c.problem;
        } catch (const DataError& e) {
            EXPECT_EQ(e.line(), c.limit + 3);
            EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.problem();
        }
    }
    // A caption one byte longer than `kParagraphBytes` is rejected.
    const std::string caption(limits::kParagraphBytes + 1, 'x');
    EXPECT_THROW(Read("\"x\"\r\n#TRUE#\r\n\"DISPLAYTEXT\",255,\"" + caption + "\"\r\n\"END\"\r\n"), DataError);
}

// The error names the full path that was given, not only the file name.
TEST(CutScriptReader, AMissingFileIsNamed) {
    try {
        ReadCutScriptFile(kFixtures + "/none.cut", {});
        FAIL() << "no error";
    } catch (const DataError& e) {
        EXPECT_EQ(e.file(), kFixtures + "/none.cut");
    }
}

}  // namespace
}  // namespace tv::testing
