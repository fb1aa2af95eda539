// The GIF decoder on small files written here with giflib's encoder.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/gif/GifDecoder.h"

namespace tv {
namespace {

// One frame for WriteGif: its rectangle on the canvas, palette indices row by row over width times
// height, the delay in hundredths of a second, the disposal mode, and the transparent index or
// NO_TRANSPARENT_COLOR.
struct FrameSpec {
    int left, top, width, height;
    std::vector<GifPixelType> pixels;
    int delayCs;
    int disposal;
    int transparent;
    bool interlaced = false;  // pixels are given top to bottom all the same
};

// Palette: 0 black, 1 red, 2 green, 3 blue.
std::string WriteGif(const std::string& name, int w, int h, const std::vector<FrameSpec>& frames) {
    // Written to the temporary folder; callers remove the file once it has been read.
    std::string path = (std::filesystem::temp_directory_path() / name).string();
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    EXPECT_NE(gif, nullptr);
    GifColorType colours[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    // Marks the file as GIF89, the version with graphics control extensions, which carry the
    // delays, disposal and transparency.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, w, h, 2, 0, map);
    for (const auto& f : frames) {
        // Each frame is preceded by its own graphics control block, converted into the 4-byte
        // extension.
        GraphicsControlBlock gcb{f.disposal, false, f.delayCs, f.transparent};
        GifByteType ext[4];
        EGifGCBToExtension(&gcb, ext);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
        EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, nullptr);
        // giflib takes lines in file order, so an interlaced frame's rows are fed in pass order:
        // for a height of 9 that is 0, 8, 4, 2, 6, 1, 3, 5, 7.
        std::vector<int> order;
        for (int pass = 0; pass < (f.interlaced ? 4 : 1); ++pass) {
            const int start = f.interlaced ? std::array{0, 4, 2, 1}[pass] : 0;
            const int step = f.interlaced ? std::array{8, 8, 4, 2}[pass] : 1;
            for (int y = start; y < f.height; y += step) order.push_back(y);
        }
        std::vector<GifPixelType> row;
        for (int y : order) {
            row.assign(f.pixels.begin() + y * f.width, f.pixels.begin() + (y + 1) * f.width);
            EGifPutLine(gif, row.data(), f.width);
        }
    }
    GifFreeMapObject(map);
    EGifCloseFile(gif, &error);
    return path;
}

// Reads one RGBA pixel. Each frame holds the whole canvas, so the index uses the picture's width:
// on a 2-wide canvas, (1,1) starts at byte 12.
std::array<int, 4> Pixel(const AnimatedPicture& p, std::size_t frame, int x, int y) {
    const auto& rgba = p.frames[frame].rgba;
    std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

TEST(GifDecoder, ComposesFramesWithOffsetsTransparencyAndDisposal) {
    // Frame 0 paints everything red. Frame 1 paints (1,0) green and leaves (1,1) red. Its
    // background disposal clears its column to transparent zeros before frame 2, which paints
    // (0,1) blue. Frame 2's disposal restores the picture as it was before it, so frame 3 sees
    // (0,1) red again and paints (0,0) green.
    std::string path = WriteGif("tv-gif-test.gif", 2, 2,
                                {
                                    {0, 0, 2, 2, {1, 1, 1, 1}, 20, DISPOSE_DO_NOT, NO_TRANSPARENT_COLOR},
                                    // Top right green; the pixel of index 0 is transparent.
                                    {1, 0, 1, 2, {2, 0}, 0, DISPOSE_BACKGROUND, 0},
                                    {0, 1, 1, 1, {3}, 5, DISPOSE_PREVIOUS, NO_TRANSPARENT_COLOR},
                                    {0, 0, 1, 1, {2}, 7, DISPOSE_DO_NOT, NO_TRANSPARENT_COLOR},
                                });
    GifDecoder decoder;
    std::string error;
    auto picture = decoder.load(path, error);
    std::remove(path.c_str());
    ASSERT_TRUE(picture) << error;
    ASSERT_EQ(picture->frames.size(), 4u);
    EXPECT_EQ(Pixel(*picture, 0, 1, 1), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(*picture, 1, 1, 0), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(*picture, 1, 1, 1), (std::array<int, 4>{255, 0, 0, 255}));  // seen through
    EXPECT_EQ(Pixel(*picture, 2, 1, 0), (std::array<int, 4>{0, 0, 0, 0}));      // the second frame's rect cleared
    EXPECT_EQ(Pixel(*picture, 2, 0, 1), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(Pixel(*picture, 3, 0, 1), (std::array<int, 4>{255, 0, 0, 255}));  // the third frame undone
    EXPECT_EQ(Pixel(*picture, 3, 0, 0), (std::array<int, 4>{0, 255, 0, 255}));
    // A delay of 0 is shown as 100 ms; the others as given.
    std::vector<std::uint32_t> delays;
    for (const auto& f : picture->frames) delays.push_back(f.delayMs);
    // Delays of 20, 5 and 7 hundredths become 200, 50 and 70 ms, so one loop lasts 420 ms.
    EXPECT_EQ(delays, (std::vector<std::uint32_t>{200, 100, 50, 70}));
    // Frames start at 0, 200, 300 and 350 ms, so 350 falls in frame 3, and 430 wraps to 10, inside
    // frame 0.
    EXPECT_EQ(picture->frameAt(0), 0u);
    EXPECT_EQ(picture->frameAt(199), 0u);
    EXPECT_EQ(picture->frameAt(200), 1u);
    EXPECT_EQ(picture->frameAt(350), 3u);
    EXPECT_EQ(picture->frameAt(420 + 10), 0u);  // round again
}

TEST(GifDecoder, PutsTheRowsOfAnInterlacedFrameInPlace) {
    // The row colours cycle, so a row put in the wrong place shows up.
    std::vector<GifPixelType> rows = {1, 2, 3, 1, 2, 3, 1, 2, 3};
    std::string path = WriteGif("tv-gif-interlaced.gif", 1, 9,
                                {{0, 0, 1, 9, rows, 10, DISPOSE_DO_NOT, NO_TRANSPARENT_COLOR, true}});
    std::string error;
    auto picture = GifDecoder().load(path, error);
    std::remove(path.c_str());
    ASSERT_TRUE(picture) << error;
    // Indexed by palette entry, matching WriteGif's palette, each with full alpha.
    const std::array<int, 4> colours[] = {{0, 0, 0, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    for (int y = 0; y < 9; ++y) EXPECT_EQ(Pixel(*picture, 0, 0, y), colours[rows[static_cast<std::size_t>(y)]]) << y;
}

// A GIF written byte by byte: four colours, and frames whose description may claim any
// size while their data is always one red pixel. A decoder that looks at the size only
// after decoding works on (and allocates for) what the file claims.
class RawGif {
public:
    // The header and the logical screen with the canvas size, then the global colour table.
    RawGif(int width, int height) {
        bytes_ = "GIF89a";
        put16(width);
        put16(height);
        bytes_ += {'\x81', 0, 0};  // a global table of 4 colours
        bytes_ += std::string("\0\0\0\xff\0\0\0\xff\0\0\0\xff", 12);
    }
    RawGif& frame(int left, int top, int width, int height) {
        bytes_ += ',';
        for (int v : {left, top, width, height}) put16(v);
        // No local table; code size 2; one block: clear, index 1, end.
        bytes_ += std::string("\0\x02\x02\x4c\x01\0", 6);
        return *this;
    }
    // Appends the trailer to a copy, so bytes() can be called more than once.
    std::vector<std::uint8_t> bytes() const {
        std::string all = bytes_ + ';';
        return {all.begin(), all.end()};
    }

private:
    // GIF stores 16-bit values with the low byte first.
    void put16(int v) {
        bytes_.push_back(static_cast<char>(v & 0xff));
        bytes_.push_back(static_cast<char>((v >> 8) & 0xff));
    }
    std::string bytes_;
};

TEST(GifDecoder, RefusesHugePicturesOnTheirDescriptionBeforeDecodingThem) {
    // Takes the RawGif by value, so each case gets its own copy, and adds count frames of side by
    // side at the origin.
    auto frames = [](RawGif gif, int count, int side) {
        for (int i = 0; i < count; ++i) gif.frame(0, 0, side, side);
        return gif;
    };
    struct Case {
        const char* what;
        RawGif gif;
        const char* refusal;  // "" when accepted
    };
    // Frame numbers in the messages start at 1. The two 2048x2048 cases place the frame-count
    // limit for that canvas above 4 and below 10.
    const Case cases[] = {
        {"40 frames of 4096x4096", frames(RawGif(4096, 4096), 40, 4096), "the picture is 4096x4096"},
        {"one 30000x30000 frame on a small canvas", RawGif(16, 16).frame(0, 0, 30000, 30000), "frame 1 is 30000x30000"},
        {"a huge frame after a good one", RawGif(16, 16).frame(0, 0, 1, 1).frame(0, 0, 1, 4000),
         "frame 2 is 1x4000"},
        {"frames times the canvas", frames(RawGif(2048, 2048), 10, 1), "too many frames for its size"},
        {"as many frames as the canvas allows", frames(RawGif(2048, 2048), 4, 1), ""},
        {"a frame of no size", RawGif(2, 2).frame(0, 0, 0, 0).frame(0, 0, 1, 1), ""},
    };
    for (const auto& c : cases) {
        std::string error;
        auto picture = GifDecoder::decode(c.gif.bytes(), error);
        // An empty refusal marks a file that must be accepted, and its last frame's top-left pixel
        // must show the red data pixel.
        if (*c.refusal == 0) {
            ASSERT_TRUE(picture) << c.what << ": " << error;
            EXPECT_EQ(Pixel(*picture, picture->frames.size() - 1, 0, 0), (std::array<int, 4>{255, 0, 0, 255}))
                << c.what;
        } else {
            EXPECT_FALSE(picture) << c.what;
            EXPECT_EQ(error, c.refusal) << c.what;
        }
    }
}

TEST(GifDecoder, RefusesWhatIsNotAGif) {
    std::string path = (std::filesystem::temp_directory_path() / "tv-not-a-gif.gif").string();
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // load reads it.
    std::ofstream(path) << "GIF89a but then nothing sensible";
    GifDecoder decoder;
    std::string error;
    EXPECT_FALSE(decoder.load(path, error));
    // The error names the file that failed.
    EXPECT_NE(error.find(path), std::string::npos);
    std::remove(path.c_str());
    EXPECT_FALSE(decoder.load(path + ".missing", error));
    // A truncated file (the first half of a good one).
    std::string good = WriteGif("tv-gif-cut.gif", 2, 2, {{0, 0, 2, 2, {1, 2, 3, 1}, 10, DISPOSE_DO_NOT, -1}});
    std::string bytes;
    {
        std::ifstream in(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(good, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
    EXPECT_FALSE(decoder.load(good, error));
    std::remove(good.c_str());
}

}  // namespace
}  // namespace tv
