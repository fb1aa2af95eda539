// The GIF decoder on small files written here with giflib's encoder.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/gif/GifDecoder.h"

namespace tv {
namespace {

struct FrameSpec {
    int left, top, width, height;
    std::vector<GifPixelType> pixels;
    int delayCs;
    int disposal;
    int transparent;
};

// Palette: 0 black, 1 red, 2 green, 3 blue.
std::string WriteGif(const std::string& name, int w, int h, const std::vector<FrameSpec>& frames) {
    std::string path = (std::filesystem::temp_directory_path() / name).string();
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    EXPECT_NE(gif, nullptr);
    GifColorType colours[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, w, h, 2, 0, map);
    for (const auto& f : frames) {
        GraphicsControlBlock gcb{f.disposal, false, f.delayCs, f.transparent};
        GifByteType ext[4];
        EGifGCBToExtension(&gcb, ext);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
        EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, false, nullptr);
        std::vector<GifPixelType> row;
        for (int y = 0; y < f.height; ++y) {
            row.assign(f.pixels.begin() + y * f.width, f.pixels.begin() + (y + 1) * f.width);
            EGifPutLine(gif, row.data(), f.width);
        }
    }
    GifFreeMapObject(map);
    EGifCloseFile(gif, &error);
    return path;
}

std::array<int, 4> Pixel(const AnimatedPicture& p, std::size_t frame, int x, int y) {
    const auto& rgba = p.frames[frame].rgba;
    std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

TEST(GifDecoder, ComposesFramesWithOffsetsTransparencyAndDisposal) {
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
    EXPECT_EQ(delays, (std::vector<std::uint32_t>{200, 100, 50, 70}));
    EXPECT_EQ(picture->frameAt(0), 0u);
    EXPECT_EQ(picture->frameAt(199), 0u);
    EXPECT_EQ(picture->frameAt(200), 1u);
    EXPECT_EQ(picture->frameAt(350), 3u);
    EXPECT_EQ(picture->frameAt(420 + 10), 0u);  // round again
}

TEST(GifDecoder, RefusesWhatIsNotAGif) {
    std::string path = (std::filesystem::temp_directory_path() / "tv-not-a-gif.gif").string();
    std::ofstream(path) << "GIF89a but then nothing sensible";
    GifDecoder decoder;
    std::string error;
    EXPECT_FALSE(decoder.load(path, error));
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
