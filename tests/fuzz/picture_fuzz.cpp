// A picture's header checked before decoding: the first byte picks the file name the
// picture goes by (TGA is told by its name alone) and whether the file is taken as far
// longer than its header; the rest is the file's start.
#include <array>

#include "FuzzScratch.h"
#include "platform/formats/PictureHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const std::array<const char*, 8> names = {"a.bmp", "a.tga", "a.png", "a.jpg", "a.pcx", "a.TGA", "a", "a.jpeg"};
    const std::uint64_t fileSize = (data[0] & 8) ? (std::uint64_t{1} << 40) : size - 1;
    tv::formats::PictureProblem(tv::formats::Bytes(data + 1, size - 1), names[data[0] & 7], fileSize);
    return 0;
}
