// The generated default game folder: every file the screens, levels and services name exists
// in the format and size they need, models carry the frame ranges combat plays, music and
// videos decode, and the generator gives the same bytes on every run.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include "FileBytes.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The root of the generated game folder, set at build time. Every path in the expected list is
// relative to it.
const std::string kGame = THORNVALE_GAME_FOLDER;

// One line of expected_files.txt. The kind picks the test that checks the file. The args depend on
// the kind: bmp and gif give width and height, md2 gives a frame count, music gives least and most
// seconds, and video gives width, height, least and most seconds. For an item row the path field
// holds the item number.
struct Row {
    std::string kind, path;
    std::vector<double> args;
};

// Reads the list again on each call. Blank lines and lines starting with # are skipped.
std::vector<Row> expected() {
    std::ifstream in(std::string(THORNVALE_ASSET_FIXTURES) + "/expected_files.txt");
    std::vector<Row> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        Row r;
        // Kind and path are split on whitespace, so a path cannot contain a space. Numbers are
        // then read until the first token that does not parse.
        ls >> r.kind >> r.path;
        double v;
        while (ls >> v) r.args.push_back(v);
        rows.push_back(r);
    }
    return rows;
}

// Width and height of a 24-bit uncompressed BMP, or a failure message.
::testing::AssertionResult isBmp24(const std::string& path, int w, int h) {
    std::string f = readAll(kGame + "/" + path);
    if (f.size() < 54) return ::testing::AssertionFailure() << path << " is missing or too short";
    if (f.substr(0, 2) != "BM") return ::testing::AssertionFailure() << path << " is not a BMP";
    // Width sits at offset 18 and height at 22. A top-down file stores a negative height, which
    // can never equal the expected positive h.
    int fw = int(u32(f, 18)), fh = int(u32(f, 22));
    if (u16(f, 28) != 24 || u32(f, 30) != 0) return ::testing::AssertionFailure() << path << " is not 24-bit uncompressed";
    if (fw != w || fh != h) return ::testing::AssertionFailure() << path << " is " << fw << "x" << fh << ", expected " << w << "x" << h;
    // Each stored row is padded to a multiple of four bytes. For example, w = 3 gives 9 bytes,
    // rounded to 12.
    size_t row = (size_t(w) * 3 + 3) & ~size_t(3);
    // The pixels are taken to start at byte 54, right after the two standard headers.
    if (f.size() < 54 + row * size_t(h)) return ::testing::AssertionFailure() << path << " is shorter than its pixels";
    return ::testing::AssertionSuccess();
}

// Header fields of an MD2 model together with the whole file. Frames are decoded from data on
// demand, so data must outlive the calls to top and moved.
struct Md2 {
    int skinW = 0, skinH = 0, frameSize = 0, verts = 0, sts = 0, tris = 0, frames = 0, ofsSt = 0, ofsTris = 0, ofsFrames = 0, ofsEnd = 0;
    std::string data;
    // Height (file z) of the highest or lowest vertex of a frame.
    double top(int frame, bool lowest = false) const {
        // A frame is three scale floats, three translate floats and a 16-byte name, then four
        // bytes per vertex (x, y, z, normal). This gives 40 + 4 × verts, which readMd2 checks.
        size_t at = size_t(ofsFrames) + size_t(frame) * size_t(frameSize);
        float sz, tz;
        // The z scale is at byte 8 of the frame and the z translate at byte 20.
        std::memcpy(&sz, &data[at + 8], 4);
        std::memcpy(&tz, &data[at + 20], 4);
        int hi = 0, lo = 255;
        for (int v = 0; v < verts; ++v) {
            // Byte 2 of each vertex is its packed z.
            hi = std::max(hi, int(uint8_t(data[at + 40 + size_t(v) * 4 + 2])));
            lo = std::min(lo, int(uint8_t(data[at + 40 + size_t(v) * 4 + 2])));
        }
        // The packed byte becomes a height through the frame's own scale and translate. For
        // example, byte 200 with scale 0.1 and translate -10 gives 10.
        return (lowest ? lo : hi) * sz + tz;
    }
    // Largest distance any vertex moves between two frames.
    double moved(int a, int b) const {
        // Works vertex by vertex: it unpacks the vertex in both frames and keeps the largest
        // straight-line distance.
        double best = 0;
        for (int v = 0; v < verts; ++v) {
            double pa[3], pb[3];
            for (int k = 0; k < 3; ++k) {
                for (int which = 0; which < 2; ++which) {
                    size_t at = size_t(ofsFrames) + size_t(which ? b : a) * size_t(frameSize);
                    float s, t;
                    // Axis k has its scale at 4k and its translate at 12 + 4k within the frame.
                    std::memcpy(&s, &data[at + size_t(k) * 4], 4);
                    std::memcpy(&t, &data[at + 12 + size_t(k) * 4], 4);
                    (which ? pb : pa)[k] = uint8_t(data[at + 40 + size_t(v) * 4 + size_t(k)]) * s + t;
                }
            }
            best = std::max(best, std::hypot(pa[0] - pb[0], pa[1] - pb[1], pa[2] - pb[2]));
        }
        return best;
    }
};

::testing::AssertionResult readMd2(const std::string& path, Md2& m) {
    m.data = readAll(kGame + "/" + path);
    const std::string& d = m.data;
    // The MD2 header is 68 bytes and starts with the magic IDP2 and version 8.
    if (d.size() < 68 || d.substr(0, 4) != "IDP2" || u32(d, 4) != 8) return ::testing::AssertionFailure() << path << " is not an MD2 version 8 file";
    // Skin size is at 8 and 12 and frame size at 16. The counts read are vertices at 24, texture
    // coordinates at 28, triangles at 32 and frames at 40. Offsets are at 48, 52, 56 and 64.
    m.skinW = int(u32(d, 8)); m.skinH = int(u32(d, 12)); m.frameSize = int(u32(d, 16));
    m.verts = int(u32(d, 24)); m.sts = int(u32(d, 28)); m.tris = int(u32(d, 32)); m.frames = int(u32(d, 40));
    m.ofsSt = int(u32(d, 48)); m.ofsTris = int(u32(d, 52)); m.ofsFrames = int(u32(d, 56)); m.ofsEnd = int(u32(d, 64));
    // The end offset must equal the file size exactly, so trailing or missing bytes both fail.
    if (size_t(m.ofsEnd) != d.size()) return ::testing::AssertionFailure() << path << ": end offset " << m.ofsEnd << " but " << d.size() << " bytes";
    if (m.frameSize != 40 + 4 * m.verts) return ::testing::AssertionFailure() << path << ": frame size does not fit the vertex count";
    if (size_t(m.ofsFrames) + size_t(m.frames) * size_t(m.frameSize) > d.size()) return ::testing::AssertionFailure() << path << ": frames run past the end";
    // Each triangle is 12 bytes: three 16-bit vertex indices, then three texture-coordinate
    // indices. Each index must be below its count.
    for (int t = 0; t < m.tris; ++t) {
        size_t at = size_t(m.ofsTris) + size_t(t) * 12;
        for (int k = 0; k < 3; ++k) {
            if (u16(d, at + size_t(k) * 2) >= m.verts || u16(d, at + 6 + size_t(k) * 2) >= m.sts)
                return ::testing::AssertionFailure() << path << ": triangle " << t << " points past the vertices";
        }
    }
    for (int s = 0; s < m.sts; ++s) {
        // Texture coordinates are signed 16-bit pixel positions. They must lie from 0 to the skin
        // size inclusive.
        int u = int16_t(u16(d, size_t(m.ofsSt) + size_t(s) * 4)), v = int16_t(u16(d, size_t(m.ofsSt) + size_t(s) * 4 + 2));
        if (u < 0 || v < 0 || u > m.skinW || v > m.skinH) return ::testing::AssertionFailure() << path << ": texture coordinate outside the skin";
    }
    return ::testing::AssertionSuccess();
}

struct Decoded {
    bool ok = false;
    std::string error;
    double seconds = 0;
    int width = 0, height = 0, frames = 0;
};

// Decodes the first stream of the file to its end with the FFmpeg libraries.
Decoded decode(const std::string& path, bool video) {
    Decoded r;
    AVFormatContext* fmt = nullptr;
    // Each failure path sets a short error and closes whatever was opened before it.
    if (avformat_open_input(&fmt, path.c_str(), nullptr, nullptr) < 0) { r.error = "cannot open"; return r; }
    if (avformat_find_stream_info(fmt, nullptr) < 0) { r.error = "no stream info"; avformat_close_input(&fmt); return r; }
    int si = av_find_best_stream(fmt, video ? AVMEDIA_TYPE_VIDEO : AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (si < 0) { r.error = "no stream"; avformat_close_input(&fmt); return r; }
    const AVCodec* codec = avcodec_find_decoder(fmt->streams[si]->codecpar->codec_id);
    AVCodecContext* c = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(c, fmt->streams[si]->codecpar);
    if (!codec || avcodec_open2(c, codec, nullptr) < 0) { r.error = "no decoder"; avcodec_free_context(&c); avformat_close_input(&fmt); return r; }
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int64_t samples = 0;
    int rate = c->sample_rate;
    // Pulls every frame the decoder has ready. It counts frames, adds up audio samples per
    // channel, and keeps the size of the last video frame.
    auto drain = [&] {
        while (avcodec_receive_frame(c, frame) == 0) {
            ++r.frames;
            samples += frame->nb_samples;
            r.width = frame->width;
            r.height = frame->height;
        }
    };
    while (av_read_frame(fmt, pkt) >= 0) {
        // Packets of other streams are dropped. A packet the decoder refuses is skipped without
        // draining.
        if (pkt->stream_index == si && avcodec_send_packet(c, pkt) == 0) drain();
        av_packet_unref(pkt);
    }
    // A null packet puts the decoder into draining mode, so frames it still holds come out in the
    // final drain.
    avcodec_send_packet(c, nullptr);
    drain();
    if (video) {
        // Uses the average frame rate, or the base rate when the average is unknown. For example,
        // 250 frames at 25/1 gives 10 seconds.
        AVRational fr = fmt->streams[si]->avg_frame_rate.num ? fmt->streams[si]->avg_frame_rate : fmt->streams[si]->r_frame_rate;
        r.seconds = fr.num ? r.frames * double(fr.den) / fr.num : 0;
    } else {
        // Audio length is samples over rate. For example, 441000 samples at 22050 Hz gives 20
        // seconds.
        r.seconds = rate ? double(samples) / rate : 0;
    }
    // A file that opens but yields no frame still counts as a failure.
    r.ok = r.frames > 0;
    av_frame_free(&frame);
    av_packet_free(&pkt);
    avcodec_free_context(&c);
    avformat_close_input(&fmt);
    return r;
}

// Assumes a 44-byte header and scans every 16-bit sample of both channels for the largest absolute
// value.
int peakOfWav(const std::string& f) {
    int peak = 0;
    for (size_t at = 44; at + 1 < f.size(); at += 2) peak = std::max(peak, std::abs(int(int16_t(u16(f, at)))));
    return peak;
}

} // namespace

TEST(GameFolder, PicturesHaveTheSizeOfTheControlsThatShowThem) {
    for (const Row& r : expected()) {
        if (r.kind == "bmp") {
            EXPECT_TRUE(isBmp24(r.path, int(r.args[0]), int(r.args[1])));
        }
    }
}

// Pure white is the transparent colour of shaped screens: only the outlines of shaped
// backgrounds may use it, never a button, item, portrait or texture.
TEST(GameFolder, OnlyShapedBackgroundsUsePureWhite) {
    std::vector<Row> pictures;
    for (const Row& r : expected())
        if (r.kind == "bmp") pictures.push_back(r);
    // Every file in item/ is checked as a picture, whether or not the expected list names it.
    for (const auto& e : fs::directory_iterator(kGame + "/item")) pictures.push_back({"bmp", "item/" + e.path().filename().string(), {}});
    for (const Row& r : pictures) {
        std::string f = readAll(kGame + "/" + r.path);
        // Files too short to hold a header are skipped here, because the size test already reports
        // them.
        if (f.size() < 54) continue; // reported by the size test
        const int w = int(u32(f, 18)), h = int(u32(f, 22));
        const size_t row = (size_t(w) * 3 + 3) & ~size_t(3);
        int white = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                size_t at = 54 + size_t(y) * row + size_t(x) * 3;
                // The bounds check keeps a file with too few pixel bytes from being read past its
                // end.
                if (at + 2 < f.size() && uint8_t(f[at]) == 255 && uint8_t(f[at + 1]) == 255 && uint8_t(f[at + 2]) == 255) ++white;
            }
        const std::string name = fs::path(r.path).filename().string();
        // Only names starting with bg_, plus opt.bmp and cntrls.bmp, count as shaped backgrounds.
        const bool background = name.rfind("bg_", 0) == 0 || name == "opt.bmp" || name == "cntrls.bmp";
        if (!background) {
            EXPECT_EQ(white, 0) << r.path;
        } else {
            // A background may use white, but for less than a quarter of its pixels. For example,
            // 640 × 480 allows at most 76799.
            EXPECT_LT(white, w * h / 4) << r.path << " is mostly transparent";
        }
    }
}

TEST(GameFolder, ItemTemplatesNameTheirPicturesAndCaptions) {
    std::vector<int> required;
    for (const Row& r : expected())
        if (r.kind == "item") required.push_back(std::stoi(r.path));
    // Every item the list names must have a template called by its number.
    for (int i : required) EXPECT_TRUE(fs::exists(kGame + "/tpl/" + std::to_string(i) + ".tpl")) << "tpl/" << i << ".tpl";
    int checked = 0;
    for (const auto& e : fs::directory_iterator(kGame + "/tpl")) {
        std::string t = readAll(e.path().string());
        // Three quoted Strings, one a line, each line ended by CR LF.
        std::vector<std::string> lines;
        size_t at = 0;
        // Splits on CR LF. Text after the last CR LF has no terminator and fails the test.
        while (at < t.size()) {
            size_t end = t.find("\r\n", at);
            ASSERT_NE(end, std::string::npos) << e.path() << " has a line without CR LF";
            lines.push_back(t.substr(at, end - at));
            at = end + 2;
        }
        ASSERT_EQ(lines.size(), 3u) << e.path();
        for (const auto& l : lines) {
            ASSERT_GE(l.size(), 2u) << e.path();
            // Each line must be one quoted string with no quote inside it.
            EXPECT_TRUE(l.front() == '"' && l.back() == '"' && l.find('"', 1) == l.size() - 1) << e.path() << ": " << l;
        }
        // The first string names a picture in item/, which must be 145 × 129.
        std::string picture = lines[0].substr(1, lines[0].size() - 2);
        EXPECT_TRUE(isBmp24("item/" + picture, 145, 129)) << e.path();
        // The third string is the caption. Longer than two means something is left between the
        // quotes.
        EXPECT_GT(lines[2].size(), 2u) << e.path() << " has an empty caption";
        ++checked;
    }
    // Extra templates beyond the required ones are allowed.
    EXPECT_GE(checked, int(required.size()));
}

TEST(GameFolder, ModelsCarryTheFrameRangesTheGamePlays) {
    for (const Row& r : expected()) {
        if (r.kind != "md2") continue;
        SCOPED_TRACE(r.path);
        Md2 m;
        ASSERT_TRUE(readMd2(r.path, m));
        // The required frame count also picks the checks: 79 for combat models, 20 for previews
        // and avatars.
        int need = int(r.args[0]);
        EXPECT_GE(m.frames, need);
        EXPECT_GT(m.tris, 0);
        // The skin: the model's base name with ".bmp"; previews and avatars ("wara.md2") use the hero's.
        std::string base = fs::path(r.path).stem().string();
        // A preview or avatar drops the last letter of its name to find the hero's skin. For
        // example, wara becomes war.bmp.
        if (need == 20) base.pop_back();
        // The skin must match the size written in the model's header.
        EXPECT_TRUE(isBmp24("3d/" + base + ".bmp", m.skinW, m.skinH));
        if (need == 79) {
            // Limbs move within each range combat plays, and the death falls.
            // (first frame, a frame a quarter or more into the range, the least movement in units)
            const double ranges[][3] = {{0, 5, 0.1}, {19, 24, 0.5}, {40, 44, 0.5}, {49, 51, 0.3}, {55, 61, 0.5}, {70, 74, 0.5}};
            // Each range's movement is measured from its first listed frame to its second.
            for (const auto& rg : ranges)
                EXPECT_GT(m.moved(int(rg[0]), int(rg[1])), rg[2]) << "frames " << rg[0] << "-" << rg[1];
            // The model's standing height is the top minus the bottom of frame 0.
            double height = m.top(0) - m.top(0, true);
            // At frame 67 the top must be below half that height above the standing feet. For
            // example, a height of 56 needs a top under 28 above them.
            EXPECT_LT(m.top(67) - m.top(0, true), 0.5 * height) << "the death does not fall";
        }
        if (need == 20) {
            EXPECT_GT(m.moved(0, 9), 0.02) << "the idle does not breathe";
        }
    }
}

TEST(GameFolder, SoundsAreStereo16BitAt22050Hz) {
    for (const Row& r : expected()) {
        if (r.kind != "wav" && r.kind != "quietwav") continue;
        SCOPED_TRACE(r.path);
        std::string f = readAll(kGame + "/" + r.path);
        // 48 bytes is the header plus one stereo 16-bit sample pair.
        ASSERT_GE(f.size(), 48u);
        EXPECT_EQ(f.substr(0, 4), "RIFF");
        EXPECT_EQ(f.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(u16(f, 20), 1);
        EXPECT_EQ(u16(f, 22), 2);
        EXPECT_EQ(u32(f, 24), 22050u);
        EXPECT_EQ(u32(f, 28), 88200u);
        EXPECT_EQ(u16(f, 32), 4);
        EXPECT_EQ(u16(f, 34), 16);
        EXPECT_EQ(f.substr(36, 4), "data");
        // The data chunk must start at byte 36 and run to the end of the file, so no extra chunk
        // may come between or after.
        EXPECT_EQ(u32(f, 40), f.size() - 44);
        if (r.kind == "quietwav") {
            // Quiet sounds stay below 400 out of 32767, and the others must reach above 8000.
            EXPECT_LT(peakOfWav(f), 400);
        } else {
            EXPECT_GT(peakOfWav(f), 8000);
        }
    }
}

TEST(GameFolder, MusicDecodesAndLastsLongEnoughToLoop) {
    for (const Row& r : expected()) {
        if (r.kind != "music") continue;
        Decoded d = decode(kGame + "/" + r.path, false);
        EXPECT_TRUE(d.ok) << r.path << ": " << d.error;
        EXPECT_GE(d.seconds, r.args[0]) << r.path;
        EXPECT_LE(d.seconds, r.args[1]) << r.path;
    }
}

TEST(GameFolder, VideosDecodeWithTheFfmpegLibraries) {
    for (const Row& r : expected()) {
        if (r.kind != "video") continue;
        Decoded d = decode(kGame + "/" + r.path, true);
        EXPECT_TRUE(d.ok) << r.path << ": " << d.error;
        EXPECT_EQ(d.width, int(r.args[0])) << r.path;
        EXPECT_EQ(d.height, int(r.args[1])) << r.path;
        EXPECT_GE(d.seconds, r.args[2]) << r.path;
        EXPECT_LE(d.seconds, r.args[3]) << r.path;
    }
}

TEST(GameFolder, LobbyLogoIsAnAnimatedGif) {
    for (const Row& r : expected()) {
        if (r.kind != "gif") continue;
        int err = 0;
        GifFileType* gif = DGifOpenFileName((kGame + "/" + r.path).c_str(), &err);
        ASSERT_NE(gif, nullptr) << r.path;
        // Slurping reads every image, so ImageCount is the number of frames.
        ASSERT_EQ(DGifSlurp(gif), GIF_OK) << r.path;
        EXPECT_EQ(gif->SWidth, int(r.args[0]));
        EXPECT_EQ(gif->SHeight, int(r.args[1]));
        EXPECT_GT(gif->ImageCount, 1);
        DGifCloseFile(gif, &err);
    }
}

// Two runs of the same jobs (a picture set, a model set, a piece of music, a video and the logo)
// must write identical bytes.
TEST(AssetGenerator, GivesTheSameBytesOnEveryRun) {
    // The folder name includes the process id so that parallel runs do not share it. Clearing it
    // first removes leftovers from an earlier run.
    const fs::path root = fs::temp_directory_path() / ("thornvale_assets_twice_" + std::to_string(::getpid()));
    fs::remove_all(root);
    // Job names with spaces are single-quoted for the shell.
    std::string jobs = " --only buttons --only 'hero models' --only 'music dialog' --only 'video c.avi' --only 'lobby logo' --only portraits";
    for (const char* run : {"a", "b"}) {
        // The tool path and the output folder are quoted too, and the tool's standard output is
        // discarded.
        std::string cmd = std::string("'") + THORNVALE_ASSETS_TOOL + "'" + jobs + " '" + (root / run).string() + "' > /dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    int compared = 0;
    for (const auto& e : fs::recursive_directory_iterator(root / "a")) {
        if (!e.is_regular_file()) continue;
        // A file present in a but missing in b reads as empty, so it compares unequal unless it is
        // empty in a as well.
        fs::path other = root / "b" / fs::relative(e.path(), root / "a");
        EXPECT_EQ(readAll(e.path().string()), readAll(other.string())) << fs::relative(e.path(), root / "a");
        ++compared;
    }
    // Requires more than 100 files, so that a run producing almost nothing cannot pass.
    EXPECT_GT(compared, 100);
    // A failing ASSERT returns before this line and leaves the folders behind. The removal at the
    // start clears them on the next run.
    fs::remove_all(root);
}
