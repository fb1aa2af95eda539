/*
 * Decodes the pictures of one video file with the FFmpeg libraries and converts each to BGRA. open
 * builds a State holding the demuxer, decoder, packet, frame and scaler, and keeps it only when
 * every step succeeds. next pulls packets of the chosen video stream through the decoder and hands
 * back one picture per call. close or a later open drops the State, which frees the library
 * objects.
 */
#include "platform/video/FfmpegVideoCodec.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cstring>

namespace tv {

struct FfmpegVideoCodec::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    double timeBase = 0;
    double fps = 25;
    long long decoded = 0;
    bool inputDone = false;

    // Each of these free calls accepts a null, so the same destructor also tears down a State that
    // a failed open left half built.
    ~State() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

FfmpegVideoCodec::FfmpegVideoCodec() = default;
FfmpegVideoCodec::~FfmpegVideoCodec() = default;

void FfmpegVideoCodec::close() { state_.reset(); }
bool FfmpegVideoCodec::isOpen() const { return state_ != nullptr; }
int FfmpegVideoCodec::width() const { return state_ ? state_->codec->width : 0; }
int FfmpegVideoCodec::height() const { return state_ ? state_->codec->height : 0; }
double FfmpegVideoCodec::frameRate() const { return state_ ? state_->fps : 0; }

static std::string avError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

bool FfmpegVideoCodec::open(const std::string& path, std::string& error) {
    close();
    // The library's own chatter about damaged files would only repeat `error`.
    av_log_set_level(AV_LOG_FATAL);
    // The State is built in a local, so every early return below destroys it and leaves state_
    // empty, which makes isOpen false after any failure.
    auto s = std::make_unique<State>();
    int rc = avformat_open_input(&s->format, path.c_str(), nullptr, nullptr);
    if (rc < 0) {
        error = "cannot open the video " + path + ": " + avError(rc);
        return false;
    }
    if ((rc = avformat_find_stream_info(s->format, nullptr)) < 0) {
        error = "cannot read the video " + path + ": " + avError(rc);
        return false;
    }
    const AVCodec* decoder = nullptr;
    s->stream = av_find_best_stream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (s->stream < 0 || !decoder) {
        error = "the file " + path + " holds no video that can be decoded";
        return false;
    }
    AVStream* st = s->format->streams[s->stream];
    s->codec = avcodec_alloc_context3(decoder);
    if (!s->codec || avcodec_parameters_to_context(s->codec, st->codecpar) < 0 ||
        (rc = avcodec_open2(s->codec, decoder, nullptr)) < 0) {
        error = "cannot decode the video " + path;
        return false;
    }
    if (s->codec->width <= 0 || s->codec->height <= 0 || s->codec->width > 4096 || s->codec->height > 4096) {
        error = "the video " + path + " has an unusable picture size";
        return false;
    }
    s->timeBase = av_q2d(st->time_base);
    // The average rate is used first and the stream's base rate only when the average is unknown;
    // 30000/1001 gives about 29.97, and a zero or a rate above 240 leaves 25.
    AVRational rate = st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate;
    if (rate.num > 0 && rate.den > 0) s->fps = av_q2d(rate);
    if (s->fps <= 0 || s->fps > 240) s->fps = 25;
    s->packet = av_packet_alloc();
    s->frame = av_frame_alloc();
    if (!s->packet || !s->frame) {
        error = "out of memory opening " + path;
        return false;
    }
    state_ = std::move(s);
    return true;
}

bool FfmpegVideoCodec::next(VideoFrame& out, double& seconds) {
    if (!state_) return false;
    State& s = *state_;
    for (;;) {
        // The loop asks for a decoded picture before feeding more input, because one packet can
        // yield several pictures and the decoder still holds buffered ones after the input has
        // ended.
        int rc = avcodec_receive_frame(s.codec, s.frame);
        if (rc == 0) break;
        if (rc != AVERROR(EAGAIN)) return false;  // end of stream or a decoding failure
        if (s.inputDone) return false;
        // Feed the decoder the next packet of our stream; at the end, drain it.
        for (;;) {
            rc = av_read_frame(s.format, s.packet);
            if (rc < 0) {
                s.inputDone = true;
                // A null packet puts the decoder into draining, so its buffered pictures come out
                // on the next receive, followed by the end.
                avcodec_send_packet(s.codec, nullptr);
                break;
            }
            // Packets of other streams, such as a sound track, are released undecoded. One video
            // packet is sent per pass, and an EAGAIN from the send is let through because the
            // outer receive runs again.
            bool ours = s.packet->stream_index == s.stream;
            if (ours) rc = avcodec_send_packet(s.codec, s.packet);
            av_packet_unref(s.packet);
            if (ours) {
                if (rc < 0 && rc != AVERROR(EAGAIN)) return false;
                break;
            }
        }
    }
    AVFrame* f = s.frame;
    // The size stays the same and only the pixel format changes to BGRA; the cached context is
    // reused while the size and format stay the same.
    s.scaler = sws_getCachedContext(s.scaler, f->width, f->height, static_cast<AVPixelFormat>(f->format), f->width,
                                    f->height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s.scaler) {
        av_frame_unref(f);
        return false;
    }
    out.width = f->width;
    out.height = f->height;
    out.bgra.resize(static_cast<std::size_t>(f->width) * f->height * 4);
    std::uint8_t* dst[4] = {out.bgra.data(), nullptr, nullptr, nullptr};
    int dstStride[4] = {f->width * 4, 0, 0, 0};
    sws_scale(s.scaler, f->data, f->linesize, 0, f->height, dst, dstStride);
    std::int64_t pts = f->best_effort_timestamp;
    // The timestamp times the time base gives seconds, so 40 in units of 1/1000 is 0.04; without a
    // timestamp, after 50 pictures at 25 per second the next is at 2.0.
    seconds = pts != AV_NOPTS_VALUE && s.timeBase > 0 ? static_cast<double>(pts) * s.timeBase
                                                      : static_cast<double>(s.decoded) / s.fps;
    if (seconds < 0) seconds = 0;
    ++s.decoded;
    av_frame_unref(f);
    return true;
}

}  // namespace tv

namespace tv {

VideoCodec* MakeFfmpegVideoCodec() { return new FfmpegVideoCodec; }

}  // namespace tv
