/*
 * Drives SoundService over FakeAudioBackend, which records each load, volume, started slot and
 * wait. The fixture fills slots 0–13 with a placeholder and puts footstep sounds in slots 15 and
 * 14. The tests check how PlaySound picks among slots 0–13 with a cursor and a bounded wait, and
 * how a missing file is reported. They also check music. With SharedMusicStream, several players
 * share one backend's music, and each answers and stops only for the music it started itself.
 */
#include <gtest/gtest.h>

#include "engine/SharedMusicStream.h"
#include "engine/SoundService.h"
#include "support/FakeAudioBackend.h"

namespace tv {
namespace {

class Sounds : public ::testing::Test {
protected:
    // Every message SoundService reports lands in reports, so tests can check both the count and
    // the exact text.
    Sounds() : sound(audio, [this](const std::string& m) { reports.push_back(m); }) {
        sound.SetSoundFolder("/game/snd");
        sound.InitSoundSlots(15, "a.wav");
        sound.LoadSoundSlot(15, "w1.wav");
        sound.LoadSoundSlot(14, "w2.wav");
    }
    FakeAudioBackend audio;
    std::vector<std::string> reports;
    // Declared after audio and reports, so both exist before this constructor receives them.
    SoundService sound;
};

TEST_F(Sounds, SlotsStartWithANearlySilentPlaceholderAndFootsteps) {
    for (int slot = 0; slot <= 13; ++slot) {
        EXPECT_EQ(audio.loaded[slot], "/game/snd/a.wav");
        EXPECT_EQ(audio.volume[slot], -6000);
        EXPECT_TRUE(sound.slotLoaded(slot));
    }
    EXPECT_EQ(audio.loaded[15], "/game/snd/w1.wav");
    EXPECT_EQ(audio.loaded[14], "/game/snd/w2.wav");
    EXPECT_TRUE(reports.empty());
}

TEST_F(Sounds, FifteenthEffectWaitsAtMostAFrameAndFootstepSlotsAreNeverTaken) {
    audio.effectLength = 10;  // effects end within a frame
    for (int i = 0; i < 14; ++i) sound.PlaySound("hit.wav");
    ASSERT_EQ(audio.started.size(), 14u);
    for (int i = 0; i < 14; ++i) EXPECT_EQ(audio.started[i], i);
    EXPECT_EQ(audio.waits, 0);

    sound.PlaySound("hit.wav");  // all 14 busy: waits until slot 0's effect ends
    // All 14 slots were busy, so the 15th play waited exactly the remaining length of slot 0's
    // effect, 10, and then reused slot 0.
    EXPECT_EQ(audio.waits, 10);
    EXPECT_EQ(audio.started.back(), 0);

    audio.effectLength = 100000;  // effects that outlast any wait
    for (int i = 0; i < 14; ++i) sound.PlaySound("long.wav");
    const int waitsBefore = audio.waits;
    sound.PlaySound("hit.wav");  // gives up after about a frame and takes the cursor's slot
    // However long the effects run, the wait stays within 17, and the effect then replaces
    // whatever sound the cursor's slot held.
    EXPECT_LE(audio.waits - waitsBefore, 17);
    EXPECT_EQ(audio.loaded[sound.slotCursor()], "/game/snd/hit.wav");
    // Even under pressure, the footstep slots 14 and 15 keep their own sounds.
    EXPECT_EQ(audio.loaded[14], "/game/snd/w2.wav");
    EXPECT_EQ(audio.loaded[15], "/game/snd/w1.wav");

    sound.PlaySoundSlot(15);
    EXPECT_EQ(audio.started.back(), 15);
}

TEST_F(Sounds, CursorStaysOnTheSlotJustUsed) {
    audio.effectLength = 0;  // effects end at once: the same slot serves again
    sound.PlaySound("a1.wav");
    sound.PlaySound("a2.wav");
    // Slot 0's effect had already ended at the second play, and the cursor does not advance after
    // a use, so slot 0 served both plays.
    EXPECT_EQ(audio.started, (std::vector<int>{0, 0}));
    audio.effectLength = 5;
    sound.PlaySound("a3.wav");
    sound.PlaySound("a4.wav");  // slot 0 still plays: moves on to slot 1
    EXPECT_EQ(audio.started.back(), 1);
    // The cursor now rests on slot 1, the slot just used.
    EXPECT_EQ(sound.slotCursor(), 1);
}

TEST_F(Sounds, MissingFileIsReportedAndTheSlotKeepsItsSound) {
    // The fake refuses to load this path. The report names the full path built from the sound
    // folder, and slot 0 keeps the placeholder it had.
    audio.missingFiles.insert("/game/snd/gone.wav");
    sound.PlaySound("gone.wav");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "Cant find:/game/snd/gone.wav");
    EXPECT_EQ(audio.loaded[0], "/game/snd/a.wav");
}

TEST_F(Sounds, MusicFollowsMusicPath) {
    EXPECT_FALSE(sound.IsMusicPlaying());
    sound.PlayMusic();  // no music chosen: nothing starts
    EXPECT_FALSE(audio.musicPlaying);
    // musicPath is read by PlayMusic itself: an empty path starts nothing, and a set one is handed
    // to the backend.
    sound.musicPath = "/game/snd/lvl1.mp3";
    sound.PlayMusic();
    EXPECT_TRUE(sound.IsMusicPlaying());
    EXPECT_EQ(audio.music, "/game/snd/lvl1.mp3");
    EXPECT_FALSE(audio.musicLoops);  // the level tick restarts a piece that has ended
    sound.StopMusic();
    EXPECT_FALSE(sound.IsMusicPlaying());
}

// Two players over one FakeAudioBackend: the game's SoundService and the title player.
// audio.musicPlaying shows the real stream, while each player's isMusicPlaying answers only for
// music it started.
TEST(SharedMusic, TheGameMusicAndTheTitleMusicStopAndAnswerOnlyForThemselves) {
    FakeAudioBackend audio;
    SharedMusicStream stream(audio);
    SoundService game(stream.addPlayer(), [](const std::string&) {});
    AudioBackend& title = stream.addPlayer();

    title.playMusic("/game/snd/rc.mp3", false, -600);
    EXPECT_FALSE(game.IsMusicPlaying()) << "the title music is not the game's";
    // The game never started this music, so its StopMusic must leave the title music running.
    game.StopMusic();
    EXPECT_TRUE(audio.musicPlaying) << "stopping the game's music leaves the title music playing";
    EXPECT_TRUE(title.isMusicPlaying());

    game.musicPath = "/game/snd/lvl1.mp3";
    // Starting the game's music takes over the stream, so the title player no longer reports music
    // of its own.
    game.PlayMusic();
    EXPECT_TRUE(game.IsMusicPlaying());
    EXPECT_FALSE(title.isMusicPlaying());
    title.stopMusic();
    EXPECT_TRUE(game.IsMusicPlaying()) << "stopping the title music leaves the game's playing";
    game.StopMusic();
    // Only the stop from the player that owns the current music actually stops the backend.
    EXPECT_FALSE(audio.musicPlaying);
}

}  // namespace
}  // namespace tv
