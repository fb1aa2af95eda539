/*
 * Checks the player's blows, enemy deaths and spell casting on a LevelHarness whose random source
 * is scripted, so every roll is known. Each test arms the character or adds enemies by name and x,
 * z position, scripts the rolls, then calls PlayerBlow, hitenemy, denemy, spl or the runtime's
 * spell-list and cast handlers. Results are read back from the harness: level messages, enemy and
 * character records, the fake engine's flash, sparks, animations and pause state, the sounds
 * played and the death nodes the node runner was asked to start. Armed and KnowsSpell fill the
 * weapon and spell records these calls read.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelHarness.h"
#include "level/EnemyAnimation.h"
#include "level/PlayerCombat.h"
#include "level/SpellList.h"

namespace tv::testing {
namespace {

// A character holding weapon record 40 with damage 5 and reach 4.
void Armed(LevelHarness& h, Integer magical, Single power) {
    auto& t = h.character.items;
    t[SLOT_WEAPON].value = 40;
    t[40].name = "Blade";
    t[40].sound = "swing.wav";
    t[40].magical = magical;
    // Power is a Single, so a fractional 2.5 reaches the rounding of the blow.
    t[REC_POWER].value = power;
    h.character.weaponDamage = 5;
    h.character.weaponReach = 4;
}

TEST(PlayerBlow, PlainWeaponAddsPowerRounded) {
    LevelHarness h;
    Armed(h, 0, 2.5f);
    h.addEnemy("Gob", 3, 0).hp = 50;
    h.random.script({0.999f});  // rolls the full damage
    PlayerBlow(h.ctx());
    EXPECT_EQ(h.level.messages, std::vector<std::string>{"You dealt 8 damage to Gob!"});  // 5 + 2.5 -> 8
    EXPECT_FALSE(h.engine.flash().has_value());
    EXPECT_EQ(h.audio.played.front(), "swing.wav");
}

// With magical set, power 20 adds nothing: the blow is the weapon's 5, marked by a 650 ms flash
// and one burst of 100 sparks.
TEST(PlayerBlow, MagicalWeaponFlashesAndIgnoresPower) {
    LevelHarness h;
    Armed(h, 1, 20);
    h.addEnemy("Gob", 3, 0).hp = 50;
    h.random.script({0.999f});
    PlayerBlow(h.ctx());
    EXPECT_EQ(h.level.messages, std::vector<std::string>{"You dealt 5 damage to Gob!"});
    ASSERT_TRUE(h.engine.flash().has_value());
    EXPECT_EQ(h.engine.flash()->milliseconds, 650);
    ASSERT_EQ(h.engine.sparks().size(), 1u);
    EXPECT_EQ(h.engine.sparks()[0].count, 100);
}

// hitenemy is given damage 10 and reach 4; Far is out of reach and Hidden out of view, so neither
// loses HP, while the 0.0 roll gives Rat the least, 1, and 0.999 gives Bat the full 10.
TEST(Hitenemy, EachEnemyInReachAndInViewTakesItsOwnRoll) {
    LevelHarness h;
    EnemyRecord& near = h.addEnemy("Rat", 6, 0);  // size 2 + reach 4 = 6: just in reach
    near.size = 2;
    near.hp = 20;
    near.painSound = "squeak.wav";
    h.addEnemy("Far", 7, 0).hp = 20;
    h.addEnemy("Hidden", 1, 0).hp = 20;
    // Hidden stands well inside reach at x 1, so only being out of view keeps the blow off it.
    h.engine.setActorInView(h.quest.level.enemies[2].actor, false);
    h.addEnemy("Bat", 0, 2).hp = 20;
    h.random.script({0.0f, 0.999f});
    hitenemy(h.ctx(), 10, 4);
    const std::vector<std::string> expected = {"You dealt 1 damage to Rat!", "You dealt 10 damage to Bat!"};
    EXPECT_EQ(h.level.messages, expected);
    const auto& e = h.quest.level.enemies;
    EXPECT_EQ(e[0].hp, 19);
    // Only a struck enemy turns aggressive; Far stays calm.
    EXPECT_TRUE(e[0].aggro);
    EXPECT_EQ(e[1].hp, 20);
    EXPECT_FALSE(e[1].aggro);
    EXPECT_EQ(e[2].hp, 20);
    EXPECT_EQ(e[3].hp, 10);
    EXPECT_EQ(h.engine.actor(e[0].actor)->animation.first(), ENEMY_PAIN.first);
    EXPECT_EQ(h.audio.played.front(), "squeak.wav");
}

// Chief dies at hp 1 and its .dlg death node pauses the engine, yet the blow goes on to Guard,
// whom the same 0.5 roll of damage 4 takes from 10 to 7.
TEST(Hitenemy, ADeathNodeThatIsADialogLetsTheBlowGoOn) {
    LevelHarness h;
    EnemyRecord& chief = h.addEnemy("Chief", 1, 0);
    chief.hp = 1;
    chief.deathNode = "mercy.dlg";
    h.addEnemy("Guard", 2, 0).hp = 10;
    h.random.script({0.5f});
    hitenemy(h.ctx(), 4, 4);
    ASSERT_EQ(h.nodes.calls.size(), 1u);
    EXPECT_EQ(h.nodes.calls[0].node, "mercy.dlg");
    EXPECT_TRUE(h.engine.paused());
    EXPECT_EQ(h.quest.level.enemies[1].hp, 7);
}

// One kill by denemy: the jade range and roll, the jades carried and the capacity before, the
// count expected after, and the last message.
struct JadeCase {
    Integer jadesMin, jadesMax;
    float r;
    Single carried, capacity;
    Single carriedAfter;
    const char* message;  // "" none
};

class DenemyJadesTest : public ::testing::TestWithParam<JadeCase> {};

TEST_P(DenemyJadesTest, JadesRolledCappedAndReported) {
    const JadeCase c = GetParam();
    LevelHarness h;
    EnemyRecord& e = h.addEnemy("Gob", 1, 0);
    e.jadesMin = c.jadesMin;
    e.jadesMax = c.jadesMax;
    h.character.items[REC_JADES].value = c.carried;
    h.character.items[REC_MAX_JADES].value = c.capacity;
    h.random.script({c.r});
    denemy(h.ctx(), 0);
    EXPECT_FLOAT_EQ(h.character.items[REC_JADES].value, c.carriedAfter);
    // With no jade drop the only lines are the kill line and the death text, hence the count of
    // two.
    const auto& m = h.level.messages;
    if (std::string(c.message).empty())
        EXPECT_EQ(m.size(), 2u);
    else
        EXPECT_EQ(m.back(), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Jades, DenemyJadesTest,
    ::testing::Values(JadeCase{0, 0, 0.5f, 10, 100, 10, ""},
                      JadeCase{1, 2, 0.99f, 10, 100, 11, "You picked up the jade that Gob dropped."},
                      JadeCase{5, 15, 0.5f, 10, 100, 20, "You picked up the 10 jades that Gob dropped."},
                      JadeCase{5, 15, 0.5f, 95, 100, 100, "You picked up the 10 jades that Gob dropped."},
                      JadeCase{5, 15, 0.5f, 90, 100, 100, "You picked up the 10 jades that Gob dropped."}));

// The record stays in the table, no longer present or hostile, marked dying with a 59-tick timer,
// and plays the death animation.
TEST(Denemy, TheEnemyDiesAndLeavesItsDropsAndExperience) {
    LevelHarness h;
    EnemyRecord& e = h.addEnemy("Gob", 1, 0);
    e.deathText = "The goblin falls.";
    e.deathSound = "die.wav";
    e.xpReward = 25;
    // dropItem and dropCount pair by place: 19 gains 2 (1 to 3), while 300 and 0 pair with 5 and
    // 7.
    e.dropItem = {19, 300, 0};
    e.dropCount = {2, 5, 7};
    h.character.items[REC_XP].value = 10;
    h.character.items[19].value = 1;
    h.random.script({0.0f});
    denemy(h.ctx(), 0);
    EXPECT_FALSE(e.present);
    EXPECT_FALSE(e.hostile);
    EXPECT_TRUE(e.dying);
    EXPECT_EQ(e.deathTimer, 59);
    EXPECT_EQ(h.engine.actor(e.actor)->animation.first(), ENEMY_DEATH.first);
    const std::vector<std::string> expected = {"You killed Gob", "The goblin falls."};
    EXPECT_EQ(h.level.messages, expected);
    EXPECT_FLOAT_EQ(h.character.items[19].value, 3);
    EXPECT_FLOAT_EQ(h.character.items[ITEM_NONE].value, 0);  // index 0 and 300 name nothing
    // The reward of 25 is added to the 10 experience held.
    EXPECT_FLOAT_EQ(h.character.items[REC_XP].value, 35);
    EXPECT_EQ(h.audio.played, std::vector<std::string>{"die.wav"});
    EXPECT_TRUE(h.nodes.calls.empty());
}

TEST(Denemy, DroppedItemsThePlayerCanSeeAreToldAndQuestRecordsAreNot) {
    LevelHarness h;
    EnemyRecord& e = h.addEnemy("Gob", 1, 0);
    e.dropItem = {19, 23, 112};
    e.dropCount = {1, 2, 1};
    h.character.items[19].name = "Healing Potion";
    h.character.items[23].name = "Mana Potion";
    h.character.items[112].name = "Iron Key";  // past the last record armour slot 4 takes
    h.character.slotRangeLast[4] = 110;
    h.random.script({0.0f});
    denemy(h.ctx(), 0);
    // A single item is named with 'the', a count above one follows the name after a dash, and the
    // empty second line is the unset death text.
    const std::vector<std::string> expected = {"You killed Gob", "", "You picked up the Healing Potion that Gob dropped.",
                                               "You picked up Mana Potion - 2 that Gob dropped."};
    EXPECT_EQ(h.level.messages, expected);
    // Record 112 is still added though no line announces it.
    EXPECT_FLOAT_EQ(h.character.items[112].value, 1);
}

// A boss death stops the playing music and clears both the sound's music path and the character's
// current music before starting the death node and pausing.
TEST(Denemy, ABossStopsTheMusicAndItsDeathNodeRuns) {
    LevelHarness h;
    EnemyRecord& e = h.addEnemy("Wight", 1, 0);
    e.boss = true;
    e.deathNode = "end.scr";
    h.sound.musicPath = "snd/barrow.ogg";
    h.character.currentMusic = "barrow.ogg";
    h.sound.PlayMusic();
    denemy(h.ctx(), 0);
    EXPECT_FALSE(h.audio.musicPlaying);
    EXPECT_EQ(h.sound.musicPath, "");
    EXPECT_EQ(h.character.currentMusic, "");
    ASSERT_EQ(h.nodes.calls.size(), 1u);
    EXPECT_EQ(h.nodes.calls[0].node, "end.scr");
    EXPECT_FLOAT_EQ(h.nodes.calls[0].x, 0);
    EXPECT_TRUE(h.engine.paused());
}

// A death node the runner cannot start (none, or no known kind) leaves the level running.
TEST(Denemy, ADeathNodeThatLeadsNowhereLeavesTheLevelRunning) {
    // end.SCR is refused where end.scr in the boss test runs, so the name's ending is matched with
    // its case.
    for (const char* node : {"", "nowhere", "end.SCR", "x.txt"}) {
        LevelHarness h;
        EnemyRecord& e = h.addEnemy("Wight", 1, 0);
        e.deathNode = node;
        denemy(h.ctx(), 0);
        EXPECT_FALSE(h.engine.paused()) << node;
        EXPECT_FALSE(h.quest.paused) << node;
    }
}

// Spell record `record` known and selected: potency 6, reach 10, cost 4, a 300 ms flash.
void KnowsSpell(LevelHarness& h, int record) {
    auto& s = h.character.items[static_cast<std::size_t>(record)];
    s.value = 1;
    s.name = "Bolt";
    s.potency = 6;
    s.reach = 10;
    // magical, defence and price are read as the spell's red, green and blue, giving the orange
    // checked in SpellTest.
    s.magical = 255;  // an orange flash and sparks
    s.defence = 120;
    s.price = 30;
    // reqStat is the flash length in milliseconds and reqValue the MP cost.
    s.reqStat = 300;
    s.reqValue = 4;
    s.sound = "zap.wav";
    refs(h.level, h.character);
    h.character.selectedSpell = 0;
    // A charge equal to the delay is a full recharge, which spl needs before it casts.
    h.character.weaponDelay = 10;
    h.character.weaponCharge = 10;
}

// One cast: the spell record, HP before, the messages expected, HP after and the enemy's HP after.
struct SpellCase {
    int record;
    Single hpBefore;
    std::vector<std::string> messages;
    Single hpAfter;
    Integer enemyHp;
};

class SpellTest : public ::testing::TestWithParam<SpellCase> {};

TEST_P(SpellTest, SpecialRecords) {
    const SpellCase c = GetParam();
    LevelHarness h;
    KnowsSpell(h, c.record);
    h.character.items[REC_SPELL_LEVEL].value = 1;  // damage 6 + 1 = 7
    h.character.items[REC_HP].value = c.hpBefore;
    h.addEnemy("Gob", 5, 0).hp = 20;
    h.random.script({0.999f});  // every roll is the full 7
    spl(h.ctx());
    EXPECT_EQ(h.level.messages, c.messages);
    EXPECT_FLOAT_EQ(h.character.items[REC_HP].value, c.hpAfter);
    EXPECT_EQ(h.quest.level.enemies[0].hp, c.enemyHp);
    // The cost of 4 comes off the harness's 10 MP and the recharge starts again from 0.
    EXPECT_FLOAT_EQ(h.character.items[REC_MP].value, 6);
    EXPECT_EQ(h.character.weaponCharge, 0);
    ASSERT_TRUE(h.engine.flash().has_value());
    EXPECT_EQ(h.engine.flash()->milliseconds, 300);
    // The record's colour is 0 to 255 a part, the engine's 0 to 1: orange, not white.
    const engine3d::Rgb orange{1.0f, 120 / 255.0f, 30 / 255.0f};
    std::vector<engine3d::Rgb> colours{h.engine.flash()->colour};
    for (const auto& burst : h.engine.sparks()) colours.push_back(burst.colour);
    EXPECT_EQ(colours.size(), c.record == 124 ? 1u : 2u) << "healing makes no sparks";
    for (const engine3d::Rgb& colour : colours) {
        EXPECT_FLOAT_EQ(colour.r, orange.r);
        EXPECT_FLOAT_EQ(colour.g, orange.g);
        EXPECT_FLOAT_EQ(colour.b, orange.b);
    }
}

// 125 only damages (Gob 20 to 13); 124 only heals and leaves Gob alone, saying 'maxed' once 7
// would pass the maximum of 40; 123 damages and gives back 3 HP; 127 damages and costs the caster
// 2 HP.
INSTANTIATE_TEST_SUITE_P(
    Records, SpellTest,
    ::testing::Values(SpellCase{125, 40, {"You cast Bolt for 7 damage to Gob!"}, 40, 13},
                      SpellCase{124, 20, {"Bolt healed 7 HP."}, 27, 20},
                      SpellCase{124, 33, {"Bolt healed 7 HP."}, 40, 20},  // 7 + 33 < 40 + 1 still heals
                      SpellCase{124, 35, {"Bolt maxed out your HP!"}, 40, 20},
                      SpellCase{123, 20, {"You cast Bolt for 7 damage to Gob!", "Bolt restored 3 HP!"}, 23, 13},
                      SpellCase{123, 39, {"You cast Bolt for 7 damage to Gob!", "Bolt maxed out your HP!"}, 40, 13},
                      SpellCase{127, 40, {"You cast Bolt for 7 damage to Gob!", "Bolt did 2 recoil damage!"}, 38,
                                13}));

// castClicked with 2 MP against a cost of 4 only reports the need; the charge stays full, so a
// cast can be tried again at once.
TEST(Spell, TooLittleManaSaysSoAndKeepsTheRecharge) {
    LevelHarness h;
    KnowsSpell(h, 125);
    h.character.items[REC_MP].value = 2;
    h.addEnemy("Gob", 5, 0).hp = 20;
    h.runtime.castClicked();
    EXPECT_EQ(h.level.messages, std::vector<std::string>{"4 MP needed to cast Bolt"});
    EXPECT_EQ(h.character.weaponCharge, 10);
    EXPECT_FLOAT_EQ(h.character.items[REC_MP].value, 2);
}

// A charge of 9 under a delay of 10, disabled actions and no selection each stop spl with no
// message and no MP spent.
TEST(Spell, NothingWithoutAFullChargeASelectionOrWhileActionsAreDisabled) {
    LevelHarness h;
    KnowsSpell(h, 125);
    h.character.weaponCharge = 9;
    spl(h.ctx());
    h.character.weaponCharge = 10;
    h.level.actionsDisabled = true;
    spl(h.ctx());
    h.level.actionsDisabled = false;
    h.character.selectedSpell = -1;
    spl(h.ctx());
    EXPECT_TRUE(h.level.messages.empty());
    EXPECT_FLOAT_EQ(h.character.items[REC_MP].value, 10);
}

// The list holds known spells in record order; record 126 with value 2 is left out, and refilling
// keeps the same record selected while its index shifts.
TEST(SpellList, ListsKnownSpellsAndKeepsTheSelectedRecord) {
    LevelHarness h;
    auto& t = h.character.items;
    t[124].value = 1, t[124].name = "Heal";
    t[126].value = 2, t[126].name = "Hidden";
    t[128].value = 1, t[128].name = "Frost";
    h.runtime.refillSpellList();
    EXPECT_EQ(h.runtime.spellNames(), (std::vector<std::string>{"Heal", "Frost"}));
    // A click returns the selection it leaves.
    EXPECT_EQ(h.runtime.spellListClicked(1), 1);
    t[122].value = 1, t[122].name = "Spark";
    h.runtime.refillSpellList();
    EXPECT_EQ(h.character.selectedSpell, 2);  // Frost moved down one entry
    EXPECT_EQ(SelectedSpellRecord(h.level, h.character), 128);
}

// A key press in the list also causes a click; that click is undone, so the selection stays 0
// until the next real click.
TEST(SpellList, KeysNeverChangeTheSelectedSpell) {
    LevelHarness h;
    auto& t = h.character.items;
    t[122].value = 1, t[123].value = 1, t[124].value = 1;
    h.runtime.refillSpellList();
    h.runtime.spellListClicked(0);
    h.runtime.spellListKeyPressed();
    EXPECT_EQ(h.runtime.spellListClicked(2), 0);  // the click the key caused is undone
    EXPECT_EQ(h.runtime.spellListClicked(1), 1);
}

// A selection saved before the list is filled is kept: index 1 of records 122 and 125 names 125.
TEST(SpellList, ASavedSelectionIsKeptWhenTheListIsFirstFilled) {
    LevelHarness h;
    h.character.items[122].value = 1;
    h.character.items[125].value = 1;
    h.character.selectedSpell = 1;
    h.runtime.refillSpellList();
    EXPECT_EQ(SelectedSpellRecord(h.level, h.character), 125);
    // After spellRecords is cleared, the refill meets index 5, beyond the two known spells, and
    // drops the selection to -1.
    h.character.selectedSpell = 5;
    h.level.spellRecords.clear();
    h.runtime.refillSpellList();
    EXPECT_EQ(h.character.selectedSpell, -1);
}

}  // namespace
}  // namespace tv::testing
