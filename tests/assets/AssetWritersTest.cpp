// The file writers and the catalogue reader of the asset generator.
#include "Canvas.h"
#include "Generator.h"
#include "Wav.h"

#include <gtest/gtest.h>

#include "FileBytes.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

using namespace tv::assets;

namespace {

std::string tempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("thornvale_assets_" + std::to_string(::getpid()) + "_" + name)).string();
}

const std::string kFixtures = THORNVALE_ASSET_FIXTURES;

} // namespace

TEST(BmpWriter, WritesBottomUpBgrRowsPaddedToFourBytes) {
    // 3 x 2 pixels: the top row red, green, blue; the bottom row white, black, grey.
    std::vector<uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 128, 128, 128};
    std::string path = tempPath("tiny.bmp");
    ASSERT_TRUE(writeBmp24(path, 3, 2, rgb));
    std::string f = readAll(path);
    std::remove(path.c_str());
    ASSERT_EQ(f.size(), 54u + 2 * 12); // 9 bytes of pixels per row, padded to 12
    EXPECT_EQ(f.substr(0, 2), "BM");
    EXPECT_EQ(u32(f, 2), f.size());
    EXPECT_EQ(u32(f, 10), 54u);
    EXPECT_EQ(u32(f, 18), 3u);
    EXPECT_EQ(u32(f, 22), 2u); // positive height: bottom row first
    EXPECT_EQ(u16(f, 28), 24);
    EXPECT_EQ(u32(f, 30), 0u); // no compression
    // First stored row is the bottom one: white, black, grey, as B G R.
    EXPECT_EQ(uint8_t(f[54]), 255);
    EXPECT_EQ(uint8_t(f[57]), 0);
    EXPECT_EQ(uint8_t(f[60]), 128);
    // Second stored row is the top one: red is stored as 0, 0, 255.
    EXPECT_EQ(uint8_t(f[66]), 0);
    EXPECT_EQ(uint8_t(f[68]), 255);
    EXPECT_EQ(uint8_t(f[72]), 255); // blue's B
}

TEST(BmpWriter, ShapedScreenWhiteIsKeptOnlyWhenAsked) {
    // Pure white is the transparent colour of shaped screens: pictures keep it only where meant.
    for (bool keep : {false, true}) {
        Canvas c(4, 4);
        c.fill({1, 1, 1});
        std::string path = tempPath(keep ? "white_kept.bmp" : "white_dimmed.bmp");
        ASSERT_TRUE(c.saveBmp(path, keep));
        std::string f = readAll(path);
        std::remove(path.c_str());
        ASSERT_GE(f.size(), 57u);
        EXPECT_EQ(uint8_t(f[54]), keep ? 255 : 254);
    }
}

TEST(WavWriter, WritesStereo16BitPcmAtTheRequestedRate) {
    Stereo s;
    s.resize(100);
    s.left[50] = 0.5f;
    s.right[50] = -0.5f;
    std::string w = wavBytes(s, 22050);
    ASSERT_EQ(w.size(), 44u + 400);
    EXPECT_EQ(w.substr(0, 4), "RIFF");
    EXPECT_EQ(u32(w, 4), w.size() - 8);
    EXPECT_EQ(w.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u16(w, 20), 1);      // PCM
    EXPECT_EQ(u16(w, 22), 2);      // stereo
    EXPECT_EQ(u32(w, 24), 22050u);
    EXPECT_EQ(u32(w, 28), 88200u); // bytes per second
    EXPECT_EQ(u16(w, 32), 4);      // block size
    EXPECT_EQ(u16(w, 34), 16);
    EXPECT_EQ(u32(w, 40), 400u);
    EXPECT_EQ(int16_t(u16(w, 44 + 50 * 4)), 16384);
    EXPECT_EQ(int16_t(u16(w, 46 + 50 * 4)), -16384);
}

TEST(ItemCatalogue, ReadsNamesSoundsAndNumbersOfAllRecords) {
    auto items = loadCatalogue(kFixtures + "/items_good.dat");
    ASSERT_EQ(items.size(), 131u);
    EXPECT_EQ(items[0].name, "None");
    EXPECT_EQ(items[20].name, "Healing Potion");
    EXPECT_EQ(items[20].potency, 25);
    EXPECT_EQ(items[20].price, 35);
    EXPECT_EQ(items[20].sound, "potion.wav");
    EXPECT_EQ(items[40].delay, 14);
    EXPECT_EQ(items[130].name, "Item 130");
}

TEST(ItemCatalogue, MissingFileGivesTheBuiltInCatalogue) {
    auto items = loadCatalogue(kFixtures + "/no_such_items.dat");
    ASSERT_EQ(items.size(), 131u);
    for (int i : {19, 27, 28, 121, 122, 130}) EXPECT_FALSE(items[size_t(i)].name.empty()) << i;
}

TEST(ItemCatalogue, BrokenFilesAreReportedWithFileAndPlace) {
    struct Case { const char* file; const char* expected; };
    const Case cases[] = {
        {"items_string_for_number.dat", "items_string_for_number.dat:542: expected a number for potency"},
        {"items_short.dat", "items_short.dat: the file ends in record 61 of 130"},
    };
    for (const Case& c : cases) {
        try {
            loadCatalogue(kFixtures + "/" + c.file);
            ADD_FAILURE() << c.file << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}
