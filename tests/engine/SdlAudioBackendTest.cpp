/*
 * Writes a one-second stereo wave file to a temporary folder, then checks that the SDL audio
 * backend opens, loads an effect into slot 3 and plays it. A later failed load into slot 3 must
 * leave the playing effect alone, and a missing music file must be refused. A second test pins
 * MixerVolume's mapping from hundredths of a decibel to mixer volumes between 0 and 128.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/sdlaudio/SdlAudioBackend.h"

namespace tv {
namespace {

// A 22050 Hz 16-bit stereo wave file of `samples` frames of a quiet tone.
void WriteWave(const std::string& path, std::uint32_t samples) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // Each frame holds two 16-bit samples, so 4 bytes: 22050 frames give 88200 data bytes. The
    // RIFF size adds 36 for "WAVE", the 24-byte fmt chunk and the data chunk's 8-byte header.
    std::uint32_t bytes = samples * 4;
    out.write("RIFF", 4); u32(36 + bytes); out.write("WAVEfmt ", 8);
    // fmt chunk: 16 bytes long, PCM format 1, 2 channels, 22050 Hz, 88200 bytes a second (22050 ×
    // 4), 4 bytes a frame, 16 bits a sample.
    u32(16); u16(1); u16(2); u32(22050); u32(88200); u16(4); u16(16);
    out.write("data", 4); u32(bytes);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // A sawtooth from 0 to 1960 repeating every 50 frames, well inside the int16 range,
        // written identically to both channels.
        std::int16_t v = static_cast<std::int16_t>((i % 50) * 40);
        out.write(reinterpret_cast<const char*>(&v), 2);
        out.write(reinterpret_cast<const char*>(&v), 2);
    }
}

TEST(SdlAudioBackend, RunsOnTheDummyDriverAndKeepsASoundThatFailsToLoad) {
    auto dir = std::filesystem::temp_directory_path() / "tv_sdl_audio_test";
    std::filesystem::create_directories(dir);
    std::string wave = (dir / "tone.wav").string();
    WriteWave(wave, 22050);  // one second

    SdlAudioBackend audio;
    ASSERT_TRUE(audio.isOpen());
    ASSERT_TRUE(audio.loadEffect(3, wave));
    audio.playEffect(3);
    EXPECT_TRUE(audio.isEffectPlaying(3));
    EXPECT_FALSE(audio.isEffectPlaying(4));
    EXPECT_FALSE(audio.loadEffect(3, (dir / "missing.wav").string()));
    EXPECT_TRUE(audio.isEffectPlaying(3));  // the old sound goes on
    EXPECT_FALSE(audio.playMusic((dir / "missing.mp3").string(), false, 0));
    EXPECT_FALSE(audio.isMusicPlaying());
    std::filesystem::remove_all(dir);
}

TEST(SdlAudioBackend, VolumeInHundredthsOfADecibel) {
    EXPECT_EQ(MixerVolume(0), 128);
    EXPECT_EQ(MixerVolume(-10000), 0);
    // 0 dB is the full 128, and -600 lands on 64, half of it.
    EXPECT_EQ(MixerVolume(-600), 64);   // -6 dB is about half
    EXPECT_EQ(MixerVolume(-6000), 0);   // the placeholder volume is practically silent
}

}  // namespace
}  // namespace tv
