#pragma once
#include <memory>
#include <string>

#include "platform/video/VideoCodec.h"
#include "platform/video/VideoFrame.h"

namespace tv {

// The pictures of a video file one after another, as 32-bit BGRA, through the video
// codec (loaded with the first video played).
class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Returns false and fills error when the file cannot be opened or has no video, or
    // when no video codec can be loaded.
    bool open(const std::string& path, std::string& error);
    void close();
    bool isOpen() const;

    int width() const;
    int height() const;
    double frameRate() const;  // pictures per second (25 when the file does not say)

    // Decodes the next picture into `out` (serial is left to the caller) and its time in
    // seconds from the start. False at the end of the video or on a damaged stream.
    bool next(VideoFrame& out, double& seconds);

private:
    std::unique_ptr<VideoCodec> codec_;
};

// Where codecs come from: by default the video module (ModuleFolder), loaded once; a
// program that links a codec in (the tests) names its maker instead.
void UseVideoCodecMaker(VideoCodecMaker maker);

}  // namespace tv
