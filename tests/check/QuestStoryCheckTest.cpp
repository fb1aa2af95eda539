// The quest check on cut scripts, dialogs and scrolls: the clean fixture quest with one of
// its story files replaced by a broken one, each problem reported at its line.
#include <gtest/gtest.h>

#include "AssetCheck.h"
#include "QuestCheck.h"
#include "QuestFixture.h"

namespace tv::testsupport {
namespace {

// The clean quest's start level makes 2 actors, 1 light, 1 sprite and 1 texture in its
// scene and has 1 enemy (actor 3, texture 2). Its location trigger opens dlg/talk.dlg, whose
// first choice plays cut/show.cut, which hands on to scr/end.scr.
struct StoryCase {
    // Label printed by PrintTo when a case fails.
    const char* name;
    const char* file;                    // replaced in the clean quest
    std::vector<std::string> values;     // its new values, one a line
    // Full list of reports in the checker's own order, which is not always by line, as in the
    // dialog case.
    std::vector<std::string> expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name.
void PrintTo(const StoryCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> Cut(std::vector<std::string> commands) { return CutValues(std::move(commands)); }

std::vector<std::string> Dialog(const std::string& portrait, const std::string& sound, const std::string& music,
                                const std::string& next, const std::string& variable,
                                std::vector<std::string> changes) {
    std::vector<std::string> v = {portrait, "\"Hi\"", "\"Go\"", "\"\"", "\"\"", sound, music, next, "\"\"", "\"\"",
                                  variable, "0", "0", "0", "0", "0", "0", "0", "0",
                                  "1", "0", "0", "0", "0", "0", "0", "0", "0", "\"Changes\""};
    v.insert(v.end(), changes.begin(), changes.end());
    v.push_back("\"ENDECHANGE\"");
    for (int i = 0; i < 12; ++i) v.push_back("0");
    return v;
}

std::vector<std::string> EnemyChange(const std::string& enemy, const std::string& model) {
    return {"\"change\"", enemy, "#TRUE#", "#FALSE#", "#TRUE#", model, "#FALSE#", "0", "0", "0", "0", "#FALSE#"};
}

std::vector<std::string> Scroll(const std::string& video, const std::string& variable, const std::string& next,
                                const std::string& questEnd) {
    return {video, "\"\"", "\"Text\"", variable, "0", "0", "1", "0", "0", next, "0", "0", "0", "0", questEnd};
}

// Each case names the file it rewrites, that file's new values and the reports expected from it.
const StoryCase kCases[] = {
    {"words the reader skips, one by one", "cut/show.cut", Cut({"\"wait\"", "40", "\"WAIT\"", "40", "\"END\""}),
     {"cut/show.cut:3: \"wait\" is no command word (they are written in capitals): it is skipped, and the values "
      "after it are read as command words",
      "cut/show.cut:4: \"40\" is no command word (they are written in capitals): it is skipped, and the values "
      "after it are read as command words"}},
    {"a value of the wrong type", "cut/show.cut", Cut({"\"WAIT\"", "\"soon\"", "\"END\""}),
     {"cut/show.cut:4: expected a Single (duration), found \"soon\""}},
    {"a script that stops before END", "cut/show.cut", Cut({"\"SETVAR\"", "131", "1"}),
     {"cut/show.cut:6: expected a String (a command word or \"END\"), but the file ends here"}},
    {"variables and enemies outside their lists", "cut/show.cut",
     Cut({"\"SETVAR\"", "250", "1", "\"ENEMYSETPROPS\"", "2", "#TRUE#", "#TRUE#", "#TRUE#", "\"\"", "#FALSE#",
          "\"ACTORMOVE\"", "-3", "0", "0", "0", "0", "0", "0", "10", "#TRUE#", "\"END\""}),
     {"cut/show.cut:4: the variable 250 is outside the item table (0 to 200)",
      "cut/show.cut:7: the enemy 2 is not one of the 1 enemies of start.lvl; the command is skipped",
      "cut/show.cut:14: the actor's enemy 3 is not one of the 1 enemies of start.lvl; the command is skipped"}},
    {"handles the level has not made by then", "cut/show.cut",
     Cut({"\"ACTORDELETE\"", "4", "\"LIGHTSETPROPS\"", "2", "1", "1", "1", "9", "\"SPRITEADD\"", "3", "0", "0", "0",
          "1", "1", "#TRUE#", "\"ADDPLAYERACTOR\"", "0", "0", "0", "0", "0", "0", "\"ACTORDELETE\"", "4",
          "\"SPRITEDELETE\"", "2", "\"SPRITEPOSITION\"", "3", "0", "0", "0", "\"ACTORDELETE\"", "0", "\"END\""}),
     {"cut/show.cut:4: actor 4 is not made on start.lvl by then: the scene's \"A\" and \"TE\" records, the enemies "
      "and the script make 3",
      "cut/show.cut:6: light 2 is not made on start.lvl by then: \"L\" records and LIGHTADD make 1",
      "cut/show.cut:12: texture 3 is not made on start.lvl by then: \"T\" records, enemy skins and the script make 2",
      "cut/show.cut:31: sprite 3 is not made on start.lvl by then: \"B\" records and SPRITEADD make 2",
      "cut/show.cut:36: actor 0 is not made on start.lvl by then: the scene's \"A\" and \"TE\" records, the enemies "
      "and the script make 4"}},
    {"files: missing, climbing out, a model too short to skin", "cut/show.cut",
     Cut({"\"PLAYSOUND\"", "\"none.wav\"", "\"PLAYMUSIC\"", "\"../tune.ogg\"", "\"SCENESETBG\"", "\"nosky.bmp\"", "0",
          "0", "0", "\"ENEMYSETPROPS\"", "1", "#TRUE#", "#TRUE#", "#TRUE#", "\"x.m\"", "#FALSE#", "\"ENEMYSETPROPS\"",
          "1", "#TRUE#", "#TRUE#", "#TRUE#", "\"ghost.md2\"", "#FALSE#", "\"END\""}),
     {"cut/show.cut:4: the sound \"none.wav\" is missing (looked for snd/none.wav)",
      "cut/show.cut:6: the music \"../tune.ogg\" climbs out of its folder; the game skips it",
      "cut/show.cut:8: the background picture \"nosky.bmp\" is missing (looked for 3d/nosky.bmp)",
      "cut/show.cut:17: the model \"x.m\" is shorter than four characters; the command is skipped",
      "cut/show.cut:24: the model \"ghost.md2\" is missing (looked for 3d/ghost.md2)",
      "cut/show.cut:24: the model's skin \"ghost.bmp\" is missing (looked for 3d/ghost.bmp)"}},
    {"a WAIT longer than ten minutes: a warning", "cut/show.cut",
     Cut({"\"WAIT\"", "3e38", "\"WAIT\"", "24000", "\"END\""}),
     {"cut/show.cut:4: warning: WAIT lasts 3e38 units of 25 ms, longer than ten minutes (24000 units): the game "
      "cuts it to ten minutes"}},
    {"LOADFILE to a missing node, and commands after it", "cut/show.cut",
     Cut({"\"LOADFILE\"", "\"gone.lvl\"", "0", "0", "0", "0", "\"WAIT\"", "1", "\"END\""}),
     {"cut/show.cut:3: the commands after LOADFILE never run: it ends the cutscene",
      "cut/show.cut:4: the node \"gone.lvl\" is missing (looked for lvl/gone.lvl)"}},
    {"a dialog's files, variables, enemies and nodes", "dlg/talk.dlg",
     Dialog("\"nobody.bmp\"", "\"../hit.wav\"", "\"nosong.ogg\"", "\"cave.txt\"", "300",
            [] {
                // Enemy 5 with an empty model goes first, then enemy 1 with ghost.md2. Only the
                // second change's model and skin are looked for, and the skin name follows from
                // the model name: ghost.md2 → ghost.bmp.
                std::vector<std::string> v = EnemyChange("5", "\"\"");
                const std::vector<std::string> w = EnemyChange("1", "\"ghost.md2\"");
                v.insert(v.end(), w.begin(), w.end());
                return v;
            }()),
     {"dlg/talk.dlg:6: the sound \"../hit.wav\" leaves its folder (no \"..\", no absolute path); it is ignored",
      "dlg/talk.dlg:8: the next node \"cave.txt\" is of no known kind (lvl, dlg, shp, scr, cut); the choice returns "
      "to the level",
      "dlg/talk.dlg:11: a variable 300 is not an item table record from 0 to 200; it is ignored",
      "dlg/talk.dlg:1: the portrait \"nobody.bmp\" is missing (looked for portraits/nobody.bmp)",
      "dlg/talk.dlg:7: the music \"nosong.ogg\" is missing (looked for snd/nosong.ogg)",
      "dlg/talk.dlg:31: the enemy change names enemy 5, but start.lvl has 1 enemies; the change is skipped",
      "dlg/talk.dlg:47: the enemy change's model \"ghost.md2\" is missing (looked for 3d/ghost.md2)",
      "dlg/talk.dlg:47: the enemy change's model's skin \"ghost.bmp\" is missing (looked for 3d/ghost.bmp)"}},
    {"a scroll's video, variables and next node", "scr/end.scr",
     Scroll("\"intro.avi\"", "-1", "\"after.lvl\"", "#FALSE#"),
     {"scr/end.scr:4: a variable -1 is not an item table record from 0 to 200; it is ignored",
      "scr/end.scr:1: the video \"intro.avi\" is missing (looked for video/intro.avi)",
      "scr/end.scr:10: the next node \"after.lvl\" is missing (looked for lvl/after.lvl)"}},
    {"a scroll that neither ends the quest nor goes on", "scr/end.scr", Scroll("\"\"", "131", "\"\"", "#FALSE#"),
     {"scr/end.scr:10: a scroll that does not end the quest needs a next node of a known kind (lvl, dlg, shp, scr, "
      "cut), found \"\""}},
    {"a cutscene after a scroll has no level to play on", "scr/end.scr", Scroll("\"\"", "131", "\"show.cut\"", "#FALSE#"),
     {"cut/show.cut:1: the cut script runs where no level is loaded: it has nothing to play on"}},
};

// The fixture base supplies the `assets` each check uses.
class StoryCheck : public WithAssetChecker<::testing::TestWithParam<StoryCase>> {};

// Each case replaces one story file of a fresh clean quest. The full report list is compared, so
// the order and the count must match.
TEST_P(StoryCheck, ReportsEachProblemAtItsLine) {
    const StoryCase& c = GetParam();
    FixtureQuest quest("clean");
    quest.write(c.file, c.values);
    EXPECT_EQ(quest.check(*assets), c.expected);
}

// One test per entry of kCases; CaseName() is passed as the case-naming argument.
INSTANTIATE_TEST_SUITE_P(StoryFiles, StoryCheck, ::testing::ValuesIn(kCases), CaseName());

// The clean quest's dialog with its second choice leading to the shop deal.shp, which holds
// the given values (no shop file when there are none).
struct ShopCase {
    // Label printed by PrintTo when a case fails.
    const char* name;
    // Contents of shops/deal.shp. When empty, no shop file is written at all.
    std::vector<std::string> values;
    // Reports expected from the whole quest; empty means it passes.
    std::vector<std::string> expected;
};

// Prints the case name in failure messages.
void PrintTo(const ShopCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> Shop(const std::string& portrait, const std::string& lastItem) {
    return {portrait, "\"Fine goods.\"", "19", "20", "37", "0", "0", "0", "0", "0", "0", lastItem};
}

// The good shop expects no report, so these values make a shop that passes. Each other case
// changes one value or leaves the file out.
const ShopCase kShopCases[] = {
    {"a good shop", Shop("\"elder.bmp\"", "0"), {}},
    {"a missing portrait", Shop("\"nobody.bmp\"", "0"),
     {"shops/deal.shp:1: the portrait \"nobody.bmp\" is missing (looked for portraits/nobody.bmp)"}},
    {"a portrait out of its folder", Shop("\"../elder.bmp\"", "0"),
     {"shops/deal.shp:1: the portrait \"../elder.bmp\" must be a file name inside its folder (no \"..\", no absolute "
      "path)"}},
    {"an item outside the table", Shop("\"elder.bmp\"", "300"),
     {"shops/deal.shp:12: item 300 is outside the item table (0 to 200)"}},
    {"no shop file", {}, {"dlg/talk.dlg:9: the choice's next node \"deal.shp\" is missing (looked for shops/deal.shp)"}},
};

// The fixture base supplies the `assets` each check uses.
class ShopCheck : public WithAssetChecker<::testing::TestWithParam<ShopCase>> {};

TEST_P(ShopCheck, ReadsTheShopADialogOpens) {
    const ShopCase& c = GetParam();
    FixtureQuest quest("clean");
    quest.replaceLine("dlg/talk.dlg", 9, "\"deal.shp\"");  // the second choice's next node
    if (!c.values.empty()) quest.write("shops/deal.shp", c.values);
    // Compares the whole report list of the quest.
    EXPECT_EQ(quest.check(*assets), c.expected);
}

// One test per entry of kShopCases; CaseName() is passed as the case-naming argument.
INSTANTIATE_TEST_SUITE_P(ShopFiles, ShopCheck, ::testing::ValuesIn(kShopCases), CaseName());

}  // namespace
}  // namespace tv::testsupport
