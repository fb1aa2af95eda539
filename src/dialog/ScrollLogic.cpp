/*
 * Drives one scroll. loadf reads the file, applies its variable changes, and then either waits on
 * a video or starts scrolling. When the video ends, videoEnded starts the scroll, or leaves at
 * once if there is no text. tick moves the text up and retries ended music once. continueClicked
 * stops everything and returns the exit built from the file's questEnd and next.
 */
#include "dialog/ScrollLogic.h"

#include <algorithm>

#include "character/Equipment.h"
#include "common/Paths.h"
#include "engine/SoundService.h"

namespace tv {

void ScrollLogic::loadf(const std::string& path) {
    // The file is read first, so a DataError thrown here leaves the character and the sound
    // untouched.
    file_ = ReadScrollFile(path);
    ctx_.character.currentMusic.clear();
    ctx_.sound.musicPath.clear();
    musicRetried_ = false;
    text_ = WithCharacterName(file_.text, ctx_.character.characterName);
    AddToRecords(ctx_.character.items, file_.changes);
    RecalcEquipmentStats(ctx_.character);
    if (!file_.video.empty()) {
        videoPath_ = JoinPath(ctx_.settings.folders.videoFolder, file_.video);
        videoPlaying_ = true;
        return;
    }
    startScroll();
}

void ScrollLogic::startScroll() {
    scrolling_ = true;
    SoundService& sound = ctx_.sound;
    if (!file_.music.empty() && storyMusic()) {
        sound.StopMusic();
        sound.musicPath = JoinPath(ctx_.settings.folders.soundFolder, file_.music);
        sound.PlayMusic();
    } else {
        sound.musicPath.clear();
    }
}

std::optional<ScrollExit> ScrollLogic::videoEnded() {
    if (!videoPlaying_) return std::nullopt;
    videoPlaying_ = false;
    videoPath_.clear();
    if (file_.text.empty()) return exit();
    startScroll();
    return std::nullopt;
}

void ScrollLogic::tick() {
    if (!scrolling_) return;
    if (top_ > restingTop()) --top_;
    keepMusicGoing();
}

int ScrollLogic::restingTop() const {
    const int height = textHeight_ > 0 ? textHeight_ : layout_.height;
    // With the defaults and an unmeasured height of 773: min(12, 386 - 12 - 773) = -399, so the
    // text rises from 388 to -399. A 100-pixel text gives min(12, 274) = 12.
    return std::min(layout_.margin, layout_.frameHeight - layout_.margin - height);
}

void ScrollLogic::keepMusicGoing() {
    SoundService& sound = ctx_.sound;
    if (sound.musicPath.empty()) return;
    if (sound.IsMusicPlaying()) {
        // Music found playing again clears the retry flag, so a later end can be retried once
        // more.
        musicRetried_ = false;
    } else if (!storyMusic() || musicRetried_) {
        sound.musicPath.clear();  // given up
    } else {
        // Ended music starts again from the beginning, once; music that will not play is dropped.
        musicRetried_ = true;
        sound.StopMusic();
        sound.PlayMusic();
    }
}

ScrollExit ScrollLogic::continueClicked() {
    ctx_.sound.PlaySound("click.wav");
    ctx_.sound.StopMusic();
    ctx_.sound.musicPath.clear();
    videoPlaying_ = false;
    scrolling_ = false;
    return exit();
}

}  // namespace tv
