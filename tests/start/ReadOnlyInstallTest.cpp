// Where the player's files go: the game folder while it can be written, the XDG folders
// of an installed copy otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "common/Paths.h"
#include "persistence/GameSaving.h"
#include "start/ConfigFiles.h"
#include "start/StartProgram.h"
#include "TempFolder.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

EnvironmentLookup Env(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> const char* {
        auto it = values.find(name);
        return it == values.end() ? nullptr : it->second.c_str();
    };
}

TEST(UserFolders, XdgFoldersAndTheirDefaults) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* config;
        const char* data;
    };
    const Case cases[] = {
        {{{"HOME", "/home/ann"}}, "/home/ann/.config/thornvale/", "/home/ann/.local/share/thornvale/"},
        {{{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/data/"}},
         "/cfg/thornvale/", "/data/thornvale/"},
        // Empty or relative values count as unset.
        {{{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", "rel/data"}},
         "/home/ann/.config/thornvale/", "/home/ann/.local/share/thornvale/"},
    };
    for (const Case& c : cases) {
        UserFolders f = XdgUserFolders(Env(c.env));
        EXPECT_EQ(f.config, c.config);
        EXPECT_EQ(f.data, c.data);
    }
}

TEST(UserFolders, AWritableGameFolderKeepsEverything) {
    TempFolder game("tv_user_writable");
    UserFolders f = UserFoldersFor(game.folder(), Env({{"XDG_CONFIG_HOME", "/cfg"}}));
    EXPECT_EQ(f.config, game.folder());
    EXPECT_EQ(f.data, game.folder());
}

TEST(UserFolders, TheUsersCopyIsReadFirstAndWritesGoThere) {
    TempFolder game("tv_user_game");
    TempFolder user("tv_user_config");
    Settings settings;
    settings.dataFolder = game.folder();
    settings.userFolders = UserFolders{user.folder() + "thornvale/", user.folder() + "data/"};
    game.write("controls.cfg", "38\r\n40\r\n39\r\n37\r\n999\r\n32\r\n998\r\n");
    ConfigLocation controls = ConfigFileLocation(settings, KEY_BINDINGS_FILE);
    EXPECT_EQ(controls.read, game.file("controls.cfg"));  // only the game folder has one
    EXPECT_EQ(controls.write, user.folder() + "thornvale/controls.cfg");
    EXPECT_TRUE(fs::is_directory(user.folder() + "thornvale"));

    settings.keys = DefaultKeyBindings();
    settings.keys[KEY_ATTACK] = 65;
    EXPECT_EQ(SaveKeyBindings(settings), "");
    EXPECT_EQ(ConfigFileLocation(settings, KEY_BINDINGS_FILE).read, user.folder() + "thornvale/controls.cfg");
    EXPECT_EQ(RereadKeyBindings(settings)[KEY_ATTACK], 65);
    EXPECT_EQ(ReadKeyBindings(game.file("controls.cfg"))[KEY_ATTACK], 999);
}

// The game logic against a game folder that cannot be written: its shipped settings are
// read, the player's changes, saves and new files go to the XDG folders, and the game
// folder is left as it was.
class ReadOnlyInstall : public ::testing::Test {
protected:
    void SetUp() override {
        // The unprivileged run copies the catalogue where that user can read it.
        const char* content = std::getenv("TV_SHIPPED_CONTENT_DIR");
        fs::copy_file(fs::path(content ? content : SHIPPED_CONTENT_DIR) / "items.dat", game.path / "items.dat");
        game.write("tvc.dat", "\"\"\r\n");
        game.write("options.cfg", "#FALSE#\r\n#TRUE#\r\n#TRUE#\r\n#TRUE#\r\n#TRUE#\r\n#TRUE#\r\n#TRUE#\r\n#TRUE#\r\n");
        fs::permissions(game.path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        if (IsWritableFolder(game.folder()))
            GTEST_SKIP() << "running as root: a read-only folder can still be written, so there is nothing to test "
                            "(the test read_only_install_unprivileged runs these as another user)";
        saveEnv("XDG_CONFIG_HOME");
        saveEnv("XDG_DATA_HOME");
        ::setenv("XDG_CONFIG_HOME", (home.path / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home.path / "data").c_str(), 1);
    }
    void TearDown() override {
        fs::permissions(game.path, fs::perms::owner_all, fs::perm_options::add);
        for (const auto& [name, value] : savedEnv) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }
    void saveEnv(const char* name) {
        const char* v = std::getenv(name);
        savedEnv[name] = v ? std::optional<std::string>(v) : std::nullopt;
    }
    std::string config() const { return (home.path / "config/thornvale/").string(); }
    std::string data() const { return (home.path / "data/thornvale/").string(); }

    TempFolder game{"tv_readonly_game"};
    TempFolder home{"tv_readonly_home"};
    std::map<std::string, std::optional<std::string>> savedEnv;
    Settings settings;
    CharacterState character;
};

TEST_F(ReadOnlyInstall, SettingsAreReadFromTheGameFolderAndWrittenToTheUsersFolder) {
    StartReport report = StartProgram(settings, character, game.folder());
    ASSERT_FALSE(report.fatal) << *report.fatal;
    EXPECT_TRUE(report.notices.empty()) << report.notices.front();
    EXPECT_EQ(settings.userFolders.config, config());
    EXPECT_EQ(settings.userFolders.data, data());
    EXPECT_FALSE(settings.options[OPT_MULTITEXTURING]);  // the game folder's options.cfg
    // Files the game folder lacks get their defaults in the user's folder.
    EXPECT_TRUE(fs::exists(config() + "controls.cfg"));
    EXPECT_TRUE(fs::exists(config() + "rez.cfg"));
    EXPECT_FALSE(fs::exists(game.path / "controls.cfg"));

    // The options screen's OK writes the user's copy, which is read first from then on.
    settings.options[OPT_MULTITEXTURING] = true;
    settings.options[OPT_GAME_MUSIC] = false;
    EXPECT_EQ(SaveOptions(settings), "");
    Settings again;
    ASSERT_FALSE(StartProgram(again, character, game.folder()).fatal);
    EXPECT_TRUE(again.options[OPT_MULTITEXTURING]);
    EXPECT_FALSE(again.options[OPT_GAME_MUSIC]);
    EXPECT_EQ(game.read("options.cfg").substr(0, 7), "#FALSE#");  // the shipped file is untouched
}

TEST_F(ReadOnlyInstall, SavesGoToTheUsersDataFolder) {
    std::string saves = SavesFolder(game.folder());
    EXPECT_EQ(saves, data() + "saves/");
    EXPECT_TRUE(fs::is_directory(saves));
    EXPECT_FALSE(fs::exists(game.path / "saves"));
}

}  // namespace
}  // namespace tv
