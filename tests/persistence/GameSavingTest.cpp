/*
 * Covers saving and loading a game through SaveGame and LoadGame, plus the main quest menu and
 * leaving a game, using a FakeEngine3D so enemy and camera places are known exactly. The Saving
 * fixture builds a barrow level with one standing enemy and one killed enemy. Each test saves it
 * into a temporary folder and reads the file back, or loads it into a fresh CharacterState and
 * QuestRunnerState, so saved values cannot be confused with leftovers. MainQuestHeader supplies
 * the header that LoadGame and StartNewGame need, and its arrays are what the expected slot ranges
 * and start values come from.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "../start/TempFolder.h"
#include "persistence/GameSaving.h"
#include "persistence/MainQuestMenu.h"
#include "persistence/SavedGame.h"
#include "platform/fake/FakeEngine3D.h"
#include "SaveFixtures.h"

namespace tv {
namespace {

using test::FileText;
using test::SaveFixture;

// The start records and start values pair up index by index, for example REC_HP with 100 and
// REC_JADES with 5. Tests read back slotRangeFirst[1] == 67 and slotRangeLast[5] == 66 from these
// arrays.
QuestHeader MainQuestHeader() {
    QuestHeader q;
    q.startNode = "village.lvl";
    q.slotRangeFirst = {0, 67, 81, 91, 101, 37};
    q.slotRangeLast = {0, 80, 90, 100, 110, 66};
    q.startRecord = {REC_HP, REC_MAX_HP, REC_MP, REC_MAX_MP, REC_JADES, REC_MAX_JADES, REC_POWER, REC_LEVEL};
    q.startValue = {100, 100, 10, 10, 5, 100, 10, 1};
    q.startX = 4, q.startY = 1, q.startZ = -8, q.startHeading = 180;
    return q;
}

// A game in the barrow: two enemies standing in the engine, one killed earlier.
class Saving : public ::testing::Test {
protected:
    void SetUp() override {
        character.questFile = "main.qst";
        character.characterName = "Aldric";
        character.classModel = "war.md2";
        character.items[REC_HP].value = 80;
        character.items[150].value = 7;  // a quest variable
        character.items[123].value = 1;  // a learned spell
        runner.currentNode = "barrow.lvl";
        EnemyRecord wolf;
        wolf.name = "Wolf";
        wolf.present = true;
        // The actor is added at (10, 0, 10) and then moved to (55, 2, -40) with a heading of 135.
        // This lets the save show that the engine's current place is what gets stored, not the
        // place the actor was added at.
        wolf.actor = engine.AddActor(2, "wolf.md2", 10, 0, 10);
        engine.ActorSetPosition(wolf.actor, 55, 2, -40);
        engine.ActorSetRotation(wolf.actor, 0, 135, 0);
        EnemyRecord dead = wolf;
        dead.name = "Dead wolf";
        dead.present = false;
        dead.actor = engine.AddActor(2, "wolf.md2", 0, 0, 0);
        // A killed enemy is not present, so its own startX of -7 and heading of 45 must survive
        // the save. It is also marked dying so the test can show that the fall is not written as
        // still happening.
        dead.startX = -7, dead.heading = 45;
        dead.dying = true;
        runner.level.enemies = {wolf, dead};
        // The camera supplies the player's saved place: x = -20, z = 300 and heading = 90.
        engine.CameraSetPosition(-20, 6, 300);
        engine.CameraSetRotation(90, 10);
    }

    TempFolder folder{"tv_saving"};
    FakeEngine3D engine;
    CharacterState character;
    QuestRunnerState runner;
};

// SaveGame writes through a "<name>.tmp" file that is gone once it succeeds. It also writes each
// present enemy's engine place back into runner.level.enemies, which is why the runner is checked
// before the file is read.
TEST_F(Saving, WhatIsSavedIsWhatTheGameShows) {
    SaveOutcome saved = SaveGame(folder.file("one.tvs"), character, runner, engine);
    ASSERT_TRUE(saved.saved) << saved.message;
    EXPECT_FALSE(std::filesystem::exists(folder.file("one.tvs.tmp")));
    EXPECT_EQ(runner.level.enemies[0].startX, 55);  // a present enemy takes its place from the engine
    EXPECT_EQ(runner.level.enemies[0].heading, 135);
    EXPECT_EQ(runner.level.enemies[1].startX, -7);  // a killed one keeps its stored place
    EXPECT_EQ(runner.level.enemies[1].heading, 45);

    SavedGame save = ReadSavedGameFile(folder.file("one.tvs"));
    EXPECT_EQ(save.character.resumeNode, "barrow.lvl");
    EXPECT_EQ(save.x, -20);
    EXPECT_EQ(save.z, 300);
    EXPECT_EQ(save.heading, 90);
    ASSERT_EQ(save.enemies.size(), 2u);
    EXPECT_EQ(save.enemies[0].startZ, -40);
    EXPECT_FALSE(save.enemies[1].dying);
    EXPECT_EQ(save.character.items[150].value, 7);

    // Saving again into the same file replaces it with the newer game.
    engine.ActorSetPosition(runner.level.enemies[0].actor, 60, 2, -41);
    // A second save after moving the wolf to x = 60 and the camera to x = -25 must read back with
    // those values, which shows the file was replaced rather than left as it was.
    engine.CameraSetPosition(-25, 6, 310);
    ASSERT_TRUE(SaveGame(folder.file("one.tvs"), character, runner, engine).saved);
    save = ReadSavedGameFile(folder.file("one.tvs"));
    EXPECT_EQ(save.x, -25);
    EXPECT_EQ(save.enemies[0].startX, 60);
}

TEST_F(Saving, TheSavesFolderIsMadeWhenMissing) {
    // SavesFolder appends "saves/" to the given folder and creates it, so a save straight into it
    // works.
    std::string saves = SavesFolder(folder.folder());
    EXPECT_EQ(saves, folder.folder() + "saves/");
    EXPECT_TRUE(std::filesystem::is_directory(saves));
    EXPECT_TRUE(SaveGame(saves + "first.tvs", character, runner, engine).saved);
}

TEST_F(Saving, ASaveThatCannotBeWrittenSaysSoAndKeepsTheOldFile) {
    folder.write("keep.tvs", "old");
    // A directory with the temporary file's name means the temporary file cannot be written.
    // SaveGame must then fail before touching keep.tvs, so "old" stays in it. The message names
    // only the file name, not its path.
    std::filesystem::create_directory(folder.path / "keep.tvs.tmp");  // the temporary file cannot be made
    SaveOutcome failed = SaveGame(folder.file("keep.tvs"), character, runner, engine);
    EXPECT_FALSE(failed.saved);
    EXPECT_EQ(failed.message, "The game could not be saved as keep.tvs.");
    EXPECT_EQ(folder.read("keep.tvs"), "old");
    // A save whose parent folders do not exist also fails instead of creating them.
    EXPECT_FALSE(SaveGame(folder.file("no/such/folder/x.tvs"), character, runner, engine).saved);
}

TEST_F(Saving, LoadingRestoresTheWholeGameAndResumesInItsLevel) {
    ASSERT_TRUE(SaveGame(folder.file("one.tvs"), character, runner, engine).saved);
    CharacterState fresh;
    ClearItemTable(fresh.items);
    fresh.questFile = "main.qst";
    QuestRunnerState freshRunner;
    // The load goes into fresh state. The resume place comes from the saved camera, questStartZ
    // takes the camera z of 300, and resumingSave is set.
    LoadOutcome loaded = LoadGame(folder.file("one.tvs"), MainQuestHeader(), fresh, freshRunner);
    ASSERT_EQ(loaded.status, LoadOutcome::Status::Loaded) << loaded.message;
    EXPECT_EQ(loaded.resume.node, "barrow.lvl");
    EXPECT_EQ(loaded.resume.x, -20);
    EXPECT_EQ(loaded.resume.heading, 90);
    EXPECT_TRUE(freshRunner.resumingSave);
    EXPECT_EQ(freshRunner.questStartZ, 300);
    ASSERT_EQ(freshRunner.level.enemies.size(), 2u);
    EXPECT_EQ(freshRunner.level.enemies[0].startX, 55);
    EXPECT_FALSE(freshRunner.level.enemies[1].present);
    EXPECT_EQ(fresh.characterName, "Aldric");
    // The saved HP of 80 wins over the header's start value of 100. Slot ranges, however, are
    // taken from the header and not from the save.
    EXPECT_EQ(fresh.items[REC_HP].value, 80);  // the saved value, not the quest's start value
    EXPECT_EQ(fresh.items[150].value, 7);
    EXPECT_TRUE(IsKnownSpell(fresh.items, 123));
    EXPECT_EQ(fresh.slotRangeLast[5], 66);  // slot ranges come from the quest
    // Record 0 is not read from the file, so the "None" name and "a.wav" sound that ClearItemTable
    // put there must still be there after the load.
    EXPECT_EQ(fresh.items[ITEM_NONE].name, "None");  // record 0 is never stored
    EXPECT_EQ(fresh.items[ITEM_NONE].sound, "a.wav");
}

// The save's quest file ("other.qst") differs from the one in play ("main.qst"), so the load is
// refused. HP stays 3, resumingSave stays false, and even the header's slot ranges are not
// applied, so slotRangeLast[5] stays 0.
TEST_F(Saving, ASaveOfAnotherQuestIsRefusedAndChangesNothing) {
    character.questFile = "other.qst";
    ASSERT_TRUE(SaveGame(folder.file("other.tvs"), character, runner, engine).saved);
    CharacterState fresh;
    fresh.questFile = "main.qst";
    fresh.items[REC_HP].value = 3;
    QuestRunnerState freshRunner;
    LoadOutcome refused = LoadGame(folder.file("other.tvs"), MainQuestHeader(), fresh, freshRunner);
    EXPECT_EQ(refused.status, LoadOutcome::Status::WrongQuest);
    EXPECT_EQ(refused.message, "You need to run the other.qst quest to play this saved game!");
    EXPECT_EQ(fresh.items[REC_HP].value, 3);
    EXPECT_FALSE(freshRunner.resumingSave);
    EXPECT_EQ(fresh.slotRangeLast[5], 0);
}

TEST_F(Saving, ABrokenSaveChangesNothingAndNamesTheLine) {
    std::string text = FileText(SaveFixture("barrow.tvs"));
    const std::pair<std::string, int> broken[] = {
        {test::WithLine(text, 1000, "", true), 1000},     // ends early, inside the records
        {test::WithLine(text, 60, "many"), 60},           // a word for a number in an enemy
    };
    for (const auto& [content, line] : broken) {
        folder.write("broken.tvs", content);
        // The fresh state is given a name and one enemy slot, so that any partial load would show
        // up as a change.
        CharacterState fresh;
        fresh.questFile = "main.qst";
        fresh.characterName = "Still me";
        QuestRunnerState freshRunner;
        freshRunner.level.enemies.resize(1);
        LoadOutcome outcome = LoadGame(folder.file("broken.tvs"), MainQuestHeader(), fresh, freshRunner);
        EXPECT_EQ(outcome.status, LoadOutcome::Status::Unreadable);
        EXPECT_NE(outcome.message.find("broken.tvs, line " + std::to_string(line)), std::string::npos)
            << outcome.message;
        EXPECT_EQ(fresh.characterName, "Still me");
        EXPECT_EQ(fresh.items[REC_HP].value, 0);
        EXPECT_EQ(freshRunner.level.enemies.size(), 1u);
        EXPECT_FALSE(freshRunner.resumingSave);
    }
    // A missing file is reported as Unreadable in the same way, and its message still names the
    // file.
    LoadOutcome missing = LoadGame(folder.file("gone.tvs"), MainQuestHeader(), character, runner);
    EXPECT_EQ(missing.status, LoadOutcome::Status::Unreadable);
    EXPECT_NE(missing.message.find("gone.tvs"), std::string::npos);
}

TEST(MainQuestMenu, NewGameTakesTheQuestsStartAndFirstNode) {
    CharacterState character;
    QuestRunnerState runner;
    int resets = 0;
    // OpenMainQuest runs the reset callback once and sets questFile. StartNewGame is then given
    // MainQuestHeader rather than the header that was read, so its numbers are known: z = -8,
    // jades = 5 and slotRangeFirst[1] = 67.
    QuestHeader quest = OpenMainQuest(TV_QUEST_FIXTURES, character, [&] { ++resets; });
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(character.questFile, "main.qst");
    NodeStart start = StartNewGame(MainQuestHeader(), character, runner);
    EXPECT_EQ(start.node, "village.lvl");
    EXPECT_EQ(start.z, -8);
    EXPECT_EQ(runner.questStartNode, "village.lvl");
    EXPECT_EQ(character.items[REC_JADES].value, 5);
    EXPECT_EQ(character.slotRangeFirst[1], 67);
    EXPECT_FALSE(quest.startNode.empty());
}

TEST(GameMenu, LeavingEndsAtTheTitleEvenWhenAStepFails) {
    FakeEngine3D engine;
    int titles = 0;
    // The first step throws, yet the title callback still runs exactly once. The second call shows
    // that a step which succeeds is run as well.
    LeaveGame(engine, [] { throw std::runtime_error("no audio"); }, [&] { ++titles; });
    EXPECT_EQ(titles, 1);
    bool stopped = false;
    LeaveGame(engine, [&] { stopped = true; }, [&] { ++titles; });
    EXPECT_TRUE(stopped);
    EXPECT_EQ(titles, 2);
}

}  // namespace
}  // namespace tv
