// Potions, books and item 27: counts, caps and the exact messages.
#include <gtest/gtest.h>

#include "inventory/ItemUse.h"
#include "InventoryFixture.h"

namespace tv {
namespace {

using inventory_test::TestCharacter;

// One potion use: the item, the HP or MP before, the expected value after, and the exact message.
struct PotionCase {
    const char* what;
    int item;
    float current;
    float after;
    const char* message;
};

class Potions : public ::testing::TestWithParam<PotionCase> {};

TEST_P(Potions, RestoreUpToTheMaximumAndSayWhatTheyDid) {
    const PotionCase& p = GetParam();
    CharacterState c = TestCharacter();
    // Item 19 acts on HP and item 23 on MP; both start at count 2, so one use leaves 1.
    const int current = p.item == 19 ? REC_HP : REC_MP;
    c.items[19].value = 2;
    c.items[23].value = 2;
    c.items[current].value = p.current;
    ItemUseOutcome out = UseItem(c.items, p.item);
    EXPECT_EQ(out.message, p.message);
    EXPECT_FALSE(out.spellLearned);
    EXPECT_EQ(c.items[current].value, p.after);
    EXPECT_EQ(c.items[p.item].value, 1);  // consumed in every case
}

// 75 + 25 lands exactly on 100 and still reports the addition; 76 + 25 = 101 passes the cap, so HP
// is set to 100 and the message changes, and mana 8 + 4 = 12 is capped at 10 the same way.
INSTANTIATE_TEST_SUITE_P(
    Cases, Potions,
    ::testing::Values(
        PotionCase{"health below the cap", 19, 50, 75, "Healing Potion added 25 to your HP to make it 75"},
        PotionCase{"health exactly to the cap", 19, 75, 100, "Healing Potion added 25 to your HP to make it 100"},
        PotionCase{"health one past the cap", 19, 76, 100, "Healing Potion maxed out your HP"},
        PotionCase{"health at full", 19, 100, 100, "Healing Potion maxed out your HP"},
        // Mana's literal has a trailing blank: two blanks before the number.
        PotionCase{"mana below the cap", 23, 5, 9, "Mana Potion added 4 to your MP to make it  9"},
        PotionCase{"mana past the cap", 23, 8, 10, "Mana Potion maxed out your MP"}),
    [](const auto& info) {
        // gtest test names may hold only letters, digits and underscores, so the spaces become
        // underscores.
        std::string n = info.param.what;
        for (char& ch : n) if (ch == ' ') ch = '_';
        return n;
    });

struct BookCase {
    float spellLevel;
    float spellBefore;
    bool read;
    const char* message;
};

class Books : public ::testing::TestWithParam<BookCase> {};

// Spell level 3 or more reads the book: its count drops from 2 to 1 and spell record 125 is set to
// 1 whatever it held; at spell level 2 both stay.
TEST_P(Books, TeachTheirSpellOnlyWhileTheRequirementHolds) {
    const BookCase& b = GetParam();
    CharacterState c = TestCharacter();
    c.items[28].value = 2;
    c.items[REC_SPELL_LEVEL].value = b.spellLevel;
    c.items[125].value = b.spellBefore;
    ItemUseOutcome out = UseItem(c.items, 28);
    EXPECT_EQ(out.message, b.message);
    EXPECT_EQ(out.spellLearned, b.read);
    EXPECT_EQ(c.items[28].value, b.read ? 1 : 2);
    EXPECT_EQ(c.items[125].value, b.read ? 1 : b.spellBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, Books,
                         ::testing::Values(BookCase{3, 0, true, "You read the Tome of Frost"},
                                           BookCase{7, 0, true, "You read the Tome of Frost"},
                                           // Read twice: consumed again, the spell set to 1 again.
                                           BookCase{3, 1, true, "You read the Tome of Frost"},
                                           BookCase{3, 2, true, "You read the Tome of Frost"},
                                           BookCase{2, 0, false, "Spell Level must be at least 3 to comprehend Tome of Frost"}));

TEST(ItemUse, ItemTwentySevenStaysAndOtherRecordsAreNotUsable) {
    CharacterState c = TestCharacter();
    c.items[27].value = 1;
    const ItemTable before = c.items;
    EXPECT_EQ(UseItem(c.items, 27).message, "");
    // Item 27 gives no message and changes no count; the loop covers item 0, a statistic, record
    // 18, a weapon, Bare Hands, item 200 and the indices -1 and 201.
    for (int outside : {0, 5, 18, 37, 121, 200, -1, 201}) EXPECT_EQ(UseItem(c.items, outside).message, "");
    for (int i = 0; i < ITEM_TABLE_SIZE; ++i) EXPECT_EQ(c.items[i].value, before[i].value) << i;
}

TEST(ItemUse, ABookWhoseSpellIsOutsideTheTableIsReadAndTeachesNothing) {
    CharacterState c = TestCharacter();
    c.items[28].value = 1;
    // A spell index of 999 lies outside the table, yet the book is still consumed, going from 1 to
    // 0, with the usual message.
    c.items[28].potency = 999;
    c.items[REC_SPELL_LEVEL].value = 5;
    EXPECT_EQ(UseItem(c.items, 28).message, "You read the Tome of Frost");
    EXPECT_EQ(c.items[28].value, 0);
}

TEST(UsableList, ShowsRecordsNineteenToThirtySixWithACountInIndexOrder) {
    CharacterState c = TestCharacter();
    c.items[18].value = 4;  // a slot, never listed
    c.items[19].value = 3;
    c.items[23].value = 0;  // none left: not listed
    c.items[27].value = 1;
    // Counts print as numbers, so 2.5 shows as 2.5 and 3 with no decimals; record 23, with count
    // 0, is skipped.
    c.items[28].value = 2.5f;
    c.items[37].value = 1;  // a weapon, never listed
    std::vector<ItemListEntry> expected{{"Healing Potion - 3", 19}, {"Old Bone Charm - 1", 27}, {"Tome of Frost - 2.5", 28}};
    EXPECT_EQ(UsableItemEntries(c.items), expected);
}

TEST(UsableList, TheLastPotionUsedLeavesTheList) {
    CharacterState c = TestCharacter();
    c.items[19].value = 1;
    // Using the only healing potion brings its count to 0, which removes it from the list.
    UseItem(c.items, 19);
    EXPECT_TRUE(UsableItemEntries(c.items).empty());
}

}  // namespace
}  // namespace tv
