/*
 * Gives a test a scratch folder under the system temp directory, named by the tag and the process
 * id; the constructor empties and recreates it, the destructor deletes it, and the helpers build
 * paths in it and write or read whole files as raw bytes.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace tv {

// A scratch folder removed when the test ends.
struct TempFolder {
    explicit TempFolder(const std::string& tag)
        : path(std::filesystem::temp_directory_path() / (tag + "_" + std::to_string(::getpid()))) {
        // Removes anything left over under the same name before the empty folder is created.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    std::string file(const std::string& name) const { return (path / name).string(); }
    std::string folder() const { return path.string() + "/"; }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name, std::ios::binary) << text;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::path path;
};

}  // namespace tv
