#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/video/VideoFrame.h"

namespace tv {

// A media player control: plays one music or video file at a volume and can be
// stopped. Music files (.mp3, .ogg, .wav, .mid) go to the audio library's music stream;
// anything else is decoded as a video (silently: the videos we ship have no sound).
class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;

    // Volume in hundredths of a decibel: 0 is full, -10000 silent.
    virtual void setVolume(int hundredthsDb) = 0;
    virtual int volume() const = 0;
    // The file to play (the control's file name property); stops what was playing.
    virtual void open(const std::string& path) = 0;
    virtual const std::string& file() const = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() = 0;
    // The file played to its end (false while it plays, after stop, or when it failed).
    virtual bool ended() = 0;
    // The reason the last file could not be played ("" when it could).
    virtual const std::string& error() const = 0;

    // Called every loop turn: advances a video to the picture due at nowMs.
    virtual void update(std::uint32_t nowMs) = 0;
    // The picture to show now; null for music or before the first picture.
    virtual const VideoFrame* frame() const = 0;
};

class MediaPlayerFactory {
public:
    virtual ~MediaPlayerFactory() = default;
    virtual std::unique_ptr<MediaPlayer> create() = 0;
};

// Whether a file name names music rather than a video (by its extension, any case).
bool isMusicFile(const std::string& path);

}  // namespace tv
