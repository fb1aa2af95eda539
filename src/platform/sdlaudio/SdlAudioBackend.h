#pragma once
#include <array>
#include <string>

#include "platform/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;  // NOLINT(bugprone-reserved-identifier): SDL_mixer's own name

namespace tv {

// Sound effects and music on SDL2_mixer: one mixer channel per effect slot, music
// streamed. Without a usable audio device it falls back to SDL's silent dummy driver,
// so the game never fails to start for lack of sound.
class SdlAudioBackend : public AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // False when not even the dummy driver could be opened; every call then does nothing.
    bool isOpen() const { return open_; }
    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy" ...).
    std::string driverName() const;

    bool loadEffect(int channel, const std::string& path) override;
    void setEffectVolume(int channel, int hundredthsDb) override;
    void playEffect(int channel) override;
    bool isEffectPlaying(int channel) override;

    bool playMusic(const std::string& path, bool loop, int hundredthsDb) override;
    void stopMusic() override;
    bool isMusicPlaying() override;

    void waitBriefly() override;

private:
    bool tryOpen();

    bool open_ = false;
    std::array<Mix_Chunk*, kChannels> chunks_{};
    std::array<int, kChannels> volumes_{};
    Mix_Music* music_ = nullptr;
};

// Hundredths of a decibel (0 full, -10000 silent) to SDL_mixer's 0..128 scale.
int MixerVolume(int hundredthsDb);

}  // namespace tv
