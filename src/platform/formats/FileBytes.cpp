/*
 * Reads quest files from disk, either whole up to a size limit or just the start of a picture, and
 * reports a missing file in the engine's own words.
 */
#include "platform/formats/FileBytes.h"

#include "common/RegularFile.h"
#include "platform/formats/FormatLimits.h"
#include "platform/formats/PictureHeader.h"

namespace tv::formats {

namespace {

std::vector<std::uint8_t> AsBytes(const std::string& text) { return {text.begin(), text.end()}; }

// Our own words for a file that is missing, as the engine's callers expect them.
std::string Plain(const std::string& problem) {
    return problem == kFileMissing ? "it is not there" : problem;
}

}  // namespace

FileBytes ReadFileBytes(const std::string& path, std::size_t maxBytes) {
    FileBytes file;
    std::string text;
    // The bytes are copied only when the read succeeded, so a failed read leaves bytes empty.
    file.problem = Plain(ReadRegularFile(path, maxBytes, text));
    if (file.problem.empty()) file.bytes = AsBytes(text);
    return file;
}

std::string PictureFileProblem(const std::string& path) {
    std::string head;
    std::uint64_t size = 0;
    // Only the first kPictureHeaderBytes are read, but the full size is passed on so the header
    // check can judge the size too.
    if (std::string problem = Plain(ReadRegularFileStart(path, kPictureHeaderBytes, head, size)); !problem.empty())
        return problem;
    return PictureProblem(AsBytes(head), path, size);
}

}  // namespace tv::formats
