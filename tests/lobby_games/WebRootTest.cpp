// The server's web root as the game reads it: the news page through the news reader, the
// banner and guild logo through the GIF decoder at the sizes the lobby shows them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TestWebRoot.h"
#include "lobby/NewsRtf.h"
#include "platform/gif/GifDecoder.h"
#include "server/ServerConfig.h"

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps its configuration for the process's life once the pictures' text is laid out.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace tv::testing {
namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(WebRoot, TheNewsPageReadsAsStyledParagraphs) {
    std::string rtf = ReadAll(THORNVALE_WEB_SOURCE "/news.rtf");
    ASSERT_FALSE(rtf.empty());
    auto news = lobby::ReadNewsRtf(rtf);
    ASSERT_GE(news.size(), 10u);
    // The masthead: centred, bold, larger, in the first colour of the table.
    EXPECT_EQ(news[0].plainText(), "Hearthlink Herald");
    EXPECT_EQ(news[0].align, lobby::RichAlign::Centre);
    ASSERT_FALSE(news[0].runs.empty());
    EXPECT_TRUE(news[0].runs[0].bold);
    EXPECT_EQ(news[0].runs[0].points, 14);
    EXPECT_EQ(news[0].runs[0].colour, (lobby::Rgb{255, 204, 96}));
    std::string all;
    for (const auto& p : news) all += p.plainText() + "\n";
    // Windows-1252 escapes and symbol words arrive as UTF-8; no control word leaks into the text.
    EXPECT_NE(all.find("Gr\xC3\xBC\xC3\x9F" "e"), std::string::npos);
    EXPECT_NE(all.find("\xE2\x80\x9CPass\xE2\x80\x9D"), std::string::npos);
    EXPECT_EQ(all.find('\\'), std::string::npos);
    EXPECT_EQ(all.find("Hearthlink news"), std::string::npos);  // the info group is skipped
}

TEST(WebRoot, BannerAndGuildLogoAreAnimatedGifsOfTheirControlsSizes) {
    TempWebRoot web;
    struct Case {
        std::string file;
        int width, height;
    } cases[] = {{web.banner(), 484, 64}, {web.guildLogo(), 45, 45}};
    for (const auto& c : cases) {
        std::string error;
        auto picture = GifDecoder().load(c.file, error);
        ASSERT_TRUE(picture) << c.file << ": " << error;
        EXPECT_EQ(picture->width, c.width);
        EXPECT_EQ(picture->height, c.height);
        EXPECT_GT(picture->frames.size(), 1u) << c.file;
        EXPECT_NE(picture->frames[0].rgba, picture->frames[1].rgba) << c.file;
    }
}

TEST(WebRoot, TheDefaultSettingsNameItsFilesAndARelativeRootLiesBesideTheSettingsFile) {
    server::ServerConfig defaults;
    EXPECT_TRUE(defaults.newsAddress.ends_with("/news.rtf"));
    EXPECT_TRUE(defaults.bannerAddress.ends_with("/banner.gif"));

    std::string folder = MakeTempFolder();
    struct Case {
        std::string line;  // empty: the default root
        std::string root;
    } cases[] = {{"", folder + "/web"}, {"web_root = site/www", folder + "/site/www"}, {"web_root = /srv/web", "/srv/web"}};
    for (const auto& c : cases) {
        WriteFile(folder + "/server.cfg", c.line + "\n");
        std::string error;
        auto config = server::ReadServerConfig(folder + "/server.cfg", error);
        ASSERT_TRUE(config) << error;
        EXPECT_EQ(config->webRoot, c.root) << c.line;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tv::testing
