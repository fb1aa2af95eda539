/*
 * Runs character creation for each class, using the shipped classes file and item catalogue from
 * the content folder the build names, and checks what each new character starts with.
 */
#include <gtest/gtest.h>

#include "character/CharacterCreation.h"

namespace tv {
namespace {

// The main quest's classes file with the shipped catalogue: every class starts armed with a
// weapon it may wield, wears only what it may wear, and has something to use.
TEST(ShippedClasses, EveryClassStartsArmedAndWithSomethingToUse) {
    const std::string content = TV_CONTENT_FOLDER;
    ClassStartItems startItems = ReadClassesFile(content + "scr/classes.cls");
    for (int k = 0; k < CLASS_COUNT; ++k) {
        CharacterState c;
        // Each class gets a fresh table and catalogue, since confirming writes the starting items
        // into c.
        ClearItemTable(c.items);
        LoadItemCatalogue(c.items, content + "items.dat");
        CharacterCreation creation(c, startItems, NodeStart{});
        // k calls of nextClass move k classes on from the one shown first.
        for (int turn = 0; turn < k; ++turn) creation.nextClass();
        const std::string name(creation.shownInfo().name);
        ASSERT_TRUE(creation.confirm("Hero").accepted);

        int weapon = RecordIndexFromValue(c.items[SLOT_WEAPON].value);
        // The held weapon must be a record from 37 to 66, owned, and with its requirement met.
        EXPECT_TRUE(weapon >= 37 && weapon <= 66) << name << " holds " << weapon;
        EXPECT_GE(c.items[weapon].value, 1) << name;
        EXPECT_TRUE(RequirementHolds(c.items, weapon)) << name;
        EXPECT_GT(c.weaponDamage, 0) << name;
        EXPECT_GT(c.weaponDelay, 0) << name;
        for (int slot : ARMOUR_SLOTS) {
            int worn = RecordIndexFromValue(c.items[slot].value);
            // An empty armour slot holds ITEM_NONE and is skipped.
            if (worn == ITEM_NONE) continue;
            EXPECT_GE(c.items[worn].value, 1) << name << " slot " << slot;
            EXPECT_TRUE(RequirementHolds(c.items, worn)) << name << " slot " << slot;
        }
        bool healing = false;
        for (int potion = FIRST_HEALTH_POTION; potion <= LAST_HEALTH_POTION; ++potion)
            healing = healing || c.items[potion].value > 0;
        EXPECT_TRUE(healing) << name;
        if (creation.shownClass() == CharacterClass::Mage) {
            ASSERT_TRUE(IsKnownSpell(c.items, FIRST_SPELL));
            EXPECT_GE(c.items[REC_MP].value, c.items[FIRST_SPELL].reqValue);  // the spell's cost
        }
        EXPECT_LT(c.defenceRating, 10) << name << ": a first quest should still hurt";
    }
}

}  // namespace
}  // namespace tv
