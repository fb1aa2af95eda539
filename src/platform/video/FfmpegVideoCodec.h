#pragma once
#include <memory>
#include <string>

#include "platform/video/VideoCodec.h"

namespace tv {

// Video pictures decoded with the FFmpeg libraries; the file's sound track, if any, is
// skipped.
class FfmpegVideoCodec final : public VideoCodec {
public:
    FfmpegVideoCodec();
    ~FfmpegVideoCodec() override;
    FfmpegVideoCodec(const FfmpegVideoCodec&) = delete;
    FfmpegVideoCodec& operator=(const FfmpegVideoCodec&) = delete;

    bool open(const std::string& path, std::string& error) override;
    void close() override;
    bool isOpen() const override;
    int width() const override;
    int height() const override;
    double frameRate() const override;
    bool next(VideoFrame& out, double& seconds) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// For the module's entry point, and for programs that link the codec in.
VideoCodec* MakeFfmpegVideoCodec();

}  // namespace tv
