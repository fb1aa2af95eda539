// The introductory video and a story video, painted frame by frame and encoded as MPEG-4
// part 2 in AVI with the FFmpeg libraries (bit-exact mode: no version strings or times).
#include "Generator.h"
#include "Rng.h"
#include "Scenery.h"
#include "Theme.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>

namespace tv::assets {

namespace {

using FramePainter = std::function<void(Canvas&, int frame, double seconds)>;

// Negative FFmpeg return codes become runtime_error with av_strerror's text. Zero and positive
// codes pass through.
void check(int err, const char* what) {
    if (err < 0) {
        char buf[128];
        av_strerror(err, buf, sizeof buf);
        throw std::runtime_error(std::string(what) + ": " + buf);
    }
}

// Encodes into path + ".part" and renames it to path only after the trailer is written, so a
// failed run leaves nothing at path. The steps run in order: muxer, open encoder, copy stream
// parameters, open file, header, frames, flush, trailer.
void encodeVideo(const std::string& path, int w, int h, int fps, int frames, const FramePainter& paint) {
    const std::string tmp = path + ".part";
    makeDirs(path.substr(0, path.find_last_of('/')));
    AVFormatContext* oc = nullptr;
    check(avformat_alloc_output_context2(&oc, nullptr, "avi", tmp.c_str()), "avi muxer");
    oc->flags |= AVFMT_FLAG_BITEXACT;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec) throw std::runtime_error("no MPEG-4 encoder");
    AVStream* st = avformat_new_stream(oc, nullptr);
    AVCodecContext* c = avcodec_alloc_context3(codec);
    c->width = w;
    c->height = h;
    c->time_base = AVRational{1, fps};
    c->framerate = AVRational{fps, 1};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    // A keyframe every two seconds, 30 frames at 15 fps. With no B-frames, packets come out in
    // presentation order.
    c->gop_size = fps * 2;
    c->max_b_frames = 0;
    c->thread_count = 1;
    // QSCALE with global_quality FF_QP2LAMBDA * 3 fixes the quantiser at 3 instead of targeting a
    // bitrate.
    c->flags |= AV_CODEC_FLAG_BITEXACT | AV_CODEC_FLAG_QSCALE;
    c->global_quality = FF_QP2LAMBDA * 3;
    // The global header flag is set only when the AVI muxer asks for it.
    if (oc->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    check(avcodec_open2(c, codec, nullptr), "open the MPEG-4 encoder");
    check(avcodec_parameters_from_context(st->codecpar, c), "stream parameters");
    st->time_base = c->time_base;
    check(avio_open(&oc->pb, tmp.c_str(), AVIO_FLAG_WRITE), ("open " + tmp).c_str());
    check(avformat_write_header(oc, nullptr), "AVI header");

    AVFrame* frame = av_frame_alloc();
    frame->format = c->pix_fmt;
    frame->width = w;
    frame->height = h;
    check(av_frame_get_buffer(frame, 0), "frame buffer");
    // BGR0 matches the byte order of cairo's 32-bit pixels on little-endian machines and ignores
    // the fourth byte. The conversion keeps the size and changes only the colour format.
    SwsContext* sws = sws_getContext(w, h, AV_PIX_FMT_BGR0, w, h, AV_PIX_FMT_YUV420P, SWS_BICUBIC | SWS_ACCURATE_RND | SWS_BITEXACT,
                                     nullptr, nullptr, nullptr);
    AVPacket* pkt = av_packet_alloc();
    // Pulls every packet the encoder has ready. EAGAIN means it needs more input, EOF ends a
    // flush, and any other error throws.
    auto drain = [&](bool flushing) {
        for (;;) {
            int r = avcodec_receive_packet(c, pkt);
            if (r == AVERROR(EAGAIN) || (flushing && r == AVERROR_EOF)) return;
            check(r, "encode");
            // Converts timestamps from the codec's 1/fps base to the stream's, which the muxer may
            // have changed when writing the header.
            av_packet_rescale_ts(pkt, c->time_base, st->time_base);
            pkt->stream_index = st->index;
            check(av_interleaved_write_frame(oc, pkt), "write a frame");
        }
    };
    Canvas canvas(w, h);
    for (int i = 0; i < frames; ++i) {
        paint(canvas, i, double(i) / fps);
        // When THORNVALE_ASSETS_FRAMES names a directory, one PNG is saved every two seconds at i
        // % (2 fps) == fps. At 15 fps that is frames 15, 45, 75…, named like c.avi-15.png.
        if (const char* dump = std::getenv("THORNVALE_ASSETS_FRAMES"); dump && i % (fps * 2) == fps) {
            std::string name = std::string(dump) + "/" + path.substr(path.find_last_of('/') + 1) + "-" + std::to_string(i) + ".png";
            cairo_surface_write_to_png(canvas.surface(), name.c_str());
        }
        // Flushing makes cairo's pending drawing land in the pixel data before it is read.
        cairo_surface_flush(canvas.surface());
        const uint8_t* src[1] = {cairo_image_surface_get_data(canvas.surface())};
        int stride[1] = {cairo_image_surface_get_stride(canvas.surface())};
        // The encoder may still reference the previous buffer, so the frame gets a writable one
        // before it is overwritten.
        check(av_frame_make_writable(frame), "frame");
        sws_scale(sws, src, stride, 0, h, frame->data, frame->linesize);
        // pts counts frames in the 1/fps time base.
        frame->pts = i;
        check(avcodec_send_frame(c, frame), "send a frame");
        drain(false);
    }
    // Sending a null frame puts the encoder into draining mode. drain(true) then collects the
    // remaining packets up to EOF.
    check(avcodec_send_frame(c, nullptr), "flush");
    drain(true);
    check(av_write_trailer(oc), "AVI index");
    avio_closep(&oc->pb);
    av_packet_free(&pkt);
    sws_freeContext(sws);
    av_frame_free(&frame);
    avcodec_free_context(&c);
    avformat_free_context(oc);
    if (std::rename(tmp.c_str(), path.c_str()) != 0) throw std::runtime_error("cannot write " + path);
}

double smooth(double a, double b, double t) {
    double u = std::clamp((t - a) / (b - a), 0.0, 1.0);
    return u * u * (3 - 2 * u);
}

// Paints black over the whole canvas at the given opacity, capped at 1. Zero or less leaves the
// canvas untouched.
void fadeToBlack(Canvas& c, double amount) {
    if (amount <= 0) return;
    cairo_set_source_rgba(c.cr(), 0, 0, 0, std::min(1.0, amount));
    cairo_paint(c.cr());
}

// Blends `other` over the canvas with the given weight.
void blend(Canvas& c, Canvas& other, double weight) {
    if (weight <= 0) return;
    cairo_set_source_surface(c.cr(), other.surface(), 0, 0);
    cairo_paint_with_alpha(c.cr(), std::min(1.0, weight));
}

// scaleK is the canvas width divided by 240. Font sizes, glow and distances are multiplied by it
// directly.
void introScene(Canvas& c, int scene, double t, double scaleK) {
    const double W = c.width(), H = c.height();
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_scale(cr, scaleK, scaleK);
    cairo_restore(cr);
    switch (scene) {
    case 0: { // the title rises from the fog
        c.fill({0.02, 0.02, 0.03});
        paintNightSky(c, H, {0.01, 0.01, 0.03}, {0.12, 0.08, 0.12}, 7001);
        // Over 0.5–5.5 s the title rises from 62% to 32% of the height and shifts from dull brown
        // to gold. Its glow grows, and the upper fog thins to 45% of its opacity.
        double rise = smooth(0.5, 5.5, t);
        TextStyle s;
        s.font = "DejaVu Serif Condensed Bold " + std::to_string(int(23 * scaleK));
        s.colour = mix({0.3, 0.25, 0.2}, theme::kGold, rise);
        s.outline = 1.2;
        s.glow = 6 * scaleK * rise;
        s.glowColour = theme::kEmber;
        s.letterSpacing = 1 * scaleK;
        double y = H * (0.62 - 0.3 * rise);
        c.text("THORNVALE", 0, y - 30 * scaleK, W, 60 * scaleK, s);
        c.fog(0, 0, W, H, 7002, 0.9 * (1 - rise * 0.55), t * 0.25);
        c.fog(0, H * 0.4, W, H * 0.6, 7003, 0.7, -t * 0.18);
        break;
    }
    case 1: { // the castle under the moon, the camera drifting
        paintNightSky(c, H * 0.75, {0.02, 0.02, 0.07}, {0.3, 0.1, 0.1}, 7011);
        paintMoon(c, W * 0.78 - t * 2 * scaleK, H * 0.22, 16 * scaleK);
        paintMountains(c, H * 0.7, H * 0.3, {0.08, 0.06, 0.1}, 7012, t * 6);
        // The moon, castle, mountains and forest move at different rates per second (2, 3, 6 and
        // 14). The castle's boolean is false during the first 0.2 s of every 1.2 s cycle.
        paintCastle(c, W * 0.55 - t * 3 * scaleK, H * 0.56, 0.55 * scaleK, {0.03, 0.025, 0.04}, std::fmod(t, 1.2) > 0.2, 7013);
        paintForest(c, H * 0.82, H * 0.14, {0.02, 0.018, 0.025}, 7014, t * 14);
        c.fog(0, H * 0.5, W, H * 0.4, 7015, 0.35, t * 0.2);
        break;
    }
    case 2: { // the vale at dawn, thorns creeping in
        paintNightSky(c, H * 0.7, {0.15, 0.12, 0.25}, {0.85, 0.45, 0.25}, 7021, false);
        paintMountains(c, H * 0.62, H * 0.25, {0.25, 0.18, 0.25}, 7022, t * 3);
        paintMountains(c, H * 0.72, H * 0.2, {0.12, 0.1, 0.14}, 7023, t * 6);
        paintForest(c, H * 0.86, H * 0.2, {0.05, 0.05, 0.06}, 7024, t * 12);
        c.fog(0, H * 0.45, W, H * 0.35, 7025, 0.3, t * 0.15);
        double grow = smooth(0, 4.5, t);
        // The thorns grow from the bottom corners to 70% and 60% of the width over 4.5 s. The + 1
        // keeps their length positive at t 0.
        paintThorns(c, -5, H + 5, W * 0.7 * grow + 1, -0.8, 7 * scaleK, 7026);
        paintThorns(c, W + 5, H + 5, W * 0.6 * grow + 1, -2.3, 7 * scaleK, 7027);
        break;
    }
    default: { // flames and the name of the tale
        c.fill({0.02, 0.0, 0.0});
        c.flames(0, H * 0.35, W, H * 0.65, 7031, t * 0.8);
        double show = smooth(0.3, 2.0, t);
        TextStyle s;
        s.font = "DejaVu Serif Condensed Bold Italic " + std::to_string(int(15 * scaleK));
        s.colour = mix({0.1, 0.05, 0.02}, {1.0, 0.85, 0.6}, show);
        s.outline = 1;
        s.shadow = 1;
        c.text("The Withering Crown", 0, H * 0.18, W, 40 * scaleK, s);
        break;
    }
    }
}

void paintIntro(Canvas& c, int, double t) {
    // Scenes and their start times; each fades into the next over a second.
    const double starts[] = {0, 6, 11, 16, 20};
    int scene = 0;
    while (scene < 3 && t >= starts[scene + 1]) ++scene;
    double local = t - starts[scene];
    double k = c.width() / 240.0;
    introScene(c, scene, local, k);
    // In the final second before the next start, the next scene at its local time 0 is blended in.
    // For example, at t 5.5 its weight is 0.5, and at t 6 scene 1 takes over at that same frame.
    double untilNext = starts[scene + 1] - t;
    if (scene < 3 && untilNext < 1.0) {
        Canvas next(c.width(), c.height());
        introScene(next, scene + 1, 0, k);
        blend(c, next, 1.0 - untilNext);
    }
    // Fades in over the first second and out from 18.8 s to the 20 s end.
    fadeToBlack(c, 1.0 - smooth(0, 1.0, t));
    fadeToBlack(c, smooth(18.8, 20.0, t));
}

// The story video: the crown of the vale withering as the thorns take the throne room.
void paintStory(Canvas& c, int, double t, Canvas& wall) {
    const double W = c.width(), H = c.height();
    cairo_t* cr = c.cr();
    // A throne-room wall (painted once) lit by a shaft of moonlight.
    cairo_set_source_surface(cr, wall.surface(), 0, 0);
    cairo_paint(cr);
    // The moonlight is a trapezoid filled with a diagonal gradient, fading from 25% opacity at the
    // top to nothing.
    cairo_pattern_t* shaft = cairo_pattern_create_linear(W * 0.3, 0, W * 0.55, H);
    cairo_pattern_add_color_stop_rgba(shaft, 0, 0.6, 0.65, 0.9, 0.25);
    cairo_pattern_add_color_stop_rgba(shaft, 1, 0.6, 0.65, 0.9, 0.0);
    cairo_move_to(cr, W * 0.35, 0);
    cairo_line_to(cr, W * 0.6, 0);
    cairo_line_to(cr, W * 0.75, H);
    cairo_line_to(cr, W * 0.35, H);
    cairo_close_path(cr);
    cairo_set_source(cr, shaft);
    cairo_fill(cr);
    cairo_pattern_destroy(shaft);
    // The pedestal and the crown, its gold dulling.
    double cx = W * 0.5, cy = H * 0.55;
    cairo_rectangle(cr, cx - W * 0.08, cy + H * 0.06, W * 0.16, H * 0.4);
    c.setColour({0.2, 0.18, 0.2});
    cairo_fill(cr);
    // Over 3–12 s the gold turns grey-brown and the red jewels darken.
    double wither = smooth(3, 12, t);
    Rgb gold = mix({0.95, 0.75, 0.3}, {0.35, 0.3, 0.25}, wither);
    double cw = W * 0.14, ch = H * 0.09;
    // The crown outline has five peaks spaced cw / 2 apart. Even-numbered peaks rise to a full ch
    // and odd ones to 0.2 ch, with valleys at cy between them.
    cairo_move_to(cr, cx - cw, cy + ch * 0.6);
    for (int i = 0; i <= 4; ++i) {
        double px = cx - cw + i * cw / 2;
        cairo_line_to(cr, px, cy - ch * (i % 2 ? 0.2 : 1.0));
        if (i < 4) cairo_line_to(cr, px + cw / 4, cy);
    }
    cairo_line_to(cr, cx + cw, cy + ch * 0.6);
    cairo_close_path(cr);
    c.setColour(gold);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, cx - cw / 2 + i * cw / 2, cy + ch * 0.25, W * 0.012, 0, 2 * M_PI);
        c.setColour(mix({0.9, 0.1, 0.1}, {0.2, 0.05, 0.05}, wither));
        cairo_fill(cr);
    }
    // Thorns growing in from every side.
    double grow = smooth(1, 13, t);
    paintThorns(c, -5, H, W * 0.8 * grow + 1, -0.6, 6 * W / 320, 7102, {0.16, 0.2, 0.08});
    paintThorns(c, W + 5, H, W * 0.8 * grow + 1, -2.5, 6 * W / 320, 7103, {0.16, 0.2, 0.08});
    paintThorns(c, -5, H * 0.2, W * 0.5 * grow + 1, 0.3, 4 * W / 320, 7104, {0.16, 0.2, 0.08});
    paintThorns(c, W + 5, H * 0.15, W * 0.5 * grow + 1, 2.8, 4 * W / 320, 7105, {0.16, 0.2, 0.08});
    c.fog(0, H * 0.6, W, H * 0.4, 7106, 0.3, t * 0.1);
    TextStyle s;
    s.font = "DejaVu Serif Condensed Bold Italic " + std::to_string(int(13 * W / 320));
    s.colour = {0.9, 0.82, 0.65};
    s.outline = 1;
    s.shadow = 1;
    // The first line shows over about 1–7.5 s and the second over 8–14 s. They never overlap, so
    // both use the same box. Fading is done by darkening the colour towards black.
    double a1 = smooth(1, 2.5, t) * (1 - smooth(6.5, 7.5, t)), a2 = smooth(8, 9.5, t) * (1 - smooth(13, 14, t));
    if (a1 > 0) { s.colour = scale(s.colour, a1); c.text("When the old king fell, the crown went silent...", 10, H * 0.04, W - 20, H * 0.2, s); }
    if (a2 > 0) { s.colour = scale({0.9, 0.82, 0.65}, a2); c.text("...and the thorns came for the vale.", 10, H * 0.04, W - 20, H * 0.2, s); }
    c.vignette(0.7);
    fadeToBlack(c, 1.0 - smooth(0, 1.0, t));
    // Fades out over 14–15 s, the end of the 15 s video.
    fadeToBlack(c, smooth(14, 15, t));
}

} // namespace

void addVideoJobs(std::vector<Job>& jobs) {
    jobs.push_back({"video c.avi", 9, [](const Context& ctx) {
        // 240 × 180 at 15 fps for 300 frames, the 20 s that paintIntro's schedule assumes.
        encodeVideo(ctx.path("video/c.avi"), 240, 180, 15, 20 * 15, paintIntro);
    }});
    jobs.push_back({"video story1.avi", 9, [](const Context& ctx) {
        // The wall is painted once. The lambda captures it by reference, which holds because
        // encodeVideo returns before wall leaves scope.
        Canvas wall(320, 240);
        wall.stoneTexture(0, 0, 320, 240, {0.14, 0.12, 0.14}, 7101, 0.8);
        encodeVideo(ctx.path("video/story1.avi"), 320, 240, 15, 15 * 15,
                    [&wall](Canvas& c, int frame, double t) { paintStory(c, frame, t, wall); });
    }});
}

} // namespace tv::assets
