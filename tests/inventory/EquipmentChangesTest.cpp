// The equipment screen's rules: lists, requirement refusals, incremental defence and
// weapon numbers, the enhanced-armour count.
#include <gtest/gtest.h>

#include "InventoryFixture.h"
#include "inventory/EquipmentChanges.h"

namespace tv {
namespace {

using inventory_test::TestCharacter;

// Index 0 is the weapon list and 1 the body list; the tests reach index 2, the shield list,
// directly.
const EquipmentList& Weapon() { return EQUIPMENT_LISTS[0]; }
const EquipmentList& Body() { return EQUIPMENT_LISTS[1]; }

// A character wearing the short sword and the jerkin, with a few things in the pack.
CharacterState Dressed() {
    // The worn items are written into the slots before RecalcEquipmentStats runs, and charge is
    // set to delay so that a later reset to 0 shows.
    CharacterState c = TestCharacter();
    for (int item : {39, 43, 59, 68, 78, 81}) c.items[item].value = 1;
    c.items[SLOT_WEAPON].value = 39;
    c.items[SLOT_ARMOUR_1].value = 68;
    RecalcEquipmentStats(c);
    c.weaponCharge = c.weaponDelay;
    return c;
}

TEST(EquipmentLists, TheWeaponListStartsWithBareHandsWhateverItsCount) {
    CharacterState c = Dressed();
    // With count 0 or 3, Bare Hands leads without a suffix; the rest are weapon-range items with a
    // non-zero count, shown as name-count.
    for (float count : {0.0f, 3.0f}) {
        c.items[UNARMED_ITEM].value = count;
        std::vector<ItemListEntry> expected{
            {"Bare Hands", 121}, {"Short Sword-1", 39}, {"Long Sword-1", 43}, {"Runed Sword-1", 59}};
        EXPECT_EQ(SlotEntries(c, Weapon()), expected);
    }
    // Index 1 is the short sword, which sits behind Bare Hands.
    EXPECT_EQ(EquippedEntry(SlotEntries(c, Weapon()), c, Weapon()), 1);
}

TEST(EquipmentLists, ArmourListsStartWithNoneAndShowTheirRangeOnly) {
    CharacterState c = Dressed();
    // A count of 2 shows as -2; the robe lies inside the body range 67 to 80, and the buckler only
    // in the shield range 81 to 90.
    c.items[68].value = 2;
    std::vector<ItemListEntry> body{{"None", 0}, {"Leather Jerkin-2", 68}, {"Robe of Stars-1", 78}};
    EXPECT_EQ(SlotEntries(c, Body()), body);
    std::vector<ItemListEntry> shield{{"None", 0}, {"Buckler-1", 81}};
    EXPECT_EQ(SlotEntries(c, EQUIPMENT_LISTS[2]), shield);
    EXPECT_EQ(EquippedEntry(SlotEntries(c, EQUIPMENT_LISTS[2]), c, EQUIPMENT_LISTS[2]), 0);  // "None" selected
}

TEST(EquipmentLists, AWornItemOfCountZeroIsNotOfferedAndNothingIsSelected) {
    CharacterState c = Dressed();
    // Only None and the robe remain, so no entry matches the worn jerkin and the result is -1.
    c.items[68].value = 0;
    std::vector<ItemListEntry> entries = SlotEntries(c, Body());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(EquippedEntry(entries, c, Body()), -1);
}

TEST(EquipmentLists, RangesBeyondTheTableAreKeptInside) {
    CharacterState c = Dressed();
    // With the range widened to -5..3000, the list still ends at item 200 and never holds item 0:
    // both bounds are kept inside the table.
    c.slotRangeFirst[WEAPON_RANGE] = -5;
    c.slotRangeLast[WEAPON_RANGE] = 3000;
    c.items[200].value = 1;
    std::vector<ItemListEntry> entries = SlotEntries(c, Weapon());
    EXPECT_EQ(entries.back().item, 200);
    for (const ItemListEntry& e : entries) EXPECT_NE(e.item, 0);
}

TEST(EquipmentChange, ANewWeaponSetsItsNumbersAndStartsUncharged) {
    CharacterState c = Dressed();
    // Power 16 just meets the long sword's 16; defence becomes 2 from the jerkin plus 1 from the
    // sword.
    c.items[REC_POWER].value = 16;
    ASSERT_EQ(c.defenceRating, 2);
    SlotChange change = ChangeSlot(c, Weapon(), 43);
    EXPECT_TRUE(change.changed);
    EXPECT_EQ(change.refusal, "");
    EXPECT_FALSE(change.redCaption);
    EXPECT_EQ(c.items[SLOT_WEAPON].value, 43);
    EXPECT_EQ(c.weaponDamage, 10);
    EXPECT_EQ(c.weaponReach, 26);
    EXPECT_EQ(c.weaponDelay, 13);
    EXPECT_EQ(c.weaponCharge, 0);
    EXPECT_EQ(c.defenceRating, 3);  // the long sword's own defence, never enhanced
}

TEST(EquipmentChange, AnEnhancedWeaponGrowsWithTheSpellLevelAndShowsRed) {
    CharacterState c = Dressed();
    c.items[REC_SPELL_LEVEL].value = 5;  // 3 points above the sword's requirement of 2
    SlotChange change = ChangeSlot(c, Weapon(), 59);
    EXPECT_TRUE(change.redCaption);
    // 3 points: damage 11 plus 4 per point, reach plus 1 per point, delay minus 1 per point.
    EXPECT_EQ(c.weaponDamage, 11 + 12);
    EXPECT_EQ(c.weaponReach, 26 + 3);
    EXPECT_EQ(c.weaponDelay, 13 - 3);
}

struct Refusal {
    const char* what;
    int list;
    int item;
    float power;
    float spellLevel;
    const char* message;
};

class Refusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refusals, LeaveEverythingAsItWasAndNameTheRequirement) {
    const Refusal& r = GetParam();
    CharacterState c = Dressed();
    c.items[REC_POWER].value = r.power;
    c.items[REC_SPELL_LEVEL].value = r.spellLevel;
    // Raising the robe's requirement to 4 makes the armour case fail at spell level 3; charge 7 is
    // a value a refusal must leave alone.
    c.items[78].reqValue = 4;
    RecalcEquipmentStats(c);
    c.weaponCharge = 7;
    const CharacterState before = c;
    SlotChange change = ChangeSlot(c, EQUIPMENT_LISTS[static_cast<std::size_t>(r.list)], r.item);
    EXPECT_FALSE(change.changed);
    EXPECT_EQ(change.refusal, r.message);
    // The slot records are compared too, so a refusal must not touch what is worn.
    for (int i = 0; i < ITEM_TABLE_SIZE; ++i) EXPECT_EQ(c.items[i].value, before.items[i].value) << i;
    EXPECT_EQ(c.defenceRating, before.defenceRating);
    EXPECT_EQ(c.enhancedArmourCount, before.enhancedArmourCount);
    EXPECT_EQ(c.weaponCharge, 7);
    EXPECT_EQ(c.weaponDamage, before.weaponDamage);
    EXPECT_EQ(c.weaponDelay, before.weaponDelay);
    EXPECT_EQ(c.weaponReach, before.weaponReach);
}

// Each case is one short: power 15 of 16, spell level 1 of 2, and spell level 3 of the robe's
// raised 4.
INSTANTIATE_TEST_SUITE_P(Cases, Refusals,
                         ::testing::Values(Refusal{"power", 0, 43, 15, 0, "Need at least 16 Power"},
                                           Refusal{"spell", 0, 59, 10, 1, "Need at least 2 Spell Level"},
                                           Refusal{"armour", 1, 78, 10, 3, "Need at least 4 Spell Level"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(EquipmentChange, TheWornItemAgainChangesNothing) {
    CharacterState c = Dressed();
    // Charge 5 survives because reselecting the worn item is no change; 999 is not in the body
    // list and is no change either.
    c.weaponCharge = 5;
    EXPECT_FALSE(ChangeSlot(c, Weapon(), 39).changed);
    EXPECT_EQ(c.weaponCharge, 5);
    EXPECT_FALSE(ChangeSlot(c, Body(), 68).changed);
    EXPECT_FALSE(ChangeSlot(c, Body(), 999).changed);
}

TEST(EquipmentChange, NoneTakesTheArmourPiecesDefenceAway) {
    CharacterState c = Dressed();
    ASSERT_EQ(c.defenceRating, 2);
    // Defence drops from 2 to 0 because the short sword adds none.
    EXPECT_TRUE(ChangeSlot(c, Body(), ITEM_NONE).changed);
    EXPECT_EQ(c.items[SLOT_ARMOUR_1].value, 0);
    EXPECT_EQ(c.defenceRating, 0);
}

TEST(EquipmentChange, AMagicalPieceAboveItsSpellLevelAddsThreePerPointAndCounts) {
    CharacterState c = Dressed();
    c.items[REC_SPELL_LEVEL].value = 5;  // requirement 2: 3 points
    SlotChange change = ChangeSlot(c, Body(), 78);
    EXPECT_TRUE(change.redCaption);
    // 3 points at 3 each add 9 to the robe's 3; going back to the plain jerkin removes both the
    // bonus and the count.
    EXPECT_EQ(c.defenceRating, 3 + 9);
    EXPECT_EQ(c.enhancedArmourCount, 1);
    ChangeSlot(c, Body(), 68);
    EXPECT_EQ(c.defenceRating, 2);
    EXPECT_EQ(c.enhancedArmourCount, 0);
}

TEST(EquipmentOpening, RebuildsTheCountWithItsOwnRule) {
    CharacterState c = Dressed();
    c.items[SLOT_ARMOUR_1].value = 78;  // magical, requirement 2 on spell level
    c.items[SLOT_WEAPON].value = 59;
    // Starting at 4 shows that OpenEquipment rebuilds the count rather than adding to it.
    c.enhancedArmourCount = 4;
    struct Case {
        float spellLevel;
        bool bodyRed;
        bool weaponRed;
    };
    // Spell level must exceed the requirement of 2: 0 and 2 stay plain, while 3 turns the weapon
    // (index 0) and body (index 1) captions red.
    for (Case k : {Case{0, false, false}, Case{2, false, false}, Case{3, true, true}}) {
        c.items[REC_SPELL_LEVEL].value = k.spellLevel;
        std::array<bool, 5> red = OpenEquipment(c);
        EXPECT_EQ(red[1], k.bodyRed) << k.spellLevel;
        EXPECT_EQ(red[0], k.weaponRed) << k.spellLevel;
        EXPECT_EQ(c.enhancedArmourCount, k.bodyRed ? 1 : 0);
    }
    // A magical piece whose requirement is not the spell level counts at any spell level above 0.
    c.items[78].reqStat = REC_POWER;
    c.items[REC_SPELL_LEVEL].value = 1;
    EXPECT_TRUE(OpenEquipment(c)[1]);
}

}  // namespace
}  // namespace tv
