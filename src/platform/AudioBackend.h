#pragma once
#include <string>

namespace tv {

// What the sound service needs of an audio library: 16 effect channels (one per slot)
// and one music stream. Paths are full, already resolved file paths.
class AudioBackend {
public:
    static constexpr int kChannels = 16;

    virtual ~AudioBackend() = default;

    // Loads a wave file into the channel's sound, replacing what it held.
    // Returns false (and keeps the previous sound) when the file cannot be loaded.
    virtual bool loadEffect(int channel, const std::string& path) = 0;
    // Volume in hundredths of a decibel (0 full, -10000 silent).
    virtual void setEffectVolume(int channel, int hundredthsDb) = 0;
    virtual void playEffect(int channel) = 0;
    virtual bool isEffectPlaying(int channel) = 0;

    // One music stream (MP3 or OGG). Returns false when the file cannot be played.
    virtual bool playMusic(const std::string& path, bool loop, int hundredthsDb) = 0;
    virtual void stopMusic() = 0;
    virtual bool isMusicPlaying() = 0;

    // Lets a waiting caller give the audio thread time (a real backend sleeps briefly).
    virtual void waitBriefly() = 0;
};

}  // namespace tv
