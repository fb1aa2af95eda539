// Enemies given a new actor during play (a cutscene or dialog changing their model or
// bringing them in) walk on the ground like those placed with the scene.
#include <gtest/gtest.h>

#include <functional>

#include "level/EnemyActors.h"
#include "platform/fake/FakeEngine3D.h"
#include "quest/LevelData.h"

namespace tv {
namespace {

// A named step giving the enemy a new actor, so one test body checks both SwapEnemyModel and
// CreateEnemyAtStart.
struct ActorChange {
    const char* what;
    std::function<void(FakeEngine3D&, EnemyRecord&)> apply;
};

class EnemyActorChanges : public ::testing::TestWithParam<ActorChange> {};

TEST_P(EnemyActorChanges, TheNewActorWalksOnTheGroundWithItsAnglesAndSkin) {
    FakeEngine3D engine(nullptr);
    engine.Initialise(false, false, 0, 0, 32);
    EnemyRecord e;
    e.model = "troll.md2";
    e.startX = 4, e.startY = 7.5f, e.startZ = -9, e.heading = 90;
    e.actor = engine.AddActor(2, "3d/goblin.md2", 4, 7.5f, -9);
    engine.ActorSetRotation(e.actor, 0, 90, 0);
    engine.ActorSetMode(e.actor, 1);
    // Kept to prove a fresh actor replaced the old one.
    const int oldActor = e.actor;

    GetParam().apply(engine, e);

    ASSERT_NE(e.actor, oldActor);
    const FakeEngine3D::Actor* actor = engine.actor(e.actor);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->file, "3d/troll.md2");
    EXPECT_EQ(actor->mode, 1) << "a freely moving enemy floats and walks through walls";
    EXPECT_FLOAT_EQ(actor->rotation.y, 90);
    EXPECT_FLOAT_EQ(actor->position.y, 7.5f);
    // The skin is the model's name with .bmp, in the same folder.
    EXPECT_EQ(engine.texture(actor->texture)->file, "3d/troll.bmp");
    EXPECT_TRUE(e.present);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, EnemyActorChanges,
    ::testing::Values(ActorChange{"model swapped in place",
                                  [](FakeEngine3D& engine, EnemyRecord& e) {
                                      // Swapping is for an enemy already in the level, so present
                                      // is set first.
                                      e.present = true;
                                      SwapEnemyModel(engine, "3d", e);
                                  }},
                      ActorChange{"brought in at its start",
                                  [](FakeEngine3D& engine, EnemyRecord& e) {
                                      // The old actor is deleted and the record marked absent, as
                                      // for an enemy not yet brought in.
                                      engine.ActorDelete(e.actor);
                                      e.present = false;
                                      CreateEnemyAtStart(engine, "3d", e);
                                  }}),
    [](const ::testing::TestParamInfo<ActorChange>& info) {
        // Parameter names allow only letters, digits and underscores, so each space becomes an
        // underscore.
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

}  // namespace
}  // namespace tv
