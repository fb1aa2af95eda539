/*
 * Decides from the first bytes of a picture file whether decoding may go ahead. The whole file's
 * size is checked first, then the format is chosen by its mark (or by a ".tga" name, since TGA has
 * none), its width and height are read from that format's header, and the result is checked
 * against the engine's side and pixel limits. Each format reader returns nothing when the header
 * is too short or damaged; only the BMP reader also writes a specific refusal into `problem`. The
 * caller gets a sentence to show, or "" when the picture passes.
 */
#include "platform/formats/PictureHeader.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/formats/ByteReader.h"
#include "platform/formats/FormatLimits.h"

namespace tv::formats {

namespace {

// Signed 64-bit sides, so that PCX sizes worked out by subtraction can go below 1 and be refused
// as such rather than wrap.
struct Size {
    std::int64_t width = 0, height = 0;
};

// Only the name's characters are folded to lower case, so `end` must already be written in lower
// case (".tga").
bool EndsWithIgnoringCase(std::string_view name, std::string_view end) {
    return name.size() >= end.size() &&
           std::equal(end.begin(), end.end(), name.end() - static_cast<std::ptrdiff_t>(end.size()),
                      [](char e, char n) { return std::tolower(static_cast<unsigned char>(n)) == e; });
}

// BMP: the size is in the info header; run-length packed pictures are refused, since
// their decoding trusts the packed data to fit the picture.
std::optional<Size> BmpSize(Bytes b, std::string& problem) {
    // 26 bytes reach the end of the 12-byte core header's sizes; the longer info header needs 34
    // to reach its compression field.
    if (b.size() < 26) return std::nullopt;
    const std::int32_t infoSize = ReadI32(b, 14);
    // A 12-byte info header keeps 16-bit width and height at bytes 18 and 20; longer headers keep
    // 32-bit ones at 18 and 22.
    if (infoSize == 12) return Size{ReadU16(b, 18), ReadU16(b, 20)};
    if (b.size() < 34) return std::nullopt;
    const std::int32_t compression = ReadI32(b, 30);
    if (compression == 1 || compression == 2) {
        problem = "it is a run-length packed BMP, which the engine does not read";
        return std::nullopt;
    }
    return Size{ReadI32(b, 18), ReadI32(b, 22)};
}

std::optional<Size> PngSize(Bytes b) {
    // The first chunk must be IHDR, whose big-endian width and height follow its type at bytes 16
    // and 20.
    if (b.size() < 24 || ReadU32BigEndian(b, 12) != 0x49484452) return std::nullopt;  // "IHDR"
    return Size{ReadU32BigEndian(b, 16), ReadU32BigEndian(b, 20)};
}

// JPEG: walks the marker segments up to the first start-of-frame.
std::optional<Size> JpegSize(Bytes b) {
    // Starts after the two-byte start-of-image marker that PictureProblem already matched.
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return std::nullopt;
        const std::uint8_t marker = b[at + 1];
        // A 0xFF after 0xFF is padding: stepping one byte makes the second 0xFF the next marker's
        // lead byte.
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // These markers are two bytes long with no length field, so the walk steps over just them.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a length
            at += 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return std::nullopt;  // scan data before any frame
        const std::uint16_t length = ReadU16BigEndian(b, at + 2);
        // Start-of-frame markers run 0xC0 to 0xCF, less 0xC4, 0xC8 and 0xCC, which share that
        // range but are not frames.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size()) return std::nullopt;
            // In a frame segment the length is at +2, the sample precision at +4, the height at +5
            // and the width at +7, all big-endian; +9 bytes are needed to read the width.
            return Size{ReadU16BigEndian(b, at + 7), ReadU16BigEndian(b, at + 5)};
        }
        // A segment's length counts its own two bytes, so anything below 2 cannot be a segment;
        // the next marker lies 2 + length bytes on.
        if (length < 2) return std::nullopt;
        at += 2 + std::size_t{length};
    }
    return std::nullopt;
}

std::optional<Size> PcxSize(Bytes b) {
    if (b.size() < 12) return std::nullopt;
    const std::int64_t xMin = ReadU16(b, 4), yMin = ReadU16(b, 6), xMax = ReadU16(b, 8), yMax = ReadU16(b, 10);
    // The header holds an inclusive window, so a picture spanning 0..639 is 640 wide; a max below
    // its min gives a size under 1.
    return Size{xMax - xMin + 1, yMax - yMin + 1};
}

std::optional<Size> TgaSize(Bytes b) {
    if (b.size() < 18) return std::nullopt;
    // Width and height are little-endian 16-bit values at bytes 12 and 14 of the 18-byte header.
    return Size{ReadU16(b, 12), ReadU16(b, 14)};
}

}  // namespace

// The file-size check comes before any byte is looked at, so a too-large file is refused even when
// `b` is empty.
std::string PictureProblem(Bytes b, std::string_view fileName, std::uint64_t fileSize) {
    if (fileSize > kMaxPictureFileBytes)
        return "it is larger than " + std::to_string(kMaxPictureFileBytes >> 20) + " MB";
    std::string problem;
    std::optional<Size> size;
    const auto starts = [&](std::initializer_list<std::uint8_t> mark) {
        return b.size() >= mark.size() && std::equal(mark.begin(), mark.end(), b.begin());
    };
    if (starts({'B', 'M'}))
        size = BmpSize(b, problem);
    else if (starts({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}))
        size = PngSize(b);
    else if (starts({0xFF, 0xD8}))
        size = JpegSize(b);
    else if (starts({0x0A}) && !EndsWithIgnoringCase(fileName, ".tga"))
        size = PcxSize(b);
    else if (EndsWithIgnoringCase(fileName, ".tga"))
        size = TgaSize(b);
    else
        return "it is not a picture the engine reads (BMP, PNG, JPEG, TGA or PCX)";
    // Checked before `size`, because a refused BMP also returns no size and must report the
    // refusal, not a damaged header.
    if (!problem.empty()) return problem;
    if (!size) return "its header is damaged or cut short";
    if (size->width < 1 || size->height < 1)
        return "its size " + std::to_string(size->width) + " x " + std::to_string(size->height) + " is not a picture's";
    // The product is only formed once both sides are known to be between 1 and kMaxPictureSide, so
    // it is positive and does not overflow.
    if (size->width > kMaxPictureSide || size->height > kMaxPictureSide ||
        static_cast<std::uint64_t>(size->width * size->height) > kMaxPicturePixels)
        return "its size " + std::to_string(size->width) + " x " + std::to_string(size->height) +
               " is more than the engine draws (" + std::to_string(kMaxPictureSide) + " pixels a side, " +
               std::to_string(kMaxPicturePixels) + " in all)";
    return "";
}

}  // namespace tv::formats
