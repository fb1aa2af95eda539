#include "platform/formats/FileBytes.h"

#include <filesystem>
#include <fstream>

#include "platform/formats/FormatLimits.h"
#include "platform/formats/PictureHeader.h"

namespace tv::formats {

namespace {

// Reads at most `limit` bytes from the start of the file (refusing a longer file when
// `whole` is set); `size` gets the whole size.
std::string ReadStart(const std::string& path, std::size_t limit, bool whole, std::vector<std::uint8_t>& out,
                      std::uint64_t& size) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return "it is not there";
    size = std::filesystem::file_size(path, ec);
    if (ec) return "it cannot be read";
    if (whole && size > limit) return "it is larger than " + std::to_string(limit >> 20) + " MB";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "it cannot be read";
    out.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size, limit)));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (in.gcount() != static_cast<std::streamsize>(out.size())) return "it cannot be read";
    return "";
}

}  // namespace

FileBytes ReadFileBytes(const std::string& path, std::size_t maxBytes) {
    FileBytes file;
    std::uint64_t size = 0;
    file.problem = ReadStart(path, maxBytes, true, file.bytes, size);
    if (!file.problem.empty()) file.bytes.clear();
    return file;
}

std::string PictureFileProblem(const std::string& path) {
    std::vector<std::uint8_t> head;
    std::uint64_t size = 0;
    if (std::string problem = ReadStart(path, kPictureHeaderBytes, false, head, size); !problem.empty()) return problem;
    return PictureProblem(head, path, size);
}

}  // namespace tv::formats
