/*
 * Copies the game folder once per process into a scratch folder and writes each fuzz input as a
 * file inside it. Scratch makes the copy on first call and registers its removal at exit, and
 * WriteInput goes through Scratch, so the copy always exists before an input is written.
 */
#include "FuzzScratch.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tv::fuzz {

namespace fs = std::filesystem;

namespace {

fs::path MakeScratch() {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path folder = base / ("tv_fuzz_" + std::to_string(::getpid()));
    // Clears any leftover folder under this process id, so the copy never merges into a stale one.
    fs::remove_all(folder);
    const char* game = std::getenv("TV_FUZZ_GAME");
    // An unset or empty TV_FUZZ_GAME falls back to the fixture game.
    fs::copy(game && *game ? game : FUZZ_FIXTURE_GAME, folder, fs::copy_options::recursive);
    for (const char* sub : {"lvl", "3d", "cut", "dlg", "scr", "shops", "tpl", "saves"}) fs::create_directories(folder / sub);
    return folder;
}

}  // namespace

std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

const std::string& Scratch() {
    // Never destroyed: the exit handler that removes the folder still needs its name.
    static const std::string* folder = [] {
        const auto* made = new std::string(MakeScratch().string() + "/");
        std::atexit([] { std::error_code ignored; fs::remove_all(*folder, ignored); });
        return made;
    }();
    return *folder;
}

std::string WriteInput(const std::string& relative, const std::uint8_t* data, std::size_t size) {
    const std::string path = Scratch() + relative;
    // The temporary stream closes at the end of this statement, so the file is complete when its
    // path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    return path;
}

}  // namespace tv::fuzz
