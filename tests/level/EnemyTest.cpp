/*
 * Checks how enemies move, notice, chase, strike and leave their bodies, by running MoveEnemies,
 * RunEnemyMinds and EnemyAttack on a LevelHarness whose random values are scripted. Each test adds
 * enemies by name and x, z position around the player at the origin, adjusts their records, runs
 * one or more ticks and reads back positions, flags, animations, timers, messages, sounds and the
 * fake engine's flashes and sparks. Hunter sets up a hostile enemy, and TicksForStrikes counts the
 * ticks until it has struck, using the level's message count, whose first line is the enemy
 * noticing the player.
 */
#include <gtest/gtest.h>

#include <optional>

#include "LevelHarness.h"
#include "level/EnemyAnimation.h"
#include "level/EnemyMinds.h"
#include "level/EnemyMovement.h"

namespace tv::testing {
namespace {

// Facing -x at speed 1.5, one tick takes the enemy from 10 to 8.5.
TEST(EnemyMovement, ChasersStepForwardAndARiseOfMoreThanFiveIsRefused) {
    LevelHarness h;
    EnemyRecord& e = h.addEnemy("Gob", 10, 0);
    e.moving = true;
    e.speed = 1.5f;
    h.engine.ActorSetRotation(e.actor, 0, 180, 0);  // facing -x
    MoveEnemies(h.ctx());
    EXPECT_NEAR(e.lastX, 8.5f, 1e-4);

    e.moving = false;
    // With moving off the ground check still runs: a rise of 5.5 from 0 is put back to 0, while a
    // rise of exactly 5 is kept.
    h.engine.ActorSetPosition(e.actor, 8.5f, 5.5f, 0);
    MoveEnemies(h.ctx());
    EXPECT_FLOAT_EQ(h.engine.actor(e.actor)->position.y, 0);
    EXPECT_FLOAT_EQ(e.lastY, 0);
    h.engine.ActorSetPosition(e.actor, 8.5f, 5, 0);
    MoveEnemies(h.ctx());
    EXPECT_FLOAT_EQ(e.lastY, 5);
}

// An absent enemy is not moved even with moving set and speed 3.
TEST(EnemyMovement, AbsentEnemiesStayWhereTheyAre) {
    LevelHarness h;
    EnemyRecord& e = h.addEnemy("Gob", 10, 0);
    e.present = false;
    e.moving = true;
    e.speed = 3;
    MoveEnemies(h.ctx());
    EXPECT_FLOAT_EQ(h.engine.actor(e.actor)->position.x, 10);
}

// A hostile enemy 20 units away that notices within 30 and strikes within 5.
EnemyRecord& Hunter(LevelHarness& h) {
    EnemyRecord& e = h.addEnemy("Gob", 20, 0);
    e.noticeRange = 30;
    e.meleeRange = 5;
    e.alertSound = "growl.wav";
    e.facesPlayer = true;
    // meleeRoll and attackInterval matter only once it is inside melee range.
    e.meleeRoll = 10;
    e.attackInterval = 5;
    return e;
}

// At 20 units, inside notice range 30 and outside melee range 5, the first tick notices and starts
// the run; moved to 4, inside melee range, it stops and idles, and the noticing line is not
// repeated.
TEST(EnemyMinds, NoticeThenChaseWithTheRunAnimation) {
    LevelHarness h;
    EnemyRecord& e = Hunter(h);
    RunEnemyMinds(h.ctx());
    EXPECT_TRUE(e.aggro);
    EXPECT_EQ(h.level.messages, std::vector<std::string>{"Gob sees you and is ready for battle!"});
    EXPECT_EQ(h.audio.played, std::vector<std::string>{"growl.wav"});
    EXPECT_TRUE(e.moving);
    EXPECT_TRUE(e.running);
    EXPECT_EQ(h.engine.actor(e.actor)->animation.first(), ENEMY_RUN.first);
    EXPECT_FLOAT_EQ(h.engine.actor(e.actor)->rotation.y, 180);  // faces the player at the origin

    h.engine.ActorSetPosition(e.actor, 4, 0, 0);
    RunEnemyMinds(h.ctx());
    EXPECT_FALSE(e.running);
    EXPECT_FALSE(e.moving);
    EXPECT_EQ(h.engine.actor(e.actor)->animation.first(), ENEMY_IDLE.first);
    EXPECT_EQ(h.level.messages.size(), 1u);  // noticed once
}

TEST(EnemyMinds, OutOfNoticeRangeAnEnemyIdles) {
    LevelHarness h;
    EnemyRecord& e = Hunter(h);
    // Notice range 19 falls one short of the 20-unit distance.
    e.noticeRange = 19;
    RunEnemyMinds(h.ctx());
    EXPECT_FALSE(e.aggro);
    EXPECT_FALSE(e.moving);
    EXPECT_TRUE(h.engine.actor(e.actor)->animation.looping());
    EXPECT_EQ(h.engine.actor(e.actor)->animation.last(), ENEMY_IDLE.last);
}

// Ticks in melee range until the enemy has struck `strikes` times; returns the ticks taken.
int TicksForStrikes(LevelHarness& h, int strikes, int limit = 100) {
    for (int tick = 1; tick <= limit; ++tick) {
        RunEnemyMinds(h.ctx());
        // The first line is the noticing message, so strikes are the count less one.
        if (static_cast<int>(h.level.messages.size()) - 1 >= strikes) return tick;
    }
    // -1 when the limit passes without enough strikes.
    return -1;
}

struct IntervalCase {
    Single interval;
    int ticksForTwoStrikes;  // -1: never
};

class AttackIntervalTest : public ::testing::TestWithParam<IntervalCase> {};

// Placed at 3, inside melee range 5.
TEST_P(AttackIntervalTest, StrikesWhenTheTimerEqualsTheInterval) {
    LevelHarness h;
    EnemyRecord& e = Hunter(h);
    h.engine.ActorSetPosition(e.actor, 3, 0, 0);
    e.attackInterval = GetParam().interval;
    h.random.script({0.9f});  // melee, roll 10 of 10: a miss each time
    EXPECT_EQ(TicksForStrikes(h, 2), GetParam().ticksForTwoStrikes);
}

INSTANTIATE_TEST_SUITE_P(Intervals, AttackIntervalTest,
                         ::testing::Values(IntervalCase{0, 2},     // strikes on every tick
                                           IntervalCase{3, 8},     // 3 ticks counting, 1 striking
                                           IntervalCase{2.5f, -1}  // never a whole number: never strikes
                                           ));

// Inside melee range a blow still needs a clear line: with the trunk between x 1 and 2 twenty
// ticks bring none and the enemy keeps running at the player, while from (0, 0, 3) the line misses
// the trunk and the first tick strikes.
TEST(EnemyMinds, NoBlowGoesThroughAWallAndTheEnemyHeldUpThereKeepsClosingIn) {
    LevelHarness h;
    EnemyRecord& e = Hunter(h);
    h.engine.ActorSetPosition(e.actor, 3, 0, 0);  // within melee range of the player at the origin
    e.attackInterval = 0;
    h.engine.addWall({1, -10, -5}, {2, 10, 5});  // a trunk between them
    h.random.script({0.9f});
    EXPECT_EQ(TicksForStrikes(h, 1, 20), -1);
    EXPECT_TRUE(e.running);
    EXPECT_TRUE(e.moving);
    h.engine.ActorSetPosition(e.actor, 0, 0, 3);  // round the trunk
    EXPECT_EQ(TicksForStrikes(h, 1, 20), 1);
    EXPECT_FALSE(e.running);
}

// Interval 0.5 is never equalled, so the timer only counts; from 32766 two ticks leave it at 32767
// rather than past it.
TEST(EnemyMinds, TheTimerOfAnIntervalNeverReachedStopsAtItsTop) {
    LevelHarness h;
    EnemyRecord& e = Hunter(h);
    h.engine.ActorSetPosition(e.actor, 3, 0, 0);
    e.attackInterval = 0.5f;
    e.aggro = true;
    e.attackTimer = 32766;
    RunEnemyMinds(h.ctx());
    RunEnemyMinds(h.ctx());
    EXPECT_EQ(e.attackTimer, 32767);
}

// A timer of 59 leaves the body for 58 ticks; the 59th deletes the actor and clears dying.
TEST(EnemyMinds, ADeadEnemysBodyIsDeletedAfterFiftyNineTicks) {
    LevelHarness h;
    EnemyRecord& e = h.addEnemy("Gob", 20, 0);
    e.present = false;
    e.hostile = false;
    e.dying = true;
    e.deathTimer = 59;
    for (int i = 0; i < 58; ++i) RunEnemyMinds(h.ctx());
    EXPECT_NE(h.engine.actor(e.actor), nullptr);
    RunEnemyMinds(h.ctx());
    EXPECT_EQ(h.engine.actor(e.actor), nullptr);
    EXPECT_FALSE(e.dying);
}

// One enemy attack: the chances and defence used, the rolls in order, the single message expected,
// HP lost from 40, whether armour took the whole blow and whether a spell was cast.
struct AttackCase {
    const char* what;
    Single spellChance;
    Integer defenceRating;
    std::vector<float> rolls;  // spell-or-melee, attack roll, armour
    const char* message;
    Single hpLost;
    bool clang;  // "ar.wav": armour took the whole blow
    bool spell;
};

class EnemyAttackTest : public ::testing::TestWithParam<AttackCase> {};

// Rolls are used in order: whether to cast, the attack roll, then the armour roll, which a miss
// never reaches.
TEST_P(EnemyAttackTest, RollsArmourMessagesAndEffects) {
    const AttackCase c = GetParam();
    LevelHarness h;
    EnemyRecord& e = h.addEnemy("Gob", 3, 0);
    e.meleeRoll = 10;
    e.spellRoll = 8;
    e.spellChance = c.spellChance;
    e.spellName = "Hex";
    e.hitSound = "hit.wav";
    e.spellSound = "hex.wav";
    e.spellRed = 0.5f;
    h.character.defenceRating = c.defenceRating;
    h.random.values.assign(c.rolls.begin(), c.rolls.end());
    EnemyAttack(h.ctx(), 0);
    EXPECT_EQ(h.level.messages, std::vector<std::string>{c.message}) << c.what;
    EXPECT_FLOAT_EQ(h.character.items[REC_HP].value, 40 - c.hpLost) << c.what;
    EXPECT_EQ(std::count(h.audio.played.begin(), h.audio.played.end(), "ar.wav"), c.clang ? 1 : 0) << c.what;
    EXPECT_EQ(h.engine.actor(e.actor)->animation.first(), c.spell ? ENEMY_SPELL.first : ENEMY_MELEE.first);
    EXPECT_EQ(h.engine.sparks().size(), c.spell ? 1u : 0u) << c.what;
    // A blow that lands, even for 0, flashes 900 ms for a spell and 200 ms for melee.
    if (std::string(c.message).find("missed") == std::string::npos) {
        ASSERT_TRUE(h.engine.flash().has_value()) << c.what;
        EXPECT_EQ(h.engine.flash()->milliseconds, c.spell ? 900 : 200) << c.what;
    }
}

// 0.95 of roll 10 is the top roll and misses; 0.45 gives 5; armour 4 at 0.5 takes 2 of it; armour
// 10 at 0.9 takes all 5 and plays ar.wav; 0.5 of spell roll 8 also gives 5; a 0.0 attack roll
// still deals 1.
INSTANTIATE_TEST_SUITE_P(
    Attacks, EnemyAttackTest,
    ::testing::Values(
        AttackCase{"top roll misses", 0, 0, {0.5f, 0.95f}, "Gob missed!", 0, false, false},
        AttackCase{"no armour", 0, 0, {0.5f, 0.45f, 0.99f}, "Gob dealt you 5 damage!", 5, false, false},
        AttackCase{"armour takes part", 0, 4, {0.5f, 0.45f, 0.5f}, "Gob dealt you 3 damage!", 3, false, false},
        AttackCase{"armour takes all", 0, 10, {0.5f, 0.45f, 0.9f}, "Gob dealt you 0 damage!", 0, true, false},
        AttackCase{"chance 0 never casts", 0, 0, {0.0f, 0.0f, 0.0f}, "Gob dealt you 1 damage!", 1, false, false},
        AttackCase{"chance 1 always casts", 1, 0, {0.99f, 0.5f, 0.0f}, "Gob used Hex for 5 damage!", 5, false, true},
        AttackCase{"spell against armour", 0.5f, 2, {0.2f, 0.0f, 0.99f}, "Gob used Hex for 0 damage!", 0, true,
                   true}));

// A blow from an enemy outside the view lights the view's edge on the enemy's side; one in
// view, or a miss, does not. The camera stands at the origin looking along +x: +z is left.
TEST(EnemyAttack, ABlowFromOutsideTheViewFlashesTheEdgeOnItsSide) {
    const struct {
        const char* where;
        float x, z;
        std::vector<float> rolls;  // spell-or-melee, attack roll (0.95 misses), armour
        std::optional<bool> right;  // the edge flashed, none when empty
    } cases[] = {
        {"in front", 4, 0, {0.5f, 0.45f, 0.0f}, std::nullopt},
        {"on the left", 0, 4, {0.5f, 0.45f, 0.0f}, false},
        {"on the right", 0, -4, {0.5f, 0.45f, 0.0f}, true},
        {"behind, to the right", -4, -1, {0.5f, 0.45f, 0.0f}, true},
        {"behind, to the left", -4, 1, {0.5f, 0.45f, 0.0f}, false},
        {"on the right, missing", 0, -4, {0.5f, 0.95f}, std::nullopt},
    };
    for (const auto& c : cases) {
        LevelHarness h;
        EnemyRecord& e = h.addEnemy("Gob", c.x, c.z);
        h.engine.setActorInView(e.actor, std::nullopt);  // as the camera sees it
        e.posX = c.x, e.posZ = c.z;
        e.meleeRoll = 10;
        e.hitSound = "hit.wav";
        h.random.values.assign(c.rolls.begin(), c.rolls.end());
        EnemyAttack(h.ctx(), 0);
        const auto edge = h.engine.edgeFlash();
        ASSERT_EQ(edge.has_value(), c.right.has_value()) << c.where;
        if (!edge) continue;
        EXPECT_EQ(edge->right, *c.right) << c.where;
        // The edge flash is full red.
        EXPECT_EQ(edge->flash.colour.r, 1) << c.where;
        EXPECT_EQ(std::count(h.audio.played.begin(), h.audio.played.end(), "hit.wav"), 1) << c.where;
    }
}

// With meleeRoll 1 every roll is the top roll, which misses whatever r is.
TEST(EnemyAttack, MeleeRollOfOneAlwaysMisses) {
    for (float r : {0.0f, 0.5f, 0.999f}) {
        LevelHarness h;
        EnemyRecord& e = h.addEnemy("Gob", 3, 0);
        e.meleeRoll = 1;
        h.random.script({0.5f, r});
        EnemyAttack(h.ctx(), 0);
        EXPECT_EQ(h.level.messages, std::vector<std::string>{"Gob missed!"});
    }
}

}  // namespace
}  // namespace tv::testing
