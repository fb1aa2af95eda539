/*
 * Tests the loaders, readers and writers of the settings files, the media root file and the key
 * name list. Each Load function takes a path and a list of notices. It returns defaults and writes
 * them to the file when the file is missing, which adds no notice. When the file is malformed it
 * does the same but appends one notice that names the file, line, value and expected type. The
 * Read and Write functions round-trip values without notices. Lines end in CRLF, and Booleans are
 * written #TRUE# or #FALSE#.
 */
#include <gtest/gtest.h>

#include <set>

#include "start/ConfigFiles.h"
#include "start/KeyList.h"
#include "TempFolder.h"

namespace tv {
namespace {

TEST(ConfigFiles, MissingFilesAreCreatedWithDefaults) {
    TempFolder dir("tv_config_missing");
    std::vector<std::string> notices;
    Options options = LoadOptions(dir.file("options.cfg"), notices);
    bool displayMode = LoadDisplayMode(dir.file("rez.cfg"), notices);
    KeyBindings keys = LoadKeyBindings(dir.file("controls.cfg"), notices);
    EXPECT_TRUE(notices.empty());

    // The options are indexed from 1, and the eight written lines below are these eight values.
    for (int i = 1; i <= 8; ++i) EXPECT_TRUE(options.on[i]) << i;
    EXPECT_TRUE(options[OPT_SHAPED_MENUS]);
    EXPECT_FALSE(displayMode);
    EXPECT_EQ(keys[KEY_FORWARD], 38);
    EXPECT_EQ(keys[KEY_BACKWARD], 40);
    EXPECT_EQ(keys[KEY_ATTACK], KEY_LEFT_MOUSE);
    EXPECT_EQ(keys[KEY_USE], 32);
    EXPECT_EQ(keys[KEY_CAST], KEY_RIGHT_MOUSE);

    EXPECT_EQ(dir.read("options.cfg"),
              "#TRUE#\r\n#TRUE#\r\n#TRUE#\r\n#TRUE#\r\n#TRUE#\r\n#TRUE#\r\n#TRUE#\r\n#TRUE#\r\n");
    EXPECT_EQ(dir.read("rez.cfg"), "#FALSE#\r\n");
    // There are seven bindings, one per line, in this order: forward, backward, two more, attack,
    // use and cast. The two mouse buttons are stored as codes 999 and 998.
    EXPECT_EQ(dir.read("controls.cfg"), "38\r\n40\r\n39\r\n37\r\n999\r\n32\r\n998\r\n");
}

// Only the two broken files yield notices. rez.cfg is well formed, so its #TRUE# is returned as
// read.
TEST(ConfigFiles, MalformedFileIsReportedAndReplacedByDefaults) {
    TempFolder dir("tv_config_bad");
    dir.write("options.cfg", "#TRUE#\r\n#FALSE#\r\n");               // short
    dir.write("controls.cfg", "38\r\n40\r\nleft\r\n37\r\n1\r\n2\r\n3\r\n");  // not a number
    dir.write("rez.cfg", "#TRUE#\r\n");
    std::vector<std::string> notices;
    EXPECT_EQ(LoadOptions(dir.file("options.cfg"), notices), DefaultOptions());
    EXPECT_EQ(LoadKeyBindings(dir.file("controls.cfg"), notices), DefaultKeyBindings());
    EXPECT_TRUE(LoadDisplayMode(dir.file("rez.cfg"), notices));
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_NE(notices[0].find("options.cfg, line 3, value 3: expected a Boolean (#TRUE# or #FALSE#) (option 3), but the file ends here"), std::string::npos) << notices[0];
    EXPECT_NE(notices[1].find("controls.cfg, line 3, value 3: expected an Integer"), std::string::npos) << notices[1];
    // Reading without the loader shows that the loader rewrote the short file with defaults.
    EXPECT_EQ(ReadOptions(dir.file("options.cfg")), DefaultOptions());  // the file now holds the defaults
}

// A code that no key or button sends would leave its action without a key: the default
// takes its place and the player is told which ones.
TEST(ConfigFiles, KeyCodesOutOfRangeAreNamedAndReplaced) {
    TempFolder dir("tv_config_range");
    // The codes 87, 68, 65 and 999 are valid and stay. The codes 0, 1000 and -3 are out of range
    // and each falls back alone, so the whole file is not reset.
    dir.write("controls.cfg", "87\r\n0\r\n68\r\n65\r\n999\r\n1000\r\n-3\r\n");
    std::vector<std::string> notices;
    KeyBindings keys = LoadKeyBindings(dir.file("controls.cfg"), notices);
    EXPECT_EQ(keys[KEY_FORWARD], 87);
    EXPECT_EQ(keys[KEY_BACKWARD], 40);
    EXPECT_EQ(keys[KEY_ATTACK], KEY_LEFT_MOUSE);
    EXPECT_EQ(keys[KEY_USE], 32);
    EXPECT_EQ(keys[KEY_CAST], KEY_RIGHT_MOUSE);
    // All out-of-range codes share one notice, each given with its action name.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("controls.cfg: key codes out of range: 0 (backward), 1000 (use), -3 (cast)"),
              std::string::npos)
        << notices[0];
    // The accepted codes are 1 to 254 plus the two mouse codes 998 and 999, so 997, 255 and 0 fall
    // outside.
    for (Integer code : {1, 254, 998, 999}) EXPECT_TRUE(IsKeyCode(code)) << code;
    for (Integer code : {0, 255, 997, 1000, -1}) EXPECT_FALSE(IsKeyCode(code)) << code;
}

TEST(ConfigFiles, WrittenSettingsReadBack) {
    TempFolder dir("tv_config_roundtrip");
    Options options = DefaultOptions();
    options[OPT_ZBUFFER] = false;
    options[OPT_SHAPED_MENUS] = true;
    KeyBindings keys = DefaultKeyBindings();
    keys[KEY_USE] = 69;
    ASSERT_TRUE(WriteOptions(dir.file("options.cfg"), options));
    ASSERT_TRUE(WriteKeyBindings(dir.file("controls.cfg"), keys));
    // The media root keeps its trailing slash through the write and read.
    ASSERT_TRUE(WriteMediaRoot(dir.file("tvc.dat"), "/media/cdrom/"));
    EXPECT_EQ(ReadOptions(dir.file("options.cfg")), options);
    EXPECT_EQ(ReadKeyBindings(dir.file("controls.cfg")), keys);
    EXPECT_EQ(ReadMediaRoot(dir.file("tvc.dat")), "/media/cdrom/");
}

// Names and codes are all distinct, and the list order is fixed, with index 18 being "A".
// KeyNameOf gives an empty name for code 1 even though IsKeyCode accepts it.
TEST(KeyList, SeventyNineDistinctKeysInScreenOrder) {
    const auto& keys = KeyList();
    std::set<int> codes;
    std::set<std::string> names;
    for (const KeyName& k : keys) {
        codes.insert(k.code);
        names.insert(k.name);
    }
    EXPECT_EQ(codes.size(), 79u);
    EXPECT_EQ(names.size(), 79u);
    EXPECT_STREQ(keys.front().name, "LEFTMOUSEB");
    EXPECT_STREQ(keys[18].name, "A");
    EXPECT_STREQ(keys.back().name, "/");
    EXPECT_STREQ(KeyNameOf(998), "RIGHTMOUSEB");
    EXPECT_STREQ(KeyNameOf(220), "\\");
    EXPECT_STREQ(KeyNameOf(1), "");
}

}  // namespace
}  // namespace tv
