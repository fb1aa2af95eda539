/*
 * Drives DialogLogic over the StoryHarness services. ldlg loads a dialog, shows its texts with the
 * character's name, plays the click and the dialog's sound, and settles the music. choose and ok
 * apply the taken choice's variable changes once and return a DialogExit, which LeaveDialog turns
 * into a node run or a return to the level. applyEnemyChanges edits, replaces, places or alerts
 * the level's enemies, and a file that fails to read leaves music and state alone.
 */
#include <gtest/gtest.h>

#include "common/DataError.h"
#include "dialog/DialogHarness.h"

namespace tv::testing {
namespace {

class DialogLogicTest : public StoryHarness {
public:
    // Members are built in order, so ctx exists when dialog is constructed from it.
    DialogContext ctx = dialogContext();
    DialogLogic dialog{ctx};

    // A dialog with one choice leading to `next` and the given enemy changes (values after
    // their lead word) and music.
    std::string simpleDialog(const std::string& next, const std::vector<std::string>& changes = {},
                             const std::string& music = "") {
        // Index 6 is the music line and index 7 the first choice's next node, so only choice 1
        // leads anywhere.
        std::vector<std::string> lines = {"\"\"", "\"Hm.\"", "\"Go\"", "\"\"", "\"\"", "\"\"", "\"" + music + "\"",
                                          "\"" + next + "\"", "\"\"", "\"\""};
        // Eighteen zeros fill the nine variables and nine amounts, so no choice changes a record.
        for (int i = 0; i < 18; ++i) lines.push_back("0");
        lines.push_back("\"CHANGES\"");
        lines.insert(lines.end(), changes.begin(), changes.end());
        lines.push_back("\"ENDECHANGE\"");
        for (int i = 0; i < 12; ++i) lines.push_back("0");
        // Every call writes d.dlg again, replacing the previous file.
        return write("d.dlg", FileLines(lines));
    }
};

TEST_F(DialogLogicTest, ShowsTheTextsWithTheCharactersName) {
    dialog.ldlg(Fixture("elder.dlg"));
    EXPECT_EQ(dialog.portraitPath(), "portraits/elder.bmp");
    EXPECT_EQ(dialog.text(), "Welcome, Brannoc. The wolves took the mill, Brannoc.");
    EXPECT_EQ(dialog.choiceText(1), "I will drive them out.");
    EXPECT_EQ(dialog.choiceText(2), "");
    EXPECT_EQ(dialog.choiceText(3), "Leave me be, Brannoc has no time.");
    EXPECT_FALSE(dialog.showsOk());
    EXPECT_FALSE(dialog.repaintAtOnce());
    // The click comes before the dialog's sound. The music path gains the sound folder, while
    // currentMusic keeps the bare file name.
    EXPECT_EQ(effects(), (std::vector<std::string>{"click.wav", "greet.wav"}));
    EXPECT_EQ(audio.music, "snd/village.mp3");
    EXPECT_EQ(character.currentMusic, "village.mp3");
}

TEST_F(DialogLogicTest, ChoiceChangesVariablesAndRunsItsNode) {
    character.items[REC_JADES].value = 50;
    dialog.ldlg(Fixture("elder.dlg"));
    std::optional<DialogExit> exit = dialog.choose(1);
    ASSERT_TRUE(exit);
    EXPECT_EQ(character.items[131].value, 1);
    EXPECT_EQ(character.items[REC_JADES].value, 30);  // variable 5, amount -20 takes 20 jades
    EXPECT_EQ(character.items[132].value, 0);         // only the choice taken changes anything
    // A level node does not chain dialogs, so dialogChained stays false.
    EXPECT_FALSE(dialogState.dialogChained);
    // LeaveDialog runs the exit's node from the start the choice names: x 10, z 20, heading 90.
    LeaveDialog(ctx, *exit);
    ASSERT_EQ(nodes.runs.size(), 1u);
    EXPECT_EQ(nodes.runs[0].node, "forest.lvl");
    EXPECT_EQ((std::array<Single, 4>{nodes.runs[0].x, nodes.runs[0].y, nodes.runs[0].z, nodes.runs[0].heading}),
              (std::array<Single, 4>{10, 0, 20, 90}));
    // Another click before the screen has gone changes nothing more.
    EXPECT_FALSE(dialog.choose(1));
    EXPECT_EQ(character.items[131].value, 1);
}

TEST_F(DialogLogicTest, EmptyChoiceDoesNothing) {
    dialog.ldlg(Fixture("elder.dlg"));
    const std::size_t sounds = audio.started.size();
    // The empty choice 2 returns no exit, plays no sound and leaves the dialog open, so choice 3
    // still answers.
    EXPECT_FALSE(dialog.choose(2));
    EXPECT_EQ(audio.started.size(), sounds);
    EXPECT_TRUE(dialog.choose(3));  // still free to choose
}

TEST_F(DialogLogicTest, OkActsAsChoiceOneAndReturnsToTheLevel) {
    engine.SetPaused(true);
    // The clock moves from 5000 to 5700 before loading, so returning to the level sets lastTick to
    // 5700.
    clock.advance(700);
    dialog.ldlg(Fixture("silent.dlg"));
    // silent.dlg shows an OK button. ok acts as choice 1, whose exit here goes back to the level,
    // unpausing quest and engine without running a node.
    EXPECT_TRUE(dialog.showsOk());
    std::optional<DialogExit> exit = dialog.ok();
    ASSERT_TRUE(exit);
    EXPECT_TRUE(exit->toLevel());
    LeaveDialog(ctx, *exit);
    EXPECT_FALSE(quest.paused);
    EXPECT_FALSE(engine.paused());
    EXPECT_EQ(quest.lastTick, 5700);
    EXPECT_TRUE(nodes.runs.empty());
}

TEST_F(DialogLogicTest, ChainedDialogOpensWithoutTheClick) {
    dialog.ldlg(Fixture("elder.dlg"));
    // Choice 3 leads to miller.dlg, another dialog, so leaving sets dialogChained. The next
    // DialogLogic then opens without the click, repaints at once and clears the flag.
    LeaveDialog(ctx, *dialog.choose(3));
    EXPECT_TRUE(dialogState.dialogChained);
    EXPECT_EQ(nodes.runs.at(0).node, "miller.dlg");
    audio.started.clear();
    DialogLogic second(ctx);
    second.ldlg(Fixture("silent.dlg"));
    EXPECT_TRUE(audio.started.empty());
    EXPECT_TRUE(second.repaintAtOnce());
    EXPECT_FALSE(dialogState.dialogChained);
}

struct MusicCase {
    std::string name;
    std::string music;
    bool gameMusic;
    bool playingBefore;
    std::string expectedPath;  // musicPath afterwards
    bool playingAfter;
};

class DialogMusic : public DialogLogicTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(DialogMusic, FollowsTheFileAndTheOption) {
    const MusicCase& c = GetParam();
    settings.options[OPT_GAME_MUSIC] = c.gameMusic;
    // Every case starts from snd/level.mp3. off stops the music whatever the option says, and a
    // named file plays only with game music on. An empty entry keeps the current piece, restarting
    // ended music only with game music on.
    sound.musicPath = "snd/level.mp3";
    audio.musicPlaying = c.playingBefore;
    dialog.ldlg(simpleDialog("", {}, c.music));
    EXPECT_EQ(sound.musicPath, c.expectedPath);
    EXPECT_EQ(audio.musicPlaying, c.playingAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogMusic,
                         ::testing::Values(MusicCase{"OffStopsEvenWithMusicOff", "off", false, true, "", false},
                                           MusicCase{"OffStops", "off", true, true, "", false},
                                           MusicCase{"FilePlaysWithGameMusic", "talk.mp3", true, true, "snd/talk.mp3", true},
                                           MusicCase{"FileNeedsGameMusic", "talk.mp3", false, true, "snd/level.mp3", true},
                                           MusicCase{"EmptyKeepsWhatPlays", "", true, true, "snd/level.mp3", true},
                                           MusicCase{"EndedMusicStartsAgain", "", true, false, "snd/level.mp3", true},
                                           MusicCase{"EndedMusicStaysOffWithMusicOff", "", false, false, "snd/level.mp3", false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DialogLogicTest, EnemyChangesApplyOnceWhenShown) {
    // elder.dlg's changes act on these three in order: the first is alerted and brought back, the
    // second removed, and the third swapped to wolf.md2 and placed.
    addEnemy("ghoul.md2", false);          // dead: alerted
    addEnemy("guard.md2", true, 4, 4);     // taken out
    EnemyRecord& third = addEnemy("bandit.md2", true, 2, 3);  // swapped to a wolf, then placed
    // The 45-degree turn set here shows that the placed heading of 90 comes from the file.
    engine.ActorSetRotation(third.actor, 0, 45, 0);
    // The old handle is kept to check that the replaced actor is gone.
    const int oldWolfActor = third.actor;
    dialog.ldlg(Fixture("elder.dlg"));
    dialog.applyEnemyChanges();

    const auto& enemies = quest.level.enemies;
    EXPECT_TRUE(enemies[0].aggro);
    EXPECT_TRUE(enemies[0].present);  // present True brings it back at its start
    ASSERT_NE(engine.actor(enemies[0].actor), nullptr);
    EXPECT_EQ(engine.actor(enemies[0].actor)->file, "3d/ghoul.md2");
    EXPECT_FALSE(enemies[1].present);
    EXPECT_EQ(engine.actor(enemies[1].actor), nullptr);
    EXPECT_EQ(enemies[2].model, "wolf.md2");
    EXPECT_EQ(engine.actor(oldWolfActor), nullptr);
    const FakeEngine3D::Actor* wolf = engine.actor(enemies[2].actor);
    ASSERT_NE(wolf, nullptr);
    EXPECT_EQ(wolf->file, "3d/wolf.md2");
    EXPECT_EQ(engine.texture(wolf->texture)->file, "3d/wolf.bmp");
    // The new actor takes the file's x 7, y 1.5 and heading 90, and gets wolf.bmp from the model
    // folder as its texture.
    EXPECT_FLOAT_EQ(wolf->position.x, 7);
    EXPECT_FLOAT_EQ(wolf->position.y, 1.5f);
    EXPECT_FLOAT_EQ(wolf->rotation.y, 90);
    EXPECT_FLOAT_EQ(enemies[2].startX, 2);  // remembered positions stay
    EXPECT_TRUE(enemies[2].facesPlayer);

    // Choosing applies no change twice, and the alerted enemy's cry comes when the dialog is left.
    const int actors = engine.actorCount();
    audio.started.clear();
    dialog.choose(1);
    EXPECT_EQ(engine.actorCount(), actors);
    EXPECT_EQ(effects(), (std::vector<std::string>{"click.wav", "ghoul_alert.wav"}));
}

TEST_F(DialogLogicTest, PresentEnemyWithoutModelIsNotCreatedAgain) {
    EnemyRecord& e = addEnemy("guard.md2", true);
    e.hostile = false;
    const int actor = e.actor;
    // Present, hostile and faces are true and the model is empty, so the existing actor is kept
    // and only the flags change.
    dialog.ldlg(simpleDialog("", {"\"E\"", "1", "#TRUE#", "#TRUE#", "#TRUE#", "\"\"", "#FALSE#", "0", "0", "0", "0",
                                  "#FALSE#"}));
    dialog.applyEnemyChanges();
    EXPECT_EQ(engine.actorCount(), 1);
    EXPECT_EQ(quest.level.enemies[0].actor, actor);
    EXPECT_TRUE(quest.level.enemies[0].hostile);
    EXPECT_TRUE(quest.level.enemies[0].facesPlayer);
}

TEST_F(DialogLogicTest, ChangesOfEnemiesTheLevelLacksAreSkipped) {
    addEnemy("guard.md2", true);
    // Enemy 9 is beyond this one-enemy list, so its removal, placement and alert touch nothing.
    dialog.ldlg(simpleDialog("", {"\"E\"", "9", "#FALSE#", "#TRUE#", "#TRUE#", "\"\"", "#TRUE#", "1", "1", "1", "0",
                                  "#TRUE#"}));
    dialog.applyEnemyChanges();
    ASSERT_TRUE(dialog.choose(1));
    EXPECT_EQ(engine.actorCount(), 1);
    EXPECT_FALSE(quest.level.enemies[0].aggro);
}

TEST_F(DialogLogicTest, PlacingAnEnemyOutOfTheSceneMovesNoOtherActor) {
    addEnemy("ghost.md2", false);
    const int guardActor = addEnemy("guard.md2", true, 4, 4).actor;
    quest.level.enemies[0].actor = guardActor;  // the handle it once had now names the guard's actor
    // Enemy 1 is absent, so placing it at 9,9,9 must not move the actor its stale handle shares
    // with the guard at x 4; its hostile flag still changes.
    dialog.ldlg(simpleDialog("", {"\"E\"", "1", "#FALSE#", "#TRUE#", "#FALSE#", "\"\"", "#TRUE#", "9", "9", "9", "0",
                                  "#FALSE#"}));
    dialog.applyEnemyChanges();
    EXPECT_FLOAT_EQ(engine.actor(guardActor)->position.x, 4);
    EXPECT_TRUE(quest.level.enemies[0].hostile);
}

TEST_F(DialogLogicTest, BrokenFileChangesNothing) {
    sound.musicPath = "snd/level.mp3";
    audio.musicPlaying = true;
    // short.dlg fails during the read, and music and state are left as they were; ReturnToLevel
    // still unpauses the quest afterwards.
    EXPECT_THROW(dialog.ldlg(Fixture("short.dlg")), DataError);
    EXPECT_EQ(sound.musicPath, "snd/level.mp3");
    EXPECT_TRUE(audio.musicPlaying);
    ReturnToLevel(ctx);
    EXPECT_FALSE(quest.paused);
}

}  // namespace
}  // namespace tv::testing
