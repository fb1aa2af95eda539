#pragma once
#include <array>
#include <functional>
#include <string>

#include "platform/AudioBackend.h"

namespace tv {

// Sound effects in a pool of slots, and the one background music stream.
// Slots 0 to 13 rotate for PlaySound; slot 14 holds "w2.wav" and 15 "w1.wav", the
// footsteps. A sound that cannot be loaded is reported through `report` ("Cant find:"
// followed by the path) and its slot keeps what it held.
class SoundService {
public:
    static constexpr int kSlots = 16;
    static constexpr int kPoolLast = 13;
    static constexpr int kFootstepSlot2 = 14;
    static constexpr int kFootstepSlot1 = 15;
    static constexpr int kPlaceholderVolume = -6000;  // hundredths of a decibel

    using Report = std::function<void(const std::string&)>;

    SoundService(AudioBackend& backend, Report report);

    // Effects are looked up in `folder` from now on.
    void SetSoundFolder(const std::string& folder);
    // Fills slots 0 to `last` with `file` at a nearly silent volume.
    void InitSoundSlots(int last, const std::string& file);
    void LoadSoundSlot(int slot, const std::string& file);
    // Plays an effect once in the next free pool slot. While all 14 are playing it waits
    // at most about one frame, then takes the slot under the cursor.
    void PlaySound(const std::string& file);
    void PlaySoundSlot(int slot);

    // The game's music (levels, dialogs, cutscenes): callers set `musicPath` (the full
    // path) before PlayMusic, and call StopMusic before changing it; the piece's file name,
    // `currentMusic`, belongs to the character record, which saves carry. It is independent of the title and video music: StopMusic stops
    // only this music and IsMusicPlaying answers for it alone.
    std::string musicPath;
    void PlayMusic();
    void StopMusic();
    bool IsMusicPlaying();

    int slotCursor() const { return cursor_; }
    bool slotLoaded(int slot) const { return slot >= 0 && slot < kSlots && loaded_[slot]; }

private:
    AudioBackend& backend_;
    Report report_;
    std::string folder_;
    std::array<bool, kSlots> loaded_{};
    int cursor_ = 0;
};

}  // namespace tv
