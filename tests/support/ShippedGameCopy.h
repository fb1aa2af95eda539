#pragma once
#include <filesystem>
#include <set>
#include <string>

namespace tv::testing {

// A private copy of the shipped game folder's quest files (the game writes its settings
// and saves into its folder), without the pictures, models and sounds the fakes never open.
inline void CopyShippedGameFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    fs::create_directories(to / "3d");
    const std::set<std::string> media = {"3d", "snd", "mnu", "video", "item", "portraits", "tpl"};
    for (const auto& entry : fs::directory_iterator(from)) {
        const fs::path& file = entry.path();
        const std::string ext = file.extension().string();
        if (entry.is_directory() && !media.count(file.filename().string()))
            fs::copy(file, to / file.filename(), fs::copy_options::recursive);
        else if (ext == ".dat" || ext == ".qst")
            fs::copy_file(file, to / file.filename());
    }
    for (const auto& entry : fs::directory_iterator(from / "3d"))
        if (entry.path().extension() == ".txt") fs::copy_file(entry.path(), to / "3d" / entry.path().filename());
}

}  // namespace tv::testing
