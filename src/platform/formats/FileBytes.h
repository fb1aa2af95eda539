#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tv::formats {

// A whole quest file in memory, or why it could not be read. Files larger than the limit
// are refused before anything is allocated for them.
struct FileBytes {
    std::vector<std::uint8_t> bytes;
    std::string problem;  // "" when read
};
FileBytes ReadFileBytes(const std::string& path, std::size_t maxBytes);

// Reads the start of a picture file and checks its header (PictureProblem). Returns what
// is wrong, "it is not there" for a missing file, or "".
std::string PictureFileProblem(const std::string& path);

}  // namespace tv::formats
