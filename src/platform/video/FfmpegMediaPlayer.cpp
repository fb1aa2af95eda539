#include "platform/video/FfmpegMediaPlayer.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>

#include "common/RegularFile.h"
#include "platform/AudioBackend.h"

namespace tv {

bool isMusicFile(const std::string& path) {
    auto dot = path.find_last_of('.');
    if (dot == std::string::npos) return false;
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == "mp3" || ext == "ogg" || ext == "wav" || ext == "mid" || ext == "midi" || ext == "flac";
}

FfmpegMediaPlayer::~FfmpegMediaPlayer() { stop(); }

void FfmpegMediaPlayer::setVolume(int hundredthsDb) {
    volume_ = std::clamp(hundredthsDb, -10000, 0);
    // A new volume reaches music that already plays by restarting nothing: the backend
    // takes the volume when the music starts, as the title and video screens set it first.
}

void FfmpegMediaPlayer::open(const std::string& path) {
    stop();
    path_ = path;
    error_.clear();
    ended_ = false;
}

void FfmpegMediaPlayer::play() {
    stop();
    ended_ = false;
    error_.clear();
    if (path_.empty()) return;
    if (isMusicFile(path_)) {
        if (!audio_ || !audio_->playMusic(path_, false, volume_)) {
            error_ = "cannot play the music " + path_;
            std::fprintf(stderr, "thornvale: %s\n", error_.c_str());
            return;
        }
        music_.owner = this;
        playing_ = true;
        return;
    }
    // The decoder would wait for ever on a FIFO: only regular files are played.
    if (std::string problem = RegularFileProblem(path_, UINT64_MAX); !problem.empty()) {
        error_ = "cannot play the video " + path_ + ": " + problem;
        std::fprintf(stderr, "thornvale: %s\n", error_.c_str());
        return;
    }
    if (!decoder_.open(path_, error_)) {
        std::fprintf(stderr, "thornvale: %s\n", error_.c_str());
        return;
    }
    playing_ = true;
    started_ = false;
    firstAt_ = -1;
    havePending_ = false;
    // The first picture shows at once.
    double at = 0;
    if (decoder_.next(pending_, at)) {
        firstAt_ = at;
        pendingAt_ = 0;
        havePending_ = true;
    }
}

void FfmpegMediaPlayer::stop() {
    if (isMusicFile(path_)) {
        if (ownsMusic() && audio_) {
            audio_->stopMusic();
            music_.owner = nullptr;
        }
    } else {
        decoder_.close();
        havePending_ = false;
    }
    playing_ = false;
}

bool FfmpegMediaPlayer::isPlaying() {
    if (!playing_) return false;
    if (isMusicFile(path_)) {
        if (!ownsMusic() || !audio_ || !audio_->isMusicPlaying()) {
            // Ended by itself, or another player took the stream.
            if (ownsMusic()) ended_ = true;
            playing_ = false;
        }
    }
    return playing_;
}

bool FfmpegMediaPlayer::ended() {
    isPlaying();
    return ended_;
}

void FfmpegMediaPlayer::update(std::uint32_t nowMs) {
    if (!playing_ || isMusicFile(path_)) return;
    if (!started_) {
        started_ = true;
        startMs_ = nowMs;
    }
    double elapsed = static_cast<double>(nowMs - startMs_) / 1000.0;
    // Show the newest picture that is due; skip the ones a slow frame left behind.
    while (havePending_ && pendingAt_ <= elapsed) {
        std::swap(shown_, pending_);
        shown_.serial = ++serial_;
        lastAt_ = pendingAt_;
        double at = 0;
        if (decoder_.next(pending_, at)) {
            pendingAt_ = std::max(0.0, at - firstAt_);
        } else {
            havePending_ = false;
        }
    }
    // The last picture stays on screen for one frame's time, then the video has ended.
    if (!havePending_ && elapsed >= lastAt_ + 1.0 / std::max(1.0, decoder_.frameRate())) {
        decoder_.close();
        playing_ = false;
        ended_ = true;
    }
}

}  // namespace tv
