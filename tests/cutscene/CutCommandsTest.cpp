/*
 * Tests of the cutscene command interpreter, run through CutsceneHarness: a script of quoted
 * commands on CRLF lines is loaded, frames are stepped until the cutscene ends, and the test
 * inspects the fake engine, the character's item table, the level and quest state and the node
 * calls the harness records. The harness owns all of that shared state, so one test can play
 * several scripts in turn and see their effects add up. The tests cover variables kept within the
 * item records, negative actor numbers that name enemies, model swaps, the argument order of scene
 * commands, music, LOADFILE hand-overs with their per-frame and per-scene limits, and file names
 * that leave their folder.
 */
#include <gtest/gtest.h>

#include "CutsceneHarness.h"
#include "common/FileLimits.h"

namespace tv::testing {
namespace {

// Loads a script of these commands and runs it to its end.
void Play(CutsceneHarness& h, const std::string& commands) {
    // Loading replaces any earlier script in the same harness; stepsToEnd then runs frames until
    // the cutscene stops and returns how many it took, as the tests below use.
    h.load(Script(commands));
    h.stepsToEnd();
}

// One parameter case: name becomes the test's name through the instantiation's lambda, and record
// is the item index whose value must equal expected afterwards.
struct VariableCase {
    const char* name;
    const char* commands;
    int record;
    float expected;
};

class CutVariables : public ::testing::TestWithParam<VariableCase> {};

TEST_P(CutVariables, ChangeTheItemTableWithinItsRecords) {
    CutsceneHarness h;
    // HP starts at 40 so that INCREMENTVAR on record 1 by -10 leaves 30.
    h.character.items[REC_HP].value = 40;
    Play(h, GetParam().commands);
    // For the skipped case record 0 is read: neither SETVAR 201 nor INCREMENTVAR -1 may land in
    // it, so it stays 0.
    EXPECT_FLOAT_EQ(h.character.items[static_cast<std::size_t>(GetParam().record)].value, GetParam().expected);
    EXPECT_FALSE(h.level.cutsceneActive);
}

// Record 200 is still accepted (LastRecord), while 201 and -1 fall outside the table and are
// skipped.
INSTANTIATE_TEST_SUITE_P(
    CutCommands, CutVariables,
    ::testing::Values(VariableCase{"SetVarCarriesJades", "\"SETVAR\",5,100\r\n", REC_JADES, 100},
                      VariableCase{"IncrementVarTakesHp", "\"INCREMENTVAR\",1,-10\r\n", REC_HP, 30},
                      VariableCase{"LastRecord", "\"SETVAR\",200,3\r\n", 200, 3},
                      VariableCase{"BeyondTheTableIsSkipped", "\"SETVAR\",201,3\r\n\"INCREMENTVAR\",-1,5\r\n", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CutCommands, NegativeActorNumbersReachTheEnemysCurrentActor) {
    CutsceneHarness h;
    h.addEnemy("rat.md2", 0, 0);
    h.addEnemy("rat.md2", 5, 0);
    // The third enemy, named -3 in the script; its handle is kept to show that the swap deletes
    // it.
    const int first = h.addEnemy("rat.md2", 9, 9).actor;
    // Order matters: the turn to 45 hits the rat, ENEMYSETPROPS swaps in a troll with a new actor,
    // and only a later -3 turn can reach that new actor.
    Play(h,
         "\"ACTORSETROTATION\",-3,0,45,0\r\n"
         "\"ENEMYSETPROPS\",3,#TRUE#,#FALSE#,#TRUE#,\"troll.md2\",#FALSE#\r\n"
         "\"ACTORSETROTATION\",-3,0,90,0\r\n"
         "\"ACTORSETPOSITION\",-3,20,1,30\r\n"
         "\"ACTORSETVISIBLE\",-4,#FALSE#,#TRUE#\r\n");  // no enemy 4: skipped
    const EnemyRecord& e = h.quest.level.enemies[2];
    // After the swap the old handle no longer resolves.
    EXPECT_EQ(h.engine.actor(first), nullptr);  // swapped out
    ASSERT_NE(e.actor, first);
    const auto& swapped = h.actor(e.actor);
    EXPECT_EQ(swapped.file, "3d/troll.md2");
    EXPECT_EQ(h.engine.texture(swapped.texture)->file, "3d/troll.bmp");
    EXPECT_FLOAT_EQ(swapped.rotation.y, 90);  // the swap kept 45, the second turn reached the new actor
    EXPECT_FLOAT_EQ(swapped.position.x, 20);
    EXPECT_FLOAT_EQ(e.lastX, 20);  // given as an enemy: its remembered place moves too
    EXPECT_FLOAT_EQ(e.lastZ, 30);
    // The third flag of ENEMYSETPROPS sets hostile, as the next test also shows.
    EXPECT_TRUE(e.hostile);
}

TEST(CutCommands, ABareHandleMovesTheActorButNotTheEnemysRememberedPlace) {
    CutsceneHarness h;
    const int actor = h.addEnemy("rat.md2", 4, 4).actor;
    // A plain positive handle reaches the actor directly and is not treated as an enemy number.
    Play(h, "\"ACTORSETPOSITION\"," + std::to_string(actor) + ",20,0,20\r\n");
    EXPECT_FLOAT_EQ(h.actor(actor).position.x, 20);
    // The enemy's remembered place keeps its start x of 4.
    EXPECT_FLOAT_EQ(h.quest.level.enemies[0].lastX, 4);
}

TEST(CutCommands, EnemySetPropsBringsBackRemovesAndSkipsBadModels) {
    CutsceneHarness h;
    EnemyRecord& absent = h.addEnemy("wolf.md2", 3, 4);
    // The enemy is made absent by hand, with its own start height, heading, render flag and
    // facesPlayer set, so bringing it back can show which values come from the record and which
    // come from the command.
    h.engine.ActorDelete(absent.actor);
    absent.present = false;
    absent.startY = 2;
    absent.heading = 30;
    absent.renderFlag = false;
    absent.facesPlayer = true;
    // Counted after the delete, so any actor made by the commands below would show as a change.
    const int before = h.engine.actorCount();

    // The first flag is false, so the enemy stays absent and no actor is made.
    Play(h, "\"ENEMYSETPROPS\",1,#FALSE#,#FALSE#,#TRUE#,\"\",#TRUE#\r\n");
    EXPECT_FALSE(h.quest.level.enemies[0].present);  // only hostile and facesPlayer change
    EXPECT_TRUE(h.quest.level.enemies[0].hostile);
    EXPECT_FALSE(h.quest.level.enemies[0].facesPlayer);
    EXPECT_EQ(h.engine.actorCount(), before);

    // A two-letter name, a name climbing out of its folder, and a valid name aimed at the missing
    // enemy 2; each asks for presence, and none may bring enemy 1 back or add an actor.
    for (const char* bad : {"\"ab\"", "\"..\\evil.md2\"", "\"x.md2\""}) {
        // "x.md2" is fine, but enemy 2 does not exist.
        const std::string enemy = std::string(bad) == "\"x.md2\"" ? "2" : "1";
        Play(h, "\"ENEMYSETPROPS\"," + enemy + ",#TRUE#,#FALSE#,#FALSE#," + bad + ",#TRUE#\r\n");
        EXPECT_FALSE(h.quest.level.enemies[0].present) << bad;
        EXPECT_EQ(h.engine.actorCount(), before) << bad;
    }

    // An empty model name brings the enemy back with its own model, at its start height and
    // heading.
    Play(h, "\"ENEMYSETPROPS\",1,#TRUE#,#TRUE#,#FALSE#,\"\",#TRUE#\r\n");
    const EnemyRecord& back = h.quest.level.enemies[0];
    ASSERT_TRUE(back.present);
    const auto& a = h.actor(back.actor);
    EXPECT_EQ(a.file, "3d/wolf.md2");  // its own model, at its start
    EXPECT_FLOAT_EQ(a.position.x, 3);
    EXPECT_FLOAT_EQ(a.position.y, 2);
    EXPECT_FLOAT_EQ(a.rotation.y, 30);
    EXPECT_TRUE(a.translucent);  // the command's render flag
    EXPECT_FLOAT_EQ(back.lastY, 2);
    EXPECT_TRUE(back.facesPlayer);

    // A false first flag on a present enemy removes it and deletes its actor.
    Play(h, "\"ENEMYSETPROPS\",1,#FALSE#,#FALSE#,#FALSE#,\"\",#FALSE#\r\n");
    EXPECT_FALSE(h.quest.level.enemies[0].present);
    EXPECT_EQ(h.engine.actor(back.actor), nullptr);
}

TEST(CutCommands, AddPlayerActorMakesTheHeroModelThatMinus9999Names) {
    CutsceneHarness h;
    h.character.classModel = "mag.md2";
    // ADDPLAYERACTOR places the hero's class model at 1,2,3 turned 10,20,30; -9999 then names that
    // model in ACTORPLAYANIM, starting at frame 40 and looping.
    h.load(Script("\"ADDPLAYERACTOR\",1,2,3,10,20,30\r\n\"ACTORPLAYANIM\",-9999,40,45,#TRUE#\r\n"));
    h.stepsToEnd();
    const auto& a = h.actor(h.cut.playerActor);
    EXPECT_EQ(a.file, "3d/mag.md2");
    EXPECT_EQ(h.engine.texture(a.texture)->file, "3d/mag.bmp");
    EXPECT_EQ(a.texture, h.cut.playerActorSkin);
    EXPECT_FLOAT_EQ(a.position.z, 3);
    EXPECT_FLOAT_EQ(a.rotation.x, 10);
    EXPECT_FLOAT_EQ(a.rotation.z, 30);
    EXPECT_EQ(a.mode, 0);
    EXPECT_EQ(a.animation.first(), 40);
    EXPECT_TRUE(a.animation.looping());
    Play(h, "\"ACTORDELETE\",-9999\r\n");  // the model outlives its cutscene until deleted
    EXPECT_EQ(h.engine.actor(h.cut.playerActor), nullptr);
}

TEST(CutCommands, SceneCommandsFeedTheEngineInItsArgumentOrder) {
    CutsceneHarness h;
    // The texture is loaded first so that SPRITEADD can refer to its handle.
    const int texture = h.engine.LoadTexture("3d/glow.bmp");
    // In the file, arguments come in an order other than the engine's, as the inline notes say:
    // ADDSPARKS gives .2 as blue and .3 as green, and SPRITEADD gives 8 as height and 9 as width.
    Play(h,
         "\"FLASH\",300,1,.5,.25\r\n"
         "\"ADDSPARKS\",1,2,3,12,.1,.2,.3,4,15\r\n"  // red, blue, green in the file
         "\"SPRITEADD\"," + std::to_string(texture) + ",5,6,7,8,9,#TRUE#\r\n"  // b, a in the file
         "\"LIGHTADD\",1,2,3,.1,.2,.3,150\r\n"                                // b, c, d, a
         "\"LIGHTSETPROPS\",1,.4,.5,.6,99\r\n"
         "\"SCENESETBG\",\"sky.bmp\",.1,.2,.3\r\n"  // red, blue, green
         "\"SCENESETFOG\",#TRUE#,.7,.8,.9,.02\r\n"
         "\"CAMPOSITION\",10,20,30,45,-10,70\r\n");
    ASSERT_TRUE(h.engine.flash());
    EXPECT_EQ(h.engine.flash()->milliseconds, 300);
    EXPECT_FLOAT_EQ(h.engine.flash()->colour.b, .25f);
    ASSERT_EQ(h.engine.sparks().size(), 1u);
    const auto& sparks = h.engine.sparks()[0];
    EXPECT_EQ(sparks.count, 12);
    EXPECT_FLOAT_EQ(sparks.spread, 4);
    EXPECT_FLOAT_EQ(sparks.colour.g, .3f);
    EXPECT_FLOAT_EQ(sparks.colour.b, .2f);
    EXPECT_FLOAT_EQ(sparks.life, 15);
    // The harness starts with no sprites or lights, so the first one made here is expected to get
    // handle 1.
    const auto* sprite = h.engine.sprite(1);
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->width, 9);
    EXPECT_FLOAT_EQ(sprite->height, 8);
    EXPECT_TRUE(sprite->alpha);
    const auto* light = h.engine.light(1);
    ASSERT_NE(light, nullptr);
    EXPECT_FLOAT_EQ(light->range, 99);
    EXPECT_FLOAT_EQ(light->colour.r, .4f);
    EXPECT_FLOAT_EQ(light->colour.b, .6f);
    EXPECT_EQ(h.engine.backgroundPicture(), "3d/sky.bmp");
    EXPECT_FLOAT_EQ(h.engine.backgroundColour().g, .3f);
    EXPECT_TRUE(h.engine.fog().on);
    EXPECT_FLOAT_EQ(h.engine.fog().density, .02f);
    EXPECT_FLOAT_EQ(h.engine.fog().colour.r, .7f);
    EXPECT_FLOAT_EQ(h.engine.camera().position.y, 20);
    EXPECT_FLOAT_EQ(h.engine.camera().heading, 45);
    EXPECT_FLOAT_EQ(h.engine.camera().pitch, -10);
    EXPECT_FLOAT_EQ(h.engine.fieldOfView(), 70);
    // CAMPOSITION's last argument sets the field of view to 70; the view range stays at its
    // constant.
    EXPECT_FLOAT_EQ(h.engine.viewRange(), CAMERA_VIEW_RANGE);
    EXPECT_FLOAT_EQ(h.level.playerZ, 30);  // the player stands where the camera was put

    // The picture from the earlier SCENESETBG is still expected, so this checks that an empty name
    // leaves it.
    Play(h, "\"SCENESETBG\",\"\",.9,.9,.9\r\n\"LIGHTDELETE\",1\r\n\"SPRITEDELETE\",1\r\n");
    EXPECT_EQ(h.engine.backgroundPicture(), "3d/sky.bmp");  // "" changes only the colour
    EXPECT_FLOAT_EQ(h.engine.backgroundColour().r, .9f);
    EXPECT_EQ(h.engine.lightCount(), 0);
    EXPECT_EQ(h.engine.spriteCount(), 0);
}

TEST(CutCommands, LookAtVisibilityAlphaAndLightPlacesReachTheScene) {
    CutsceneHarness h;
    const int actor = h.engine.AddActor(2, "3d/rat.md2", 0, 0, 0);
    const int sprite = h.engine.AddSprite(0, 0, 0, 0, 1, 1, true);
    const int light = h.engine.AddLight(1, 0, 0, 0, 50, 1, 1, 1, true);
    const std::string a = std::to_string(actor);
    Play(h, "\"ACTORLOOKAT\"," + a + ",0,0,-10\r\n\"ACTORSETVISIBLE\"," + a + ",#FALSE#,#TRUE#\r\n" +
                "\"SPRITESETALPHA\"," + std::to_string(sprite) + ",#FALSE#\r\n\"LIGHTSETPOS\"," +
                std::to_string(light) + ",1,2,3\r\n\"CAMPOSITION\",0,0,0,0,0,60\r\n\"CAMLOOKAT\",-10,0,0\r\n");
    EXPECT_FLOAT_EQ(h.actor(actor).rotation.y, 90);  // toward -z
    EXPECT_FALSE(h.actor(actor).visible);
    EXPECT_TRUE(h.actor(actor).ghost);
    EXPECT_FALSE(h.engine.sprite(sprite)->alpha);
    EXPECT_FLOAT_EQ(h.engine.light(light)->position.z, 3);
    EXPECT_FLOAT_EQ(h.engine.camera().heading, 180);  // toward -x
}

TEST(CutCommands, EveryCommandOfAScriptRunsWithoutHarmToAnEmptyLevel) {
    CutsceneHarness h;
    h.nodes.cutFolder = CUTSCENE_FIXTURES;
    // The fixture script is run as a quest node from CUTSCENE_FIXTURES; it has to end in under
    // 1000 frames, hand over to next.dlg at its end, and leave record 140 at 2.
    h.nodes.RunQuestNode("every-command.cut", 0, 0, 0, 0);
    EXPECT_LT(h.stepsToEnd(), 1000);
    EXPECT_FALSE(h.level.cutsceneActive);
    EXPECT_EQ(h.nodes.calls.back().node, "next.dlg");
    EXPECT_FLOAT_EQ(h.character.items[140].value, 2);
}

// The audio backend, counting how often the music stream was told to stop.
class CountingAudio : public FakeAudioBackend {
public:
    // Each stop is counted and then passed on to the base, so musicPlaying and music keep being
    // tracked.
    int stops = 0;
    void stopMusic() override {
        ++stops;
        FakeAudioBackend::stopMusic();
    }
};

TEST(CutCommands, MusicStartsWithoutStoppingAndStopsOnlyWhenNamed) {
    CutsceneHarness h;
    CountingAudio audio;
    SoundService sound(audio, [](const std::string&) {});
    // A player of its own, built on the counting audio; the node runner is pointed at it so the
    // script runs there.
    CutscenePlayer player(CutsceneContext{h.cut, h.quest, h.level, h.character, h.settings, h.engine, sound,
                                          h.clock, h.nodes});
    h.nodes.player = &player;
    // Frames are run on this player directly until the cutscene stops.
    auto play = [&](const std::string& commands) {
        h.load(Script(commands));
        while (h.level.cutsceneActive) player.RunCutsceneFrame();
    };

    // The second PLAYMUSIC replaces the first without a stop call, so stops stays 0.
    play("\"PLAYMUSIC\",\"a.mp3\"\r\n\"PLAYMUSIC\",\"b.mp3\"\r\n");
    EXPECT_EQ(audio.music, "snd/b.mp3");
    EXPECT_TRUE(audio.musicPlaying);
    EXPECT_EQ(audio.stops, 0);
    EXPECT_EQ(h.character.currentMusic, "b.mp3");

    play("\"STOPMUSIC\",\"a.mp3\"\r\n");  // not what plays: it goes on, but is no longer kept going
    EXPECT_TRUE(audio.musicPlaying);
    EXPECT_EQ(sound.musicPath, "");
    EXPECT_EQ(h.character.currentMusic, "");

    // Stopping the tune by the name that is playing ends it.
    play("\"PLAYMUSIC\",\"c.mp3\"\r\n\"STOPMUSIC\",\"c.mp3\"\r\n");
    EXPECT_FALSE(audio.musicPlaying);

    h.settings.options[OPT_GAME_MUSIC] = false;
    audio.music.clear();
    h.clock.now = 5000;
    // With game music off nothing is played, yet the path and currentMusic are still recorded, and
    // quest.lastTick takes the clock's 5000.
    play("\"PLAYMUSIC\",\"d.mp3\"\r\n");
    EXPECT_EQ(audio.music, "");  // game music off: nothing plays
    EXPECT_EQ(sound.musicPath, "snd/d.mp3");
    EXPECT_EQ(h.character.currentMusic, "d.mp3");
    EXPECT_EQ(h.quest.lastTick, 5000);
}

TEST(CutCommands, LoadFileHandsOverAndGivesControlBack) {
    CutsceneHarness h;
    // LOADFILE of a dialogue ends the cutscene, so the SETVAR after it is never reached.
    h.load(Script("\"LOADFILE\",\"talk.dlg\",1,2,3,90\r\n\"SETVAR\",140,1\r\n"));
    EXPECT_FALSE(h.engine.KeyboardEnabled());
    h.step();
    // calls[0] is the script itself; calls[1] is the hand-over, with 90 as its heading.
    ASSERT_EQ(h.nodes.calls.size(), 2u);
    EXPECT_EQ(h.nodes.calls[1].node, "talk.dlg");
    EXPECT_FLOAT_EQ(h.nodes.calls[1].heading, 90);
    EXPECT_FALSE(h.level.cutsceneActive);
    EXPECT_FALSE(h.level.actionsDisabled);
    EXPECT_TRUE(h.engine.KeyboardEnabled());
    EXPECT_TRUE(h.engine.mouseEnabled());
    h.step();
    EXPECT_FLOAT_EQ(h.character.items[140].value, 0);  // the rest of the script never runs
}

TEST(CutCommands, LoadFileOfACutScriptStartsItAtItsFirstCommand) {
    CutsceneHarness h;
    // Run as a second cutscene: its first SETVAR runs in the same frame as the LOADFILE, and its
    // WAIT of 4 keeps it going for the frames stepsToEnd counts.
    h.write("second.cut", Script("\"SETVAR\",141,1\r\n\"WAIT\",4\r\n\"SETVAR\",142,1\r\n", true));
    // The SETVAR 143 after the hand-over never runs.
    h.load(Script("\"SETVAR\",140,1\r\n\"LOADFILE\",\"second.cut\",0,0,0,0\r\n\"SETVAR\",143,1\r\n"));
    h.step();
    EXPECT_TRUE(h.level.cutsceneActive);
    EXPECT_TRUE(h.cut.caption.letterbox);
    EXPECT_FALSE(h.engine.KeyboardEnabled());
    EXPECT_FLOAT_EQ(h.character.items[141].value, 1);  // its first command, in the same frame
    EXPECT_EQ(h.stepsToEnd(), 5);
    EXPECT_FLOAT_EQ(h.character.items[142].value, 1);
    EXPECT_FLOAT_EQ(h.character.items[143].value, 0);
}

// Scripts that hand over to each other with no WAIT between must not keep the frame: each
// frame ends after a bounded number of hand-overs, and the frames keep coming.
TEST(CutCommands, ScriptsHandingOverInACycleGiveEachFrameBack) {
    CutsceneHarness h;
    // a.cut and b.cut load each other with no WAIT, so without a per-frame limit a single frame
    // would never end.
    h.write("b.cut", Script("\"SETVAR\",141,1\r\n\"LOADFILE\",\"a.cut\",0,0,0,0\r\n", true));
    h.load(Script("\"LOADFILE\",\"b.cut\",0,0,0,0\r\n", true), "a.cut");
    h.step();
    const std::size_t afterOneFrame = h.nodes.calls.size();
    EXPECT_GT(afterOneFrame, 2u);
    EXPECT_LT(afterOneFrame, 20u);
    h.step();
    EXPECT_GT(h.nodes.calls.size(), afterOneFrame) << "the cycle goes on in the next frame";
    EXPECT_TRUE(h.level.cutsceneActive);

    // A script that loads itself has to be bounded per frame too.
    h.load(Script("\"LOADFILE\",\"self.cut\",0,0,0,0\r\n", true), "self.cut");
    const std::size_t before = h.nodes.calls.size();
    h.step();
    EXPECT_LT(h.nodes.calls.size() - before, 20u);
}

// Each script may add only so many, but scripts handing over to each other would add them
// again and again: the scene as a whole takes a bounded number from scripts.
TEST(CutCommands, ScriptsInACycleAddOnlySoManyLightsToAScene) {
    CutsceneHarness h;
    h.write("b.cut", Script("\"LIGHTADD\",1,2,3,1,1,1,100\r\n\"LOADFILE\",\"a.cut\",0,0,0,0\r\n", true));
    h.load(Script("\"LIGHTADD\",1,2,3,1,1,1,100\r\n\"LOADFILE\",\"b.cut\",0,0,0,0\r\n", true), "a.cut");
    const int before = h.engine.lightCount();
    // The per-frame limit does not bound the total, so over these frames the cycling scripts are
    // expected to hit the scene-wide cap, and the count stays exactly there.
    for (int frame = 0; frame < limits::kSceneMadeByScripts / 8 + 10; ++frame) h.step();
    EXPECT_EQ(h.engine.lightCount() - before, limits::kSceneMadeByScripts);
    EXPECT_TRUE(h.level.cutsceneActive) << "the scripts still run; only what they add is refused";
}

TEST(CutCommands, FileNamesThatClimbOutOfTheirFolderAreSkipped) {
    CutsceneHarness h;
    // Each bad name is skipped without ending the script: the PLAYSOUND after them still loads
    // bell.wav under snd/.
    Play(h,
         "\"LOADFILE\",\"..\\x.lvl\",0,0,0,0\r\n\"PLAYMUSIC\",\"/etc/m.mp3\"\r\n\"SCENESETBG\",\"..\\a.bmp\",1,1,1\r\n"
         "\"PLAYSOUND\",\"bell.wav\"\r\n");
    EXPECT_EQ(h.nodes.calls.size(), 1u);  // only the script itself
    EXPECT_EQ(h.audio.music, "");
    EXPECT_EQ(h.engine.backgroundPicture(), "");
    EXPECT_EQ(h.audio.loaded[0], "snd/bell.wav");
}

}  // namespace
}  // namespace tv::testing
