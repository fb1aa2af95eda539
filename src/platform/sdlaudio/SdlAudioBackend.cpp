/*
 * Opens SDL audio and the mixer, falling back to SDL's dummy driver when no real device opens. It
 * then keeps one loaded chunk and one stored volume per effect channel, plus at most one streamed
 * music track. Every public call first checks that the mixer opened and, for effects, that the
 * channel is in range.
 */
#include "platform/sdlaudio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "common/RegularFile.h"

namespace tv {

namespace {
constexpr int kFrequency = 22050;
constexpr int kChunkSize = 1024;
constexpr std::uint64_t kMaxEffectFileBytes = 16u << 20;
}  // namespace

int MixerVolume(int hundredthsDb) {
    if (hundredthsDb >= 0) return MIX_MAX_VOLUME;
    if (hundredthsDb <= -10000) return 0;
    double gain = std::pow(10.0, hundredthsDb / 2000.0);
    return static_cast<int>(std::lround(gain * MIX_MAX_VOLUME));
}

SdlAudioBackend::SdlAudioBackend() {
    // Slots start at full volume, so an effect loaded before any setEffectVolume() call plays at
    // full.
    volumes_.fill(MIX_MAX_VOLUME);
    if (tryOpen()) return;
    // No sound card (or no sound server): run silent on the dummy driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!tryOpen()) std::fprintf(stderr, "thornvale: no audio: %s\n", Mix_GetError());
}

bool SdlAudioBackend::tryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkSize) != 0) return false;
    Mix_AllocateChannels(kChannels);
    open_ = true;
    return true;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (Mix_Chunk*& chunk : chunks_) {
        if (chunk) Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
    if (music_) Mix_FreeMusic(music_);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioBackend::driverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

bool SdlAudioBackend::loadEffect(int channel, const std::string& path) {
    if (!open_ || channel < 0 || channel >= kChannels) return false;
    // The mixer decodes a whole effect into memory, and would wait for ever on a FIFO.
    if (!RegularFileProblem(path, kMaxEffectFileBytes).empty()) return false;
    // The new chunk is loaded before the old one is freed, so a failed load keeps the slot's
    // current effect.
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return false;
    if (chunks_[channel]) {
        Mix_HaltChannel(channel);
        Mix_FreeChunk(chunks_[channel]);
    }
    chunks_[channel] = chunk;
    Mix_VolumeChunk(chunk, volumes_[channel]);
    return true;
}

void SdlAudioBackend::setEffectVolume(int channel, int hundredthsDb) {
    if (!open_ || channel < 0 || channel >= kChannels) return;
    volumes_[channel] = MixerVolume(hundredthsDb);
    if (chunks_[channel]) Mix_VolumeChunk(chunks_[channel], volumes_[channel]);
}

void SdlAudioBackend::playEffect(int channel) {
    if (!open_ || channel < 0 || channel >= kChannels || !chunks_[channel]) return;
    // Playing on the slot's own channel cuts off whatever that channel was playing. 0 extra loops
    // means the effect plays once.
    Mix_PlayChannel(channel, chunks_[channel], 0);
}

bool SdlAudioBackend::isEffectPlaying(int channel) {
    return open_ && channel >= 0 && channel < kChannels && Mix_Playing(channel) != 0;
}

bool SdlAudioBackend::playMusic(const std::string& path, bool loop, int hundredthsDb) {
    if (!open_) return false;
    // Music is stopped first, so a load that fails leaves no music playing.
    stopMusic();
    if (!RegularFileProblem(path, UINT64_MAX).empty()) return false;  // music is streamed: any size
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) return false;
    Mix_VolumeMusic(MixerVolume(hundredthsDb));
    return Mix_PlayMusic(music_, loop ? -1 : 1) == 0;
}

void SdlAudioBackend::stopMusic() {
    if (!open_) return;
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
}

bool SdlAudioBackend::isMusicPlaying() { return open_ && Mix_PlayingMusic() != 0; }

void SdlAudioBackend::waitBriefly() { SDL_Delay(1); }

}  // namespace tv
