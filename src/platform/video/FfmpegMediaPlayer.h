#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/video/MediaPlayer.h"
#include "platform/video/VideoDecoder.h"

namespace tv {

class AudioBackend;

// The players of one program share the audio library's one music stream; the one that
// started the music last owns it, and only the owner's stop silences it.
struct MusicStreamOwnership {
    const void* owner = nullptr;
};

// The media player on FFmpeg (video) and the audio backend's music stream (music).
class FfmpegMediaPlayer : public MediaPlayer {
public:
    FfmpegMediaPlayer(AudioBackend* audio, MusicStreamOwnership& music) : audio_(audio), music_(music) {}
    ~FfmpegMediaPlayer() override;

    void setVolume(int hundredthsDb) override;
    int volume() const override { return volume_; }
    void open(const std::string& path) override;
    const std::string& file() const override { return path_; }
    void play() override;
    void stop() override;
    bool isPlaying() override;
    bool ended() override;
    const std::string& error() const override { return error_; }
    void update(std::uint32_t nowMs) override;
    const VideoFrame* frame() const override { return shown_.serial ? &shown_ : nullptr; }

private:
    bool ownsMusic() const { return music_.owner == this; }

    AudioBackend* audio_;
    MusicStreamOwnership& music_;
    std::string path_;
    std::string error_;
    int volume_ = 0;
    bool playing_ = false;
    bool ended_ = false;
    // Video state.
    VideoDecoder decoder_;
    VideoFrame shown_;
    VideoFrame pending_;
    double pendingAt_ = 0;
    bool havePending_ = false;
    double firstAt_ = -1;
    double lastAt_ = 0;
    bool started_ = false;
    std::uint32_t startMs_ = 0;
    std::uint64_t serial_ = 0;
};

class FfmpegMediaPlayerFactory : public MediaPlayerFactory {
public:
    explicit FfmpegMediaPlayerFactory(AudioBackend* audio) : audio_(audio) {}
    std::unique_ptr<MediaPlayer> create() override { return std::make_unique<FfmpegMediaPlayer>(audio_, music_); }

private:
    AudioBackend* audio_;
    MusicStreamOwnership music_;
};

}  // namespace tv
