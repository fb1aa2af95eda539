/*
 * Reads files only after making sure they are regular files of an accepted size. OpenRegular
 * checks the name with stat, opens it without blocking, and checks the open descriptor again with
 * fstat. ReadRegularFile and ReadRegularFileStart then read through ReadInto, and FileDescriptor
 * closes the descriptor on every return. RegularFileProblem makes the name check alone and opens
 * nothing.
 */
#include "common/RegularFile.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tv {

namespace {

constexpr const char* kNotRegular = "it is not a regular file";

// Owns one descriptor, or none when it holds a negative value, and closes it when destroyed;
// copying is deleted so that two owners never close the same descriptor.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes the descriptor held before taking `fd`, so OpenRegular can fill one that was made
    // empty with -1.
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

// Opens without blocking (the name may have been swapped for a FIFO since it was looked
// at) and checks again, on the open file, that it is a regular one.
std::string OpenRegular(const std::string& path, FileDescriptor& fd, std::uint64_t& size) {
    struct stat seen {};
    if (path.empty() || ::stat(path.c_str(), &seen) != 0) return kFileMissing;
    if (!S_ISREG(seen.st_mode)) return kNotRegular;
    fd.reset(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return kFileMissing;
    // The size is taken from the open file, so it belongs to the file the read below sees, even if
    // the name was changed in between.
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0) return kFileMissing;
    if (!S_ISREG(opened.st_mode)) return kNotRegular;
    size = static_cast<std::uint64_t>(opened.st_size);
    return "";
}

// Reads up to out.size() bytes; false when the file ended early or could not be read.
bool ReadInto(int fd, std::string& out) {
    std::size_t done = 0;
    while (done < out.size()) {
        ssize_t got = ::read(fd, out.data() + done, out.size() - done);
        if (got < 0 && errno == EINTR) continue;
        // A return of 0 means the file ended before `out` was full, for example because it shrank
        // after fstat.
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace

std::string ByteCountText(std::size_t bytes) {
    // Only whole units are used: 65536 gives "64 KB", 3145728 gives "3 MB", and 1536 stays "1536
    // bytes".
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

std::string RegularFileProblem(const std::string& path, std::uint64_t maxBytes) {
    struct stat seen {};
    if (path.empty() || ::stat(path.c_str(), &seen) != 0) return kFileMissing;
    if (!S_ISREG(seen.st_mode)) return kNotRegular;
    if (static_cast<std::uint64_t>(seen.st_size) > maxBytes)
        return "it is larger than " + ByteCountText(static_cast<std::size_t>(maxBytes));
    return "";
}

std::string ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& out) {
    out.clear();
    FileDescriptor fd(-1);
    std::uint64_t size = 0;
    if (std::string problem = OpenRegular(path, fd, size); !problem.empty()) return problem;
    if (size > maxBytes) return "it is larger than " + ByteCountText(maxBytes);
    out.resize(static_cast<std::size_t>(size));
    if (!ReadInto(fd.get(), out)) {
        out.clear();
        return kFileMissing;
    }
    return "";
}

std::string ReadRegularFileStart(const std::string& path, std::size_t limit, std::string& out, std::uint64_t& size) {
    out.clear();
    FileDescriptor fd(-1);
    if (std::string problem = OpenRegular(path, fd, size); !problem.empty()) return problem;
    // Reads min(size, limit) bytes: with a limit of 4096, a 10000-byte file gives 4096 bytes in
    // `out` and 10000 in `size`.
    out.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size, limit)));
    if (!ReadInto(fd.get(), out)) {
        out.clear();
        return kFileMissing;
    }
    return "";
}

}  // namespace tv
