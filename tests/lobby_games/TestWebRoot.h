#pragma once
// The web root's pictures as the build draws them, in a folder of the test's own.
#include <filesystem>
#include <string>

#include "Generator.h"
#include "LobbyClientFixture.h"

namespace tv::testing {

class TempWebRoot {
public:
    TempWebRoot() : folder_(MakeTempFolder()) { assets::writeWebPictures(folder_); }
    ~TempWebRoot() { std::filesystem::remove_all(folder_); }
    std::string banner() const { return folder_ + "/banner.gif"; }
    std::string guildLogo() const { return folder_ + "/guild.gif"; }

private:
    std::string folder_;
};

}  // namespace tv::testing
