// One tick of the level (`mloop`) plus one frame of enemy movement, with 100 enemies
// chasing the player, headless on the fake engine. Goal: at most 20 microseconds.
#include <benchmark/benchmark.h>

#include "engine/SoundService.h"
#include "level/EnemyMovement.h"
#include "level/LevelContext.h"
#include "level/MainLoop.h"
#include "platform/StdRandom.h"
#include "platform/fake/FakeEngine3D.h"
#include "support/FakeAudioBackend.h"
#include "support/HeldKeySet.h"

namespace tv {
namespace {

class NoNodes : public NodeRunner {
public:
    void RunQuestNode(const std::string&, Single, Single, Single, Single) override {}
};

struct BusyLevel {
    FakeEngine3D engine;
    FakeAudioBackend audio;
    SoundService sound{audio, [](const std::string&) {}};
    StdRandom random{12345};
    QuestRunnerState quest;
    LevelRuntimeState level;
    CharacterState character;
    CutsceneCaption caption;
    KeyBindings keys;
    Options options;
    NoNodes nodes;
    LevelScreen screen;
    HeldKeySet held;
    LevelContext ctx{quest, level, character, caption, keys, options, engine, held, sound, random, nodes, screen};

    explicit BusyLevel(int enemies) {
        engine.Initialise(false, false, 0, 0, 32);
        options[OPT_GAME_MUSIC] = true;
        sound.musicPath = "level.ogg";
        sound.PlayMusic();
        auto& t = character.items;
        t[REC_HP].value = t[REC_MAX_HP].value = 100;
        t[REC_MP].value = t[REC_MAX_MP].value = 50;
        t[REC_NEXT_XP].value = 1000;
        character.weaponDelay = 20;
        TriggerRecord exit;
        exit.targetNode = "next.lvl";
        exit.x = 500;
        exit.radius = 10;
        quest.level.locationTriggers.push_back(exit);
        for (int i = 0; i < enemies; ++i) {
            // A ring of chasers that have noticed the player and stay out of striking range.
            EnemyRecord e;
            e.name = "Wolf";
            e.present = e.hostile = e.facesPlayer = e.aggro = true;
            e.noticeRange = 1000;
            e.meleeRange = 1;
            e.speed = 0;
            e.startX = 50.0f + static_cast<float>(i % 10) * 5;
            e.startZ = 50.0f + static_cast<float>(i / 10) * 5;
            e.actor = engine.AddActor(2, "wolf.md2", e.startX, 0, e.startZ);
            e.lastX = e.startX, e.lastZ = e.startZ;
            quest.level.enemies.push_back(e);
        }
    }
};

void BM_TickAndEnemyFrame(benchmark::State& state) {
    BusyLevel busy(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        mloop(busy.ctx);
        MoveEnemies(busy.ctx);
        busy.character.weaponCharge = 0;  // keeps the recharge bar moving
    }
}
BENCHMARK(BM_TickAndEnemyFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tv

BENCHMARK_MAIN();
