/*
 * Checks how equipment turns item records into a character's numbers. ItemEnhancement gives a
 * magical item's bonus from the spell level. RecalcEquipmentStats reads the weapon and armour
 * slots and writes reach, delay, damage, charge and defence rating into CharacterState. The
 * fixture clears the table and sets up three items, and each test picks a spell level and fills
 * slots before recalculating.
 */
#include <gtest/gtest.h>

#include "character/Equipment.h"

namespace tv {
namespace {

constexpr int kSword = 40;
constexpr int kStaff = 41;
constexpr int kHelm = 60;

class EquipmentStats : public ::testing::Test {
protected:
    void SetUp() override {
        ClearItemTable(c.items);
        ItemRecord& sword = c.items[kSword];
        sword.potency = 8; sword.reach = 20; sword.delay = 12; sword.defence = 1;
        ItemRecord& staff = c.items[kStaff];
        staff.potency = 5; staff.reach = 30; staff.delay = 15; staff.magical = 1;
        staff.reqStat = REC_SPELL_LEVEL; staff.reqValue = 4;
        ItemRecord& helm = c.items[kHelm];
        helm.defence = 2; helm.magical = 1; helm.reqStat = REC_LEVEL; helm.reqValue = 2;
    }
    void spellLevel(float s) { c.items[REC_SPELL_LEVEL].value = s; }
    CharacterState c;
};

TEST_F(EquipmentStats, EnhancementAboveTheItemsOwnSpellLevelCappedAtTen) {
    // The staff needs spell level 4, so its bonus is the level above that: 7 gives 3 and 20 is
    // capped at 10. The values 4.5 and 5.5 give 0 and 2, so a half-way value goes to the even
    // number.
    const std::pair<float, int> staffCases[] = {{4, 0}, {7, 3}, {20, 10}, {0, 0}, {4.5f, 0}, {5.5f, 2}};
    for (auto [level, points] : staffCases) {
        spellLevel(level);
        EXPECT_EQ(ItemEnhancement(c.items, kStaff), points) << "spell level " << level;
    }
    spellLevel(6);
    EXPECT_EQ(ItemEnhancement(c.items, kHelm), 6);  // requirement on another record: no cap
    spellLevel(14);
    EXPECT_EQ(ItemEnhancement(c.items, kHelm), 10);
    EXPECT_EQ(ItemEnhancement(c.items, kSword), 0);  // not magical
}

TEST_F(EquipmentStats, WeaponAndArmourNumbers) {
    spellLevel(7);
    c.items[SLOT_WEAPON].value = kStaff;
    c.items[SLOT_ARMOUR_2].value = kHelm;
    c.items[SLOT_ARMOUR_4].value = kSword;  // a weapon's defence counts in any slot
    RecalcEquipmentStats(c);
    // At spell level 7 the staff's bonus is 3, giving reach 30+3, delay 15-3 and damage 5+4*3.
    EXPECT_EQ(c.weaponReach, 33);
    EXPECT_EQ(c.weaponDelay, 12);
    EXPECT_EQ(c.weaponDamage, 17);
    EXPECT_EQ(c.weaponCharge, 12);  // capped from 30 to the new delay
    // Defence is the helm's 2, plus three times its bonus of 7, plus the sword's 1; the staff in
    // the weapon slot adds nothing here.
    EXPECT_EQ(c.defenceRating, 2 + 3 * 7 + 1);
}

TEST_F(EquipmentStats, NoWeaponTakesRecordZero) {
    c.weaponCharge = 30;
    // Slot value 0 selects record 0, which is cleared to zeros, so charge is brought down to the
    // new delay of 0.
    RecalcEquipmentStats(c);
    EXPECT_EQ(c.weaponReach, 0);
    EXPECT_EQ(c.weaponDelay, 0);
    EXPECT_EQ(c.weaponDamage, 0);
    EXPECT_EQ(c.weaponCharge, 0);
}

TEST_F(EquipmentStats, SlotValueOutsideTheTableCountsAsNothing) {
    c.items[SLOT_WEAPON].value = 5000;
    c.items[SLOT_ARMOUR_1].value = -3;
    RecalcEquipmentStats(c);
    EXPECT_EQ(c.defenceRating, 0);
    EXPECT_EQ(c.weaponDamage, 0);
}

TEST_F(EquipmentStats, LargeSumsStayAtTheEndsOfTheIntegerRange) {
    ItemRecord& sword = c.items[kSword];
    sword.potency = 32760; sword.reach = 32767; sword.delay = -32768; sword.magical = 1;
    sword.defence = 20000;
    c.items[kHelm].defence = 20000;
    spellLevel(10);
    c.items[SLOT_WEAPON].value = kSword;
    c.items[SLOT_ARMOUR_1].value = kHelm;
    // Sums that leave the Integer range stop at its ends: damage and reach stop at 32767, and
    // delay, and then charge, at -32768.
    RecalcEquipmentStats(c);
    EXPECT_EQ(c.weaponDamage, 32767);
    EXPECT_EQ(c.weaponReach, 32767);
    EXPECT_EQ(c.weaponDelay, -32768);
    EXPECT_EQ(c.defenceRating, 32767);
    EXPECT_EQ(c.weaponCharge, -32768);
}

}  // namespace
}  // namespace tv
