#pragma once
#include <array>
#include <string>

#include "common/Paths.h"
#include "common/SeqTypes.h"

namespace tv {

// The eight switches of options.cfg, numbered 1 to 8 as the file orders them.
enum Option {
    OPT_MULTITEXTURING = 1,
    OPT_ZBUFFER = 2,
    OPT_BACKCULLING = 3,
    OPT_RENDER_HIDDEN = 4,  // no label on the options screen; its toggle is hidden
    OPT_HARDWARE_3D = 5,
    OPT_STORY_MUSIC = 6,
    OPT_GAME_MUSIC = 7,
    OPT_SHAPED_MENUS = 8,
};
constexpr int OPTION_COUNT = 8;

struct Options {
    std::array<bool, OPTION_COUNT + 1> on{};  // entry 0 unused
    bool operator[](Option o) const { return on[o]; }
    bool& operator[](Option o) { return on[o]; }
    bool operator==(const Options&) const = default;
};

// The seven actions of controls.cfg, numbered 1 to 7 as the file orders them.
enum KeyAction {
    KEY_FORWARD = 1,
    KEY_BACKWARD = 2,
    KEY_TURN = 3,          // engine turn by +0.25 a frame
    KEY_TURN_OTHER = 4,    // engine turn by -0.25 a frame
    KEY_ATTACK = 5,
    KEY_USE = 6,
    KEY_CAST = 7,
};
constexpr int KEY_ACTION_COUNT = 7;

// Key codes are Windows virtual-key codes, except these two for the mouse buttons.
constexpr Integer KEY_LEFT_MOUSE = 999;
constexpr Integer KEY_RIGHT_MOUSE = 998;

struct KeyBindings {
    std::array<Integer, KEY_ACTION_COUNT + 1> key{};  // entry 0 unused
    Integer operator[](KeyAction a) const { return key[a]; }
    Integer& operator[](KeyAction a) { return key[a]; }
    bool operator==(const KeyBindings&) const = default;
};

// The data folders; each ends in "/". `gameFolder` holds the chosen quest file's full
// path instead while a custom quest is selected.
struct DataFolders {
    std::string gameFolder;
    std::string portraitFolder;
    std::string dialogFolder;
    std::string levelFolder;
    std::string modelFolder;
    std::string shopFolder;
    std::string itemPictureFolder;
    std::string templateFolder;
    std::string scriptFolder;
    std::string cutFolder;
    std::string soundFolder;
    std::string videoFolder;
};

// Configuration and folders fixed at start-up.
struct Settings {
    // The read-only game data (the game folder), ending in "/": beside the program in the
    // build, the install's data folder, or the one the command line names.
    std::string dataFolder;
    // Where the configuration files are written and saves and exported characters go: the
    // game folder, or the XDG folders when the game folder cannot be written.
    UserFolders userFolders;
    Options options;
    bool useDisplayMode = false;  // rez.cfg: switch the display to 640x480 while the game runs
    KeyBindings keys;
    std::string mediaRoot;        // tvc.dat
    DataFolders folders;
    int desktopWidth = 0;
    int desktopHeight = 0;
};

}  // namespace tv
