/*
 * Tests that SeqReader::Open refuses FIFOs, device links, folders, missing files and files over a
 * size limit, and opens regular files and links to them. It also tests that ReadRegularFileStart
 * gives a file's first bytes and its full size. Each test works in its own temporary folder, which
 * SetUp makes empty and TearDown removes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "common/DataError.h"
#include "common/RegularFile.h"
#include "common/SeqReader.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps runs in parallel processes from sharing a folder.
        dir_ = fs::temp_directory_path() / ("tv_regular_file_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Writes the text in binary mode, so nothing is added to it, and returns the path.
    std::string write(const char* name, const std::string& text) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // What SeqReader::Open says of `path`, "" when it opens.
    static std::string OpenProblem(const std::string& path, std::size_t maxBytes) {
        try {
            SeqReader::Open(path, maxBytes);
            return "";
        } catch (const DataError& e) {
            return e.problem();
        }
    }

    fs::path dir_;
};

// None of these may block or read more than the limit: a FIFO would hang open(), a link
// to /dev/zero never ends, a sparse file claims gigabytes it would take to read.
TEST_F(RegularFileTest, RefusesWhatIsNotASmallRegularFile) {
    // Opening this FIFO for reading would block with no writer on the other end.
    const std::string fifo = (dir_ / "level.lvl").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path zero = dir_ / "options.cfg";
    fs::create_symlink("/dev/zero", zero);
    const fs::path sparse = dir_ / "big.lvl";
    { std::ofstream(sparse, std::ios::binary) << "x"; }
    // Sparse file: it claims 3 GiB while holding one written byte.
    fs::resize_file(sparse, 3ull << 30);

    struct Case {
        std::string path;
        std::string problem;
    } cases[] = {
        {fifo, "it is not a regular file"},
        {zero.string(), "it is not a regular file"},
        {dir_.string(), "it is not a regular file"},
        {sparse.string(), "it is larger than 16 MB"},
        {write("five.cfg", "\"abcd\""), "it is larger than 5 bytes"},
        {(dir_ / "none.cfg").string(), kFileMissing},
    };
    for (const Case& c : cases) {
        // The sparse file is tested against 16 MiB and the rest against 5 bytes. "abcd" with its
        // quotes is 6 bytes, one over the limit.
        EXPECT_EQ(OpenProblem(c.path, c.path == sparse.string() ? 16u << 20 : 5), c.problem) << c.path;
    }
}

TEST_F(RegularFileTest, ReadsAFileUpToItsLimitAndTheStartOfALargerOne) {
    const std::string path = write("a.dat", "\"abcd\"");
    // A 6-byte file opens with a limit of 6, so a file exactly at the limit is accepted.
    EXPECT_EQ(OpenProblem(path, 6), "");
    fs::create_symlink(path, dir_ / "link.dat");
    // A link to a regular file inside the folder opens like the file itself.
    EXPECT_EQ(OpenProblem((dir_ / "link.dat").string(), 6), "");

    std::string start;
    std::uint64_t size = 0;
    // Reads only the first 3 bytes but reports the whole size. The empty result means no problem.
    EXPECT_EQ(ReadRegularFileStart(path, 3, start, size), "");
    EXPECT_EQ(start, "\"ab");
    EXPECT_EQ(size, 6u);
}

}  // namespace
}  // namespace tv
