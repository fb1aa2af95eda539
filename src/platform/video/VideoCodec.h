#pragma once
#include <string>

#include "platform/video/VideoFrame.h"

namespace tv {

// What decodes the pictures of a video file, one after another, as 32-bit BGRA. The FFmpeg
// one lives in a module of its own that the program loads when it plays its first video:
// its libraries would add a good part of the start-up time.
class VideoCodec {
public:
    virtual ~VideoCodec() = default;
    // Returns false and fills error when the file cannot be opened or has no video.
    virtual bool open(const std::string& path, std::string& error) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual double frameRate() const = 0;  // pictures per second (25 when the file does not say)
    // Decodes the next picture into `out` (serial is left to the caller) and its time in
    // seconds from the start. False at the end of the video or on a damaged stream.
    virtual bool next(VideoFrame& out, double& seconds) = 0;
};

// The module's one entry point: a new codec, owned by the caller.
using VideoCodecMaker = VideoCodec* (*)();
inline constexpr const char* kVideoCodecModule = "thornvale-video.so";
inline constexpr const char* kVideoCodecEntry = "thornvale_make_video_codec";

}  // namespace tv
