// Picture headers are read before decoding: sizes beyond the limits are never decoded.
#include <gtest/gtest.h>

#include "support/BrokenFiles.h"
#include "platform/formats/PictureHeader.h"

namespace tv::testsupport {
namespace {

// A 54-byte header: the 14-byte file header, then a 40-byte info header whose size field sits at
// 14. Width is at 18 and height at 22, the bit count (24) at 28, and the compression at 30, where
// 1 is the run-length case tested below.
FileBytes Bmp(std::int32_t width, std::int32_t height, std::int32_t compression = 0) {
    FileBytes b(54, 0);
    b[0] = 'B', b[1] = 'M';
    PutI32(b, 14, 40);
    PutI32(b, 18, width);
    PutI32(b, 22, height);
    b[28] = 24;
    PutI32(b, 30, compression);
    return b;
}

// The PNG signature and the IHDR chunk's length and type, followed by width and height in
// big-endian order. The header ends after the height.
FileBytes Png(std::uint32_t width, std::uint32_t height) {
    FileBytes b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {width, height})
        for (int shift : {24, 16, 8, 0}) b.push_back(static_cast<std::uint8_t>(v >> shift));
    return b;
}

// A JPEG start with a metadata segment before its frame header.
FileBytes Jpeg(std::uint16_t width, std::uint16_t height) {
    FileBytes b = {0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x06, 'E', 'x', 'i', 'f', 0xFF, 0xC0, 0x00, 0x11, 0x08};
    // The frame header stores height before width, each big-endian. The 12 zero bytes after them
    // stand for the rest of the frame header.
    for (std::uint16_t v : {height, width}) b.push_back(static_cast<std::uint8_t>(v >> 8)), b.push_back(v & 0xFF);
    b.resize(b.size() + 12, 0);
    return b;
}

// An 18-byte TGA header of image type 2, with width at 12 and height at 14, both little-endian.
FileBytes Tga(std::uint16_t width, std::uint16_t height) {
    FileBytes b(18, 0);
    b[2] = 2;
    b[12] = width & 0xFF, b[13] = width >> 8, b[14] = height & 0xFF, b[15] = height >> 8;
    return b;
}

FileBytes Pcx(std::uint16_t width, std::uint16_t height) {
    FileBytes b(128, 0);
    b[0] = 0x0A, b[1] = 5, b[2] = 1;
    // PCX stores the last column and row rather than the size, so 320 × 200 is written as 319 and
    // 199.
    b[8] = (width - 1) & 0xFF, b[9] = (width - 1) >> 8, b[10] = (height - 1) & 0xFF, b[11] = (height - 1) >> 8;
    return b;
}

struct PictureCase {
    std::string name;
    FileBytes head;
    std::string file;
    // The problem text only has to contain said; an empty said means the header must pass.
    std::string said;  // "" when it may be decoded
};

class PictureHeader : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureHeader, SizeIsCheckedBeforeDecoding) {
    const PictureCase& c = GetParam();
    // The header is passed as the whole file, so its own length is the file size checked against
    // the size limit.
    const std::string problem = formats::PictureProblem(c.head, c.file, c.head.size());
    if (c.said.empty())
        EXPECT_EQ(problem, "");
    else
        EXPECT_NE(problem.find(c.said), std::string::npos) << problem;
}

// The cases pin the limits from both sides without stating them. 640 × 480, 256², 512², 128 × 64
// and 320 × 200 pass, while 60000², 100000 × 1, 9000², 8000² and 65535² are refused with their
// size in the message. sky.TGA shows that an upper-case extension is read.
const PictureCase kPictures[] = {
    {"GameSizedBmp", Bmp(640, 480), "bg.bmp", ""},
    {"HugeBmp", Bmp(60000, 60000), "huge.bmp", "60000 x 60000"},
    {"BmpOfNegativeWidth", Bmp(-8, 8), "a.bmp", "not a picture's"},
    {"RunLengthBmp", Bmp(8, 8, 1), "a.bmp", "run-length"},
    {"CutBmp", FileBytes{'B', 'M', 0, 0}, "a.bmp", "damaged"},
    {"Png", Png(256, 256), "a.png", ""},
    {"WidePng", Png(100000, 1), "a.png", "100000 x 1"},
    {"Jpeg", Jpeg(512, 512), "a.jpg", ""},
    {"HugeJpeg", Jpeg(9000, 9000), "a.jpg", "9000 x 9000"},
    {"ManyPixelJpeg", Jpeg(8000, 8000), "a.jpg", "8000 x 8000"},
    {"JpegWithoutFrame", FileBytes{0xFF, 0xD8, 0xFF, 0xDA, 0, 2}, "a.jpg", "damaged"},
    {"Tga", Tga(128, 64), "sky.TGA", ""},
    {"HugeTga", Tga(65535, 65535), "a.tga", "65535 x 65535"},
    {"Pcx", Pcx(320, 200), "a.pcx", ""},
    {"RandomBytes", FileBytes{1, 2, 3, 4, 5, 6, 7, 8}, "a.jpg", "not a picture the engine reads"},
    {"Empty", FileBytes{}, "a.bmp", "not a picture"},
};
INSTANTIATE_TEST_SUITE_P(Pictures, PictureHeader, ::testing::ValuesIn(kPictures),
                         [](const auto& info) { return info.param.name; });

TEST(PictureHeaderFile, AFileBeyondTheSizeLimitIsNotRead) {
    // The 8 × 8 header is fine; a stated size of 2^40 bytes alone refuses the file.
    EXPECT_NE(formats::PictureProblem(Bmp(8, 8), "a.bmp", 1ull << 40).find("larger than"), std::string::npos);
}

}  // namespace
}  // namespace tv::testsupport
