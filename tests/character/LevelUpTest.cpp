/*
 * Checks levelling. NextLevelThreshold gives the experience needed for a level, and a level-up is
 * offered while experience is above the stored next threshold. BeginLevelUp raises the level and
 * stores the new level's threshold. ApplyLevelUpChoice raises the chosen records, and only for the
 * spell level choice does it recalculate equipment.
 */
#include <gtest/gtest.h>

#include "character/Equipment.h"
#include "character/LevelUp.h"

namespace tv {
namespace {

TEST(LevelUp, ThresholdsOfTheFirstLevels) {
    const std::pair<int, Long> cases[] = {{2, 2713}, {3, 4864}, {4, 7361}, {5, 10151}, {10, 27542},
                                          {0, 0}, {-3, 0}, {1000000, 2147483647}};
    for (auto [level, threshold] : cases) EXPECT_EQ(NextLevelThreshold(level), threshold) << "level " << level;
}

TEST(LevelUp, OfferedOnlyStrictlyAboveTheThreshold) {
    ItemTable t{};
    t[REC_NEXT_XP].value = 1000;
    t[REC_XP].value = 1000;
    EXPECT_FALSE(LevelUpOffered(t));
    t[REC_XP].value = 1001;
    EXPECT_TRUE(LevelUpOffered(t));
}

TEST(LevelUp, ExperienceAboveSeveralThresholdsOffersOneLevelAfterAnother) {
    ItemTable t{};
    t[REC_LEVEL].value = 1;
    t[REC_NEXT_XP].value = 1000;
    t[REC_XP].value = 5000;
    // Starting from level 1 with 5000 experience, each step stores the threshold of the new level:
    // 2, then 3, then 4, whose 7361 is beyond 5000.
    const std::pair<float, bool> steps[] = {{2713, true}, {4864, true}, {7361, false}};
    for (auto [threshold, offeredAgain] : steps) {
        ASSERT_TRUE(LevelUpOffered(t));
        BeginLevelUp(t);
        EXPECT_EQ(t[REC_NEXT_XP].value, threshold);
        EXPECT_EQ(LevelUpOffered(t), offeredAgain);
    }
    EXPECT_EQ(t[REC_LEVEL].value, 4);
    EXPECT_EQ(t[REC_XP].value, 5000);  // experience is never spent
}

TEST(LevelUp, EachChoiceRaisesItsOwnRecordsOnly) {
    struct Case {
        LevelUpChoice choice;
        int record;
        float raise;
        int second;
        float secondRaise;
    };
    // Where second equals record, the choice touches one record only; the spell level choice also
    // adds 5 to maximum MP.
    const Case cases[] = {
        {LevelUpChoice::MaxHp, REC_MAX_HP, 5, REC_MAX_HP, 5},
        {LevelUpChoice::Power, REC_POWER, 5, REC_POWER, 5},
        {LevelUpChoice::MaxJades, REC_MAX_JADES, 10, REC_MAX_JADES, 10},
        {LevelUpChoice::SpellLevel, REC_SPELL_LEVEL, 1, REC_MAX_MP, 5},
    };
    for (const Case& k : cases) {
        CharacterState c;
        // Every record from REC_HP to REC_POWER starts at 20, so any stray change shows.
        for (int r = REC_HP; r <= REC_POWER; ++r) c.items[r].value = 20;
        CharacterState before = c;
        ApplyLevelUpChoice(c, k.choice);
        for (int r = REC_HP; r <= REC_POWER; ++r) {
            float expected = before.items[r].value;
            if (r == k.record) expected += k.raise;
            if (r == k.second && k.second != k.record) expected += k.secondRaise;
            EXPECT_EQ(c.items[r].value, expected) << "record " << r << ", choice " << static_cast<int>(k.choice);
        }
    }
}

TEST(LevelUp, OnlyTheSpellLevelChoiceRecomputesEnhancedEquipment) {
    constexpr int kStaff = 54, kRobe = 76;
    CharacterState c;
    ClearItemTable(c.items);
    c.items[kStaff] = ItemRecord{1, "Oak Staff", 5, 26, 1, 0, 35, "staff.wav", REC_SPELL_LEVEL, 1, 12};
    c.items[kRobe] = ItemRecord{1, "Apprentice Robe", 0, 0, 1, 1, 20, "armour.wav", REC_SPELL_LEVEL, 0, 0};
    c.items[SLOT_WEAPON].value = kStaff;
    c.items[SLOT_ARMOUR_1].value = kRobe;
    c.items[REC_SPELL_LEVEL].value = 3;
    RecalcEquipmentStats(c);
    // At spell level 3 the staff's bonus is 2 and the robe's is 3, so damage is 5+4*2 and defence
    // is 1+3*3.
    EXPECT_EQ(c.weaponDamage, 5 + 4 * 2);
    EXPECT_EQ(c.defenceRating, 1 + 3 * 3);

    c.items[REC_SPELL_LEVEL].value = 4;  // changed behind the rules' back: nothing follows
    ApplyLevelUpChoice(c, LevelUpChoice::Power);
    EXPECT_EQ(c.weaponDamage, 5 + 4 * 2);

    ApplyLevelUpChoice(c, LevelUpChoice::SpellLevel);  // now 5
    // These are recalculated at spell level 5, where the staff's bonus is 4 and the robe's is 5.
    EXPECT_EQ(c.weaponDamage, 5 + 4 * 4);
    EXPECT_EQ(c.weaponReach, 26 + 4);
    EXPECT_EQ(c.weaponDelay, 12 - 4);
    EXPECT_EQ(c.defenceRating, 1 + 3 * 5);
}

}  // namespace
}  // namespace tv
