/*
 * Holds the fixed table of key names and codes that the controls screen offers, and finds a key's
 * name by scanning that table.
 */
#include "start/KeyList.h"

namespace tv {

namespace {

// The entries stay in the controls screen's display order, so reordering them reorders that list.
// More entries than KEY_LIST_SIZE fail to compile.
constexpr std::array<KeyName, KEY_LIST_SIZE> kKeys = {{
    {"LEFTMOUSEB", 999}, {"RIGHTMOUSEB", 998}, {"ENTER", 13}, {"SHIFT", 16}, {"CONTROL", 17}, {"ALT", 18},
    {"SPACEBAR", 32}, {"ARROWUP", 38}, {"ARROWDOWN", 40}, {"ARROWLEFT", 37}, {"ARROWRIGHT", 39},
    {"INSERT", 45}, {"HOME", 36}, {"PAGEUP", 33}, {"DELETE", 46}, {"END", 35}, {"PAGEDOWN", 34},
    {"BACKSPACE", 8},
    {"A", 65}, {"B", 66}, {"C", 67}, {"D", 68}, {"E", 69}, {"F", 70}, {"G", 71}, {"H", 72}, {"I", 73},
    {"J", 74}, {"K", 75}, {"L", 76}, {"M", 77}, {"N", 78}, {"O", 79}, {"P", 80}, {"Q", 81}, {"R", 82},
    {"S", 83}, {"T", 84}, {"U", 85}, {"V", 86}, {"W", 87}, {"X", 88}, {"Y", 89}, {"Z", 90},
    {"NUM0", 96}, {"NUM1", 97}, {"NUM2", 98}, {"NUM3", 99}, {"NUM4", 100}, {"NUM5", 101}, {"NUM6", 102},
    {"NUM7", 103}, {"NUM8", 104}, {"NUM9", 105},
    {"NUM+", 107}, {"NUM-", 109}, {"NUM/", 111}, {"NUM*", 106}, {"~", 192},
    {"1", 49}, {"2", 50}, {"3", 51}, {"4", 52}, {"5", 53}, {"6", 54}, {"7", 55}, {"8", 56}, {"9", 57},
    {"0", 48}, {"-", 189}, {"=", 187}, {"[", 219}, {"]", 221}, {"\\", 220}, {";", 186}, {"'", 222},
    {",", 188}, {".", 190}, {"/", 191},
}};

}  // namespace

const std::array<KeyName, KEY_LIST_SIZE>& KeyList() { return kKeys; }

// Every code in the table is distinct, so the first match is the only one. A code that is not
// listed, such as 0, gives "" rather than null, so callers can print the result directly.
const char* KeyNameOf(Integer code) {
    for (const KeyName& k : kKeys)
        if (k.code == code) return k.name;
    return "";
}

}  // namespace tv
