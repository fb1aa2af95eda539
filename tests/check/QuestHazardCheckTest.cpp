// The quest check on quests that would freeze or break the game, or reach outside their
// folders: rings of cut scripts, empty trigger targets, dead-end start nodes, item sounds
// saved games cannot name, links out, FIFOs and oversized files, templates and pictures,
// and files of endless problems.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "AssetCheck.h"
#include "QuestCheck.h"
#include "QuestFixture.h"

namespace tv::testsupport {
namespace {

namespace fs = std::filesystem;

// The clean quest: start.lvl's enemy strikes with "hit.wav" (line 44) and its trigger at
// line 84 leads to NEXT.lvl, whose location trigger (line 45) leads back; its other trigger
// opens dlg/talk.dlg (portrait elder.bmp, sound hit.wav), whose first choice plays
// cut/show.cut.
struct HazardCase {
    // Label shown for the case: PrintTo prints it in failure messages.
    const char* name;
    // Applied to a fresh copy of the clean quest before the check runs; it rewrites, links, moves
    // or resizes files in the quest's folder.
    std::function<void(const FixtureQuest&)> change;
    // "OUT/" stands for a folder beside the quest's, outside it.
    std::vector<std::string> expected;
};

// GoogleTest finds this overload by argument-dependent lookup in this namespace, so a failing case
// is printed by its name and not as raw bytes.
void PrintTo(const HazardCase& c, std::ostream* os) { *os << c.name; }

// Builds one LOADFILE command as six values: the quoted command word, the quoted node name and
// four zeros.
std::vector<std::string> LoadFile(const std::string& node) {
    return {"\"LOADFILE\"", "\"" + node + "\"", "0", "0", "0", "0"};
}

std::vector<std::string> Commands(std::initializer_list<std::vector<std::string>> commands) {
    std::vector<std::string> values;
    for (const auto& c : commands) values.insert(values.end(), c.begin(), c.end());
    values.push_back("\"END\"");
    return CutValues(values);
}

// A command with no wait in it. The first case puts it before a LOADFILE of its own script, and
// the ring is still reported.
const std::vector<std::string> kNoWait = {"\"SETVAR\"", "131", "1"};
// A WAIT of zero does not break a ring: the second case is still reported with it on the way.
const std::vector<std::string> kWaitNone = {"\"WAIT\"", "0"};
// A WAIT of one unit is enough to break a ring: the case with it expects no report.
const std::vector<std::string> kWaitOne = {"\"WAIT\"", "1"};
// An ACTORMOVE whose last value is #TRUE#. Placed before a LOADFILE of its own script, it stops
// the ring from being reported.
const std::vector<std::string> kWaitingMove = {"\"ACTORMOVE\"", "1", "0", "0", "0", "0", "0", "0", "10", "#TRUE#"};

// A sibling of the quest folder, named by appending "_outside". The folder-link case moves
// portraits there, and each test run removes it afterwards.
fs::path Outside(const FixtureQuest& quest) { return quest.folder().string() + "_outside"; }

// The old file is removed first because create_symlink and mkfifo fail when the path already
// exists.
void Replace(const fs::path& path, const std::function<void(const fs::path&)>& make) {
    fs::remove(path);
    make(path);
}

// Shared tail of every ring report. It is appended to the script-specific start of each expected
// line.
const std::string kRing =
    " with no positive WAIT or waiting move on the way: the game would hand over again and again in one frame";

// Each entry holds a name, the change to the clean quest, and the full list of reports in the
// order the check gives them. An empty list means the changed quest must pass.
const HazardCase kCases[] = {
    {"a cut script that hands over to itself",
     [](const FixtureQuest& q) {
         q.write("cut/show.cut", Commands({kNoWait, LoadFile("show.cut")}));
     },
     {"cut/show.cut:6: LOADFILE hands this script over to itself" + kRing}},
    {"two cut scripts that hand over to each other, a zero WAIT between",
     [](const FixtureQuest& q) {
         q.write("cut/show.cut", Commands({kWaitNone, LoadFile("back.cut")}));
         q.write("cut/back.cut", Commands({LoadFile("show.cut")}));
     },
     {"cut/show.cut:5: LOADFILE hands over to \"back.cut\", and the scripts hand back to this one" + kRing}},
    {"a ring that the first script only leads into",
     [](const FixtureQuest& q) {
         // show.cut is not part of the ring it leads into. The report names back.cut, the first
         // script of the ring, and not show.cut.
         q.write("cut/show.cut", Commands({LoadFile("back.cut")}));
         q.write("cut/back.cut", Commands({LoadFile("forth.cut")}));
         q.write("cut/forth.cut", Commands({LoadFile("back.cut")}));
     },
     {"cut/back.cut:3: LOADFILE hands over to \"forth.cut\", and the scripts hand back to this one" + kRing}},
    {"a positive WAIT on the way",
     [](const FixtureQuest& q) {
         // The WAIT of one in back.cut lies on the way back to show.cut, so this two-script ring
         // is not reported.
         q.write("cut/show.cut", Commands({LoadFile("back.cut")}));
         q.write("cut/back.cut", Commands({kWaitOne, LoadFile("show.cut")}));
     },
     {}},
    {"a waiting move on the way",
     [](const FixtureQuest& q) {
         // The waiting move comes before the LOADFILE to itself, so the self-handover is not
         // reported.
         q.write("cut/show.cut", Commands({kWaitingMove, LoadFile("show.cut")}));
     },
     {}},
    {"an empty trigger target",
     [](const FixtureQuest& q) { q.replaceLine("lvl/next.lvl", 45, "\"\""); },
     {"lvl/next.lvl:45: the trigger's target node is empty: the trigger starts nothing"}},
    {"a level that is a link to a system file",
     [](const FixtureQuest& q) {
         // The link is made under lvl/next.lvl while the trigger names "NEXT.lvl". The report
         // lands at the trigger in start.lvl and gives the link's target.
         Replace(q.folder() / "lvl/next.lvl", [](const fs::path& p) { fs::create_symlink("/etc/passwd", p); });
     },
     {"lvl/start.lvl:84: the trigger's target node \"NEXT.lvl\" leads out of the quest's folder through a link (to "
      "/etc/passwd): the game refuses it"}},
    {"a quest folder that is a link out",
     [](const FixtureQuest& q) {
         // Only the portraits folder is moved out and replaced by a directory link. elder.bmp
         // keeps its plain name, yet the report still follows the folder link out.
         fs::create_directories(Outside(q));
         fs::rename(q.folder() / "portraits", Outside(q) / "portraits");
         fs::create_directory_symlink(Outside(q) / "portraits", q.folder() / "portraits");
     },
     {"dlg/talk.dlg:1: the portrait \"elder.bmp\" leads out of the quest's folder through a link (to "
      "OUT/portraits/elder.bmp): the game refuses it"}},
    {"a sound that is a link into another folder of the quest",
     [](const FixtureQuest& q) {
         // The link points to a file that is still inside the quest, but outside snd/. Both places
         // that name hit.wav, the enemy and the dialog, are reported.
         Replace(q.folder() / "snd/hit.wav", [](const fs::path& p) { fs::create_symlink("../3d/grass.bmp", p); });
     },
     {"lvl/start.lvl:44: the enemy's hit sound \"hit.wav\" leads out of its folder through a link (to 3d/grass.bmp): "
      "the game refuses it",
      "dlg/talk.dlg:6: the sound \"hit.wav\" leads out of its folder through a link (to 3d/grass.bmp): the game "
      "refuses it"}},
    {"a level that is a FIFO",
     [](const FixtureQuest& q) {
         // The FIFO is reported as not a regular file at the trigger that names it. Opening a FIFO
         // for reading would block the check.
         Replace(q.folder() / "lvl/next.lvl", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); });
     },
     {"lvl/start.lvl:84: the trigger's target node \"NEXT.lvl\" is not a regular file (lvl/next.lvl): the game refuses "
      "it"}},
    {"a level larger than a level may be",
     [](const FixtureQuest& q) { fs::resize_file(q.folder() / "lvl/next.lvl", (16u << 20) + 1); },
     {"lvl/next.lvl: it is larger than 16 MB"}},
    {"a texture whose header is damaged",
     [](const FixtureQuest& q) { q.write("3d/grass.bmp", {"BM"}); },
     {"3d/start.txt:2: the texture \"grass.bmp\": its header is damaged or cut short"}},
    {"item templates: one that does not read, one whose picture is missing, one that is a FIFO",
     [](const FixtureQuest& q) {
         // This template reads in full, so its only problem is the picture, which is looked for in
         // item/.
         q.write("tpl/1.tpl", {"\"sword.bmp\"", "\"\"", "\"A sword\""});
         // A single value, so reading the template's second value meets the end of the file.
         q.write("tpl/2.tpl", {"\"axe.bmp\""});
         // The item folder exists but is empty, so sword.bmp is looked for there and found
         // missing.
         fs::create_directories(q.folder() / "item");
         ::mkfifo((q.folder() / "tpl/3.tpl").c_str(), 0600);
     },
     {"tpl/1.tpl:1: the item picture \"sword.bmp\" is missing (looked for item/sword.bmp)",
      "tpl/2.tpl:2: expected a String (second line), but the file ends here", "tpl/3.tpl: it is not a regular file"}},
};

// The fixture base supplies the `assets` that each quest check is given.
class HazardCheck : public WithAssetChecker<::testing::TestWithParam<HazardCase>> {};

// Every case starts from its own fresh copy of the clean quest, so cases do not see each other's
// changes.
TEST_P(HazardCheck, IsReportedAtItsLine) {
    const HazardCase& c = GetParam();
    FixtureQuest quest("clean");
    c.change(quest);
    std::vector<std::string> expected = c.expected;
    // Only the three letters "OUT" are replaced and the slash is kept. So
    // "OUT/portraits/elder.bmp" becomes Outside(quest) followed by "/portraits/elder.bmp".
    for (std::string& line : expected)
        if (const std::size_t at = line.find("OUT/"); at != std::string::npos)
            line.replace(at, 3, Outside(quest).string());
    // The whole list is compared, so both the order and the number of reports must match.
    EXPECT_EQ(quest.check(*assets), expected);
    // Runs for every case. remove_all on a path that was never made removes nothing, and the
    // earlier EXPECT_EQ does not stop the test on failure.
    fs::remove_all(Outside(quest));
}

// One test per entry of kCases; CaseName() is passed as the case-naming argument.
INSTANTIATE_TEST_SUITE_P(Hazards, HazardCheck, ::testing::ValuesIn(kCases), CaseName());

// The unparameterised tests below share the same asset checker.
class HazardQuest : public WithAssetChecker<> {};

// The game starts a quest with no level loaded: a dialog, shop or cutscene has nothing to
// play over. The check goes on through the rest of the quest.
TEST_F(HazardQuest, AStartNodeThatIsNoLevelOrScrollIsRefused) {
    for (const std::string node : {"talk.dlg", "deal.shp", "show.cut", ""}) {
        FixtureQuest quest("clean");
        quest.replaceLine("quest.qst", 3, "\"" + node + "\"");
        const std::vector<std::string> lines = quest.check(*assets);
        const std::string refused =
            "quest.qst:3: the start node must be a level or a scroll (ending in lvl or scr), found \"" + node + "\"";
        // ASSERT stops the test at the first node that yields no report, before lines.front()
        // would be read on an empty list.
        ASSERT_FALSE(lines.empty()) << node;
        // rfind(..., 0) == 0 checks only that the first report starts with the refusal. Reports on
        // the rest of the quest may follow it.
        EXPECT_EQ(lines.front().rfind(refused, 0), 0u) << lines.front();
    }
}

// A quest that brings its own items.dat, its items' sounds as given (the rest silent).
class ItemSounds : public HazardQuest {
protected:
    std::vector<std::string> check(const std::vector<std::string>& sounds) {
        FixtureQuest quest("clean");
        quest.replaceLine("quest.qst", 4, "#TRUE#");  // the quest brings its own catalogue
        std::vector<std::string> items;
        for (std::size_t i = 0; i < 130; ++i) {
            // Items past the given sounds get an empty name, which the tests below never see
            // reported.
            const std::string sound = i < sounds.size() ? sounds[i] : "\"\"";
            items.insert(items.end(), {"1", "\"Thing\"", "0", "0", "0", "0", "0", sound, "0", "0", "0"});
        }
        quest.write("items.dat", items);
        return quest.check(*assets);
    }
};

TEST_F(ItemSounds, ANameLeavingTheSoundFolderIsRefusedWhereTheCatalogueIsRead) {
    // The name climbs out of the sound folder and back into snd, yet it is still refused. Item 1's
    // "hit.wav" exists and adds no report.
    const std::vector<std::string> lines = check({"\"hit.wav\"", "\"..\\snd\\drink.wav\""});
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0].rfind("items.dat:19: ", 0), 0u) << lines[0];
    // The report quotes the name exactly as written, backslashes included.
    EXPECT_NE(lines[0].find("..\\snd\\drink.wav"), std::string::npos) << lines[0];
}

TEST_F(ItemSounds, EverySoundNamedIsLookedForInTheSoundFolder) {
    // A backslash name in a sub-folder and a plain missing name each give one "missing" report.
    // Item 1's existing hit.wav gives none.
    const std::vector<std::string> lines = check({"\"hit.wav\"", "\"sfx\\drink.wav\"", "\"gone.wav\""});
    ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0].rfind("items.dat:19: item 2's sound \"sfx\\drink.wav\" is missing", 0), 0u) << lines[0];
    // The report gives the path looked for with a slash, under snd/.
    EXPECT_EQ(lines[1], "items.dat:30: item 3's sound \"gone.wav\" is missing (looked for snd/gone.wav)");
}

// A million misspelt command words: the first problems, and how many more there were.
TEST_F(HazardQuest, AFileOfEndlessProblemsGetsABoundedReport) {
    FixtureQuest quest("clean");
    // One million unknown command words, each one a problem of its own, followed by END.
    quest.write("cut/show.cut", Commands({std::vector<std::string>(1'000'000, "x")}));
    const std::vector<std::string> lines = quest.check(*assets);
    // 50 problems plus one summary line.
    ASSERT_EQ(lines.size(), 51u);
    EXPECT_EQ(lines[49],
              "cut/show.cut:52: \"x\" is no command word (they are written in capitals): it is skipped, and "
              "the values after it are read as command words");
    // 1,000,000 problems − 50 shown = 999,950 left out; END adds none.
    EXPECT_EQ(lines[50], "cut/show.cut: 999950 more problems of this file are left out (the first 50 are shown)");
}

}  // namespace
}  // namespace tv::testsupport
