#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace tv {

// What the readers below say of a file that is not there or cannot be opened.
inline constexpr const char* kFileMissing = "the file is missing or cannot be read";

// Reads data files without trusting them: only regular files are opened (a FIFO or a
// device named by a quest would block or never end), and a file's size is checked before
// anything is allocated for it. Each returns what is wrong, or "" when the bytes were read.

// The whole file into `out`; a file of more than `maxBytes` is refused unread.
std::string ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& out);

// At most `limit` bytes from the start of the file into `out`, whatever its size;
// `size` gets the whole size.
std::string ReadRegularFileStart(const std::string& path, std::size_t limit, std::string& out, std::uint64_t& size);

// What is wrong with opening the file at all (not a regular file, larger than `maxBytes`),
// without opening it: for files that a library opens itself.
std::string RegularFileProblem(const std::string& path, std::uint64_t maxBytes);

// "64 KB", "16 MB": a limit as a player reads it.
std::string ByteCountText(std::size_t bytes);

}  // namespace tv
