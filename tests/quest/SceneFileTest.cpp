/*
 * Checks the scene reader. The fixture 3d/meadow.txt is read into a list of variant records kept
 * in file order, and the fields of each kind are compared. Edited copies of the text are then read
 * through a SeqReader, and each must fail at a named line with a given message. The last test
 * builds scenes one record past the per-kind limits from FileLimits.
 */
#include <gtest/gtest.h>

#include "common/FileLimits.h"
#include "common/SeqReader.h"
#include "quest/SceneFile.h"
#include "QuestFixtures.h"

namespace tv {
namespace {

using test::ErrorOf;
using test::FixtureText;
using test::Replaced;

// Ten records are expected: lines of other kinds are skipped, so record indexes follow only the
// kinds the reader keeps.
TEST(SceneFile, ReadsEveryRecordKindInFileOrderSkippingOtherLines) {
    SceneData s = ReadSceneFile(test::FixtureFolder() + "3d/meadow.txt");
    ASSERT_EQ(s.records.size(), 10u);

    // std::get throws std::bad_variant_access on a record of another kind, so each get also checks
    // the kind at that position.
    const auto& keyed = std::get<SceneTexture>(s.records[1]);
    EXPECT_EQ(keyed.file, "leaves.bmp");
    EXPECT_TRUE(keyed.keyed);
    EXPECT_EQ(keyed.colour, 16711935);

    const auto& face = std::get<SceneFace>(s.records[2]);
    EXPECT_TRUE(face.flag2);
    EXPECT_FLOAT_EQ(face.tileA, 4);
    EXPECT_FLOAT_EQ(face.tileB, 2);
    EXPECT_EQ(face.texture, 1);
    EXPECT_FLOAT_EQ(face.corners[0], -50);
    EXPECT_FLOAT_EQ(face.corners[11], 50);

    const auto& banner = std::get<SceneActor>(s.records[4]);
    EXPECT_EQ(banner.model, "banner.md2");
    EXPECT_FALSE(banner.visible);
    EXPECT_EQ(banner.kind, 2);
    EXPECT_TRUE(banner.ghost);
    EXPECT_FLOAT_EQ(banner.ry, 30);
    EXPECT_EQ(banner.texture, 2);
    EXPECT_TRUE(banner.animated);
    EXPECT_EQ(banner.frameEnd, 9);

    const auto& rock = std::get<SceneMesh>(s.records[5]);
    EXPECT_EQ(rock.tileB, 4);
    EXPECT_FLOAT_EQ(rock.w, 2.5f);
    EXPECT_FLOAT_EQ(std::get<SceneLight>(s.records[6]).a[6], 7);
    EXPECT_FLOAT_EQ(std::get<SceneSprite>(s.records[7]).s2, 16);
    EXPECT_EQ(std::get<SceneMap>(s.records[8]).file, "keep.bsp");
    const auto& sky = std::get<SceneSky>(s.records[9]);
    EXPECT_EQ(sky.picture, "sky.bmp");
    EXPECT_FLOAT_EQ(sky.distance, 800);
}

TEST(SceneFile, BrokenScenesNameTheLine) {
    const std::string good = FixtureText("3d/meadow.txt");
    struct Case {
        const char* name;
        std::string text;
        int line;
        const char* says;
    } cases[] = {
        {"short last record", good.substr(0, good.rfind("800")), 95, "the file ends here"},
        {"wrong type", Replaced(good, "\"tree.md2\"\n#TRUE#", "\"tree.md2\"\n1"), 31, "expected a Boolean"},
        {"texture out of the folder", Replaced(good, "\"grass.bmp\"", "\"/etc/passwd\""), 2, "inside its folder"},
        {"map out of the folder", Replaced(good, "\"keep\"", "\"..\""), 85, "inside its folder"},
    };
    for (const Case& c : cases) {
        DataError e = ErrorOf([&] {
            SeqReader in("meadow.txt", c.text);
            ReadScene(in);
        });
        EXPECT_EQ(e.line(), c.line) << c.name << ": " << e.what();
        EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.name << ": " << e.what();
    }
}

// Each face or light costs the engine memory: a small file may not ask for millions.
TEST(SceneFile, ASceneMayHoldOnlySoManyOfEachKind) {
    // One face record is 19 lines: a name, three Booleans and fifteen numbers.
    const std::string face = "\"F\"\n#FALSE#\n#FALSE#\n#FALSE#\n1\n1\n1\n0\n0\n0\n1\n0\n0\n0\n0\n1\n0\n0\n0\n";
    std::string faces;
    for (int i = 0; i < limits::kSceneFaces; ++i) faces += face;
    SeqReader enough("many.txt", faces);
    // Exactly the limit is accepted.
    EXPECT_EQ(ReadScene(enough).records.size(), static_cast<std::size_t>(limits::kSceneFaces));
    DataError e = ErrorOf([&] {
        SeqReader in("many.txt", faces + face);
        ReadScene(in);
    });
    EXPECT_EQ(e.line(), limits::kSceneFaces * 19 + 1);
    EXPECT_NE(e.problem().find("at most 20000 faces"), std::string::npos) << e.what();

    std::string lights;
    // The loop runs kSceneLights + 1 times, one light past the limit; each light is a name and
    // seven numbers.
    for (int i = 0; i <= limits::kSceneLights; ++i) lights += "\"L\"\n1\n2\n3\n4\n5\n6\n7\n";
    EXPECT_NE(ErrorOf([&] {
                  SeqReader in("lights.txt", lights);
                  ReadScene(in);
              }).problem().find("lights"),
              std::string::npos);
}

}  // namespace
}  // namespace tv
