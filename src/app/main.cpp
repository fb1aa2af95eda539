#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

#include "app/App.h"

// The game folder is the program's own folder.
static std::string programFolder(const char* argv0) {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::filesystem::path exe = n > 0 ? std::filesystem::path(std::string(buf, static_cast<std::size_t>(n)))
                                      : std::filesystem::absolute(argv0);
    return exe.parent_path().string() + "/";
}

int main(int, char** argv) { return tv::RunThornvale(programFolder(argv[0])); }
