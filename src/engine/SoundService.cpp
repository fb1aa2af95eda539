#include "engine/SoundService.h"

#include "common/Paths.h"

namespace tv {

namespace {
// Everything runs on the one thread of the frame loop, so a full pool is waited for at
// most about one frame (waits of a millisecond or so each); the effect then takes the
// cursor's slot, cutting off the effect that played there.
constexpr int kMaxWaits = 16;
}  // namespace

SoundService::SoundService(AudioBackend& backend, Report report) : backend_(backend), report_(std::move(report)) {}

void SoundService::SetSoundFolder(const std::string& folder) {
    folder_ = folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

void SoundService::InitSoundSlots(int last, const std::string& file) {
    for (int slot = 0; slot <= last && slot < kSlots; ++slot) {
        LoadSoundSlot(slot, file);
        backend_.setEffectVolume(slot, kPlaceholderVolume);
    }
}

void SoundService::LoadSoundSlot(int slot, const std::string& file) {
    if (slot < 0 || slot >= kSlots) return;
    std::string path = ResolvePath(JoinPath(folder_, file));
    if (!backend_.loadEffect(slot, path)) {
        report_("Cant find:" + path);
        return;
    }
    backend_.setEffectVolume(slot, 0);
    loaded_[slot] = true;
}

void SoundService::PlaySound(const std::string& file) {
    int waits = 0;
    while (backend_.isEffectPlaying(cursor_)) {
        cursor_ = cursor_ == kPoolLast ? 0 : cursor_ + 1;
        if (cursor_ == 0) {
            // Every slot of the pool was busy: give the effects a moment to finish.
            if (++waits > kMaxWaits) break;
            backend_.waitBriefly();
        }
    }
    LoadSoundSlot(cursor_, file);
    if (loaded_[cursor_]) backend_.playEffect(cursor_);
}

void SoundService::PlaySoundSlot(int slot) {
    if (slot >= 0 && slot < kSlots && loaded_[slot]) backend_.playEffect(slot);
}

void SoundService::PlayMusic() {
    if (musicPath.empty()) return;
    backend_.playMusic(ResolvePath(musicPath), false, 0);
}

void SoundService::StopMusic() { backend_.stopMusic(); }

bool SoundService::IsMusicPlaying() { return !musicPath.empty() && backend_.isMusicPlaying(); }

}  // namespace tv
