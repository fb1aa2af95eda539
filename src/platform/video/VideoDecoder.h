#pragma once
#include <memory>
#include <string>

#include "platform/video/VideoFrame.h"

namespace tv {

// Decodes the pictures of a video file one after another with the FFmpeg libraries,
// converted to 32-bit BGRA. The file's sound track, if any, is skipped.
class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Returns false and fills error when the file cannot be opened or has no video.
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
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace tv
