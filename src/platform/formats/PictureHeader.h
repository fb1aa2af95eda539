#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/formats/Bytes.h"

namespace tv::formats {

// Checks a picture before it is decoded: `head` is the start of the file (up to
// kPictureHeaderBytes of it), `fileSize` its whole size. The format is told by its first
// bytes (BMP, PNG, JPEG, PCX) or, for TGA which has no mark, by the name. Returns what is
// wrong (not a picture the engine reads, a size beyond kMaxPictureSide or
// kMaxPicturePixels, a BMP packed with run lengths), or "" when decoding may go ahead.
std::string PictureProblem(Bytes head, std::string_view fileName, std::uint64_t fileSize);

}  // namespace tv::formats
