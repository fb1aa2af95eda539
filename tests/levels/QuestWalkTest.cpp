// The level viewer's walk: from a quest's start through triggers to every level, each with
// the first start that leads there, read with the game's readers.
#include <gtest/gtest.h>

#include <filesystem>

#include "LevelFileWriter.h"
#include "LevelFixtures.h"
#include "QuestWalk.h"
#include "common/DataError.h"
#include "common/SeqWriter.h"

namespace tv::levels {
namespace {

namespace fs = std::filesystem;

class QuestWalk : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("levelwalk-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The folder is named after the running test and cleared before it is created, so files
        // left by an earlier or aborted run of the same test cannot leak into this one.
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "lvl");
        fs::create_directories(folder_ / "3d");
        std::vector<CompiledLevel> levels{test::CompileFixture("room.tmj"), test::CompileFixture("other.tmj")};
        // Both fixture levels are resolved together before either is written, so the level files
        // the walk later reads carry the resolved entries.
        ResolveEntries(levels);
        for (const CompiledLevel& l : levels) {
            SeqWriter level, scene;
            WriteLevel(l.level, level);
            WriteScene(l.scene, scene);
            ASSERT_TRUE(level.save((folder_ / "lvl" / l.node).string()));
            ASSERT_TRUE(scene.save((folder_ / "3d" / l.level.header.sceneFile).string()));
        }
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Writes a quest header in the order the quest reader takes it: title, description, start
    // node, a flag, then blocks of ten, eight and eight integers, then the start x, y, z and
    // heading.
    void writeQuest(const std::string& startNode) {
        SeqWriter q;
        q.writeString("Test");
        q.writeString("A walk");
        q.writeString(startNode);
        q.writeBool(false);
        for (int i = 0; i < 10; ++i) q.writeInteger(static_cast<Integer>(37 + i));
        for (int i = 0; i < 8; ++i) q.writeInteger(static_cast<Integer>(1 + i));
        for (int i = 0; i < 8; ++i) q.writeInteger(1);
        // The heading of 90 here is what the first visit's heading is checked against.
        for (float v : {24.0f, 10.0f, -24.0f, 90.0f}) q.writeSingle(v);
        ASSERT_TRUE(q.save((folder_ / "test.qst").string()));
    }

    fs::path folder_;
};

TEST_F(QuestWalk, ReachesEveryLevelWithTheFirstStartThatLeadsThere) {
    writeQuest("room.lvl");
    const std::vector<LevelVisit> visits = WalkQuestLevels(folder_.string() + "/", "test.qst");
    ASSERT_EQ(visits.size(), 2u);
    EXPECT_EQ(visits[0].node, "room.lvl");
    EXPECT_FLOAT_EQ(visits[0].heading, 90);  // the quest's start
    EXPECT_EQ(visits[0].level.enemies.size(), 1u);
    EXPECT_FALSE(visits[0].level.scene.records.empty());
    // The lever's scroll node is not a level and is not followed.
    EXPECT_EQ(visits[1].node, "other.lvl");
    // The second level's place and heading come from the first start that leads there, not from
    // the quest header.
    EXPECT_FLOAT_EQ(visits[1].x, 8);
    EXPECT_FLOAT_EQ(visits[1].z, -40);
    EXPECT_FLOAT_EQ(visits[1].heading, 270);
}

TEST_F(QuestWalk, ALevelThatDoesNotReadNamesItsFile) {
    writeQuest("room.lvl");
    // Deleting the other level's scene file makes that level unreadable, so the walk must throw a
    // DataError naming it; reaching ADD_FAILURE means nothing was thrown.
    fs::remove(folder_ / "3d" / "other.txt");
    try {
        WalkQuestLevels(folder_.string() + "/", "test.qst");
        ADD_FAILURE() << "walked";
    } catch (const DataError& e) {
        EXPECT_NE(e.file().find("other.txt"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace tv::levels
