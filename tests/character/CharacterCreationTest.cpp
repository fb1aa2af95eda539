/*
 * Tests how character creation turns a quest's start values and a classes file into the shown
 * class and its stat lines, and how confirming writes the name, items, weapon and start node into
 * the character. It also covers name clean-up, classes-file errors and the fixed class table. The
 * fixture fills the start records in SetUp, and each test builds its own CharacterCreation, which
 * starts on the warrior.
 */
#include <gtest/gtest.h>

#include "character/CharacterCreation.h"
#include "common/DataError.h"

namespace tv {
namespace {

// Catalogue records of the sword and the staff, matching the record indices 39 and 54 in the
// classes text.
constexpr int kSword = 39;
constexpr int kStaff = 54;

// Parses the text as if it came from classes.cls, so errors name that file.
ClassStartItems Classes(const std::string& text) {
    SeqReader reader("classes.cls", text);
    return ReadClasses(reader);
}

// The quest values of the creation edge cases: HP 100/100, MP 10/10, jades 0/100,
// power 10, spell level 0; a sword and a magical staff in the catalogue.
class Creation : public ::testing::Test {
protected:
    void SetUp() override {
        ClearItemTable(c.items);
        const std::pair<int, float> startValues[] = {{REC_HP, 100}, {REC_MAX_HP, 100}, {REC_MP, 10},
                                                     {REC_MAX_MP, 10}, {REC_JADES, 0}, {REC_MAX_JADES, 100},
                                                     {REC_POWER, 10}, {REC_LEVEL, 1}};
        for (auto [record, value] : startValues) c.items[record].value = value;
        ItemRecord& sword = c.items[kSword];
        sword.potency = 6; sword.reach = 22; sword.delay = 11;
        ItemRecord& staff = c.items[kStaff];
        staff.potency = 5; staff.reach = 26; staff.delay = 12; staff.magical = 1;
        // The staff requires spell level 1, which the mage test relies on.
        staff.reqStat = REC_SPELL_LEVEL; staff.reqValue = 1;
    }
    CharacterState c;
    NodeStart questStart{"village.lvl", 10, 2, -30, 90};
    // Each section is a quoted class name, then entries of a quoted label, a record index and a
    // value, closed by END. Sections come in the order warrior, mage, ranger, and the ranger's
    // section is empty.
    ClassStartItems items = Classes(
        "\"Warrior\"\r\n\"Short Sword\"\r\n39\r\n1\r\n\"Weapon\"\r\n12\r\n39\r\n\"Power\"\r\n11\r\n50\r\n"
        "\"Power again\"\r\n11\r\n55\r\nEND\r\n"
        "\"Mage\"\r\n\"Oak Staff\"\r\n54\r\n1\r\n\"Weapon\"\r\n12\r\n54\r\n\"Firebolt\"\r\n122\r\n1\r\nEND\r\n"
        "\"Ranger\"\r\nEND\r\n");
};

TEST_F(Creation, BonusesFollowTheShownClassAndCycleBackExactly) {
    using Lines = std::array<std::string, 5>;
    const Lines warrior = {"HP: 150 \\ 150", "Power: 30", "MP: 10 \\ 15", "Magic Level: 0", "Jades: 0 \\ 160"};
    const Lines mage = {"HP: 125 \\ 125", "Power: 18", "MP: 70 \\ 70", "Magic Level: 5", "Jades: 0 \\ 190"};
    const Lines ranger = {"HP: 140 \\ 140", "Power: 25", "MP: 35 \\ 35", "Magic Level: 3", "Jades: 0 \\ 225"};
    CharacterCreation creation(c, items, questStart);
    EXPECT_EQ(creation.shownClass(), CharacterClass::Warrior);
    EXPECT_EQ(c.classModel, "war.md2");
    EXPECT_EQ(creation.statLines(), warrior);
    EXPECT_EQ(creation.nextClass(), CharacterClass::Mage);
    EXPECT_EQ(c.classModel, "mag.md2");
    EXPECT_EQ(creation.shownInfo().picture, "\\mnu\\classm.bmp");
    EXPECT_EQ(creation.statLines(), mage);
    creation.nextClass();
    EXPECT_EQ(c.classModel, "ran.md2");
    EXPECT_EQ(creation.statLines(), ranger);
    // Twenty-one calls are seven full cycles of three and leave the ranger shown. The next call
    // must wrap to the warrior with exactly its first lines.
    for (int turn = 0; turn < 3 * 7; ++turn) creation.nextClass();  // seven full turns
    EXPECT_EQ(creation.nextClass(), CharacterClass::Warrior);
    EXPECT_EQ(creation.statLines(), warrior);
}

TEST_F(Creation, CurrentHpFollowsTheMaximumButJadesCarriedNeverMove) {
    // The hero starts at 40 of 100 HP. After switching to the mage, current HP takes the new
    // maximum of 125, while the 25 jades carried stay.
    c.items[REC_HP].value = 40;  // a quest that starts the hero wounded
    c.items[REC_JADES].value = 25;
    CharacterCreation creation(c, items, questStart);
    creation.nextClass();
    EXPECT_EQ(c.items[REC_HP].value, 125);
    EXPECT_EQ(c.items[REC_JADES].value, 25);
}

TEST_F(Creation, ConfirmAssignsTheShownClassesItemsInFileOrderAndArmsTheHero) {
    CharacterCreation creation(c, items, questStart);
    CreationOutcome outcome = creation.confirm("Aldric");
    ASSERT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.start.node, "village.lvl");
    // The start comes unchanged from questStart, whose third number is z.
    EXPECT_EQ(outcome.start.z, -30);
    EXPECT_EQ(c.characterName, "Aldric");
    EXPECT_EQ(c.items[kSword].value, 1);
    EXPECT_EQ(c.items[SLOT_WEAPON].value, kSword);
    // Entries apply in file order, so the second Power entry of 55 replaces both the first one and
    // the class bonus.
    EXPECT_EQ(c.items[REC_POWER].value, 55);  // an assignment, the later entry wins over the bonus
    EXPECT_EQ(c.weaponDamage, 6);
    EXPECT_EQ(c.weaponDelay, 11);
    // Damage and delay come from the sword record, with potency 6 and delay 11.
    EXPECT_EQ(c.weaponCharge, 11);
    EXPECT_EQ(c.items[FIRST_SPELL].value, 0);  // the mage's items are not given
}

TEST_F(Creation, TheMageKnowsItsSpellAndItsStaffIsEnhancedAtOnce) {
    CharacterCreation creation(c, items, questStart);
    creation.nextClass();
    ASSERT_TRUE(creation.confirm("Mira").accepted);
    EXPECT_TRUE(IsKnownSpell(c.items, FIRST_SPELL));
    // The staff's potency of 5 plus 4 for each of the 4 spell levels above its requirement of 1
    // gives 21.
    EXPECT_EQ(c.weaponDamage, 5 + 4 * 4);  // spell level 5 over the staff's own 1
}

TEST_F(Creation, OnlyTheEmptyNameIsRefused) {
    CharacterCreation creation(c, items, questStart);
    CreationOutcome refused = creation.confirm("");
    EXPECT_FALSE(refused.accepted);
    EXPECT_EQ(refused.message, "You must enter a Character Name");
    // The refusal happens before any item is given, so the sword count stays 0.
    EXPECT_EQ(c.items[kSword].value, 0);
    // A name of spaces is accepted and kept as typed.
    EXPECT_TRUE(creation.confirm("   ").accepted);
    EXPECT_EQ(c.characterName, "   ");
}

TEST(CharacterName, KeptToSeventeenCharactersThatASaveCanHold) {
    // Names are cut to 17 characters. CR, LF and tab are removed, and double quotes become single
    // quotes. Characters are counted in UTF-8, so the two-byte É counts once.
    const std::pair<const char*, const char*> cases[] = {
        {"Aldric", "Aldric"},
        {"ABCDEFGHIJKLMNOPQRSTU", "ABCDEFGHIJKLMNOPQ"},
        {"Line\r\nbreak\t", "Linebreak"},
        {"Say \"hi\"", "Say 'hi'"},
        {"\xC3\x89lodie the Fair of Thorns", "\xC3\x89lodie the Fair o"},  // 17 characters, not bytes
    };
    for (auto [typed, kept] : cases) EXPECT_EQ(CharacterNameFromText(typed), kept) << typed;
}

TEST(ClassesFile, SectionsMayBeEmptyAndErrorsNameTheLine) {
    // Sections may be empty. The ranger's single entry sets record 5 to 200.
    ClassStartItems empty = Classes("\"W\"\r\nEND\r\n\"M\"\r\nEND\r\n\"R\"\r\n\"x\"\r\n5\r\n200\r\nEND\r\n");
    EXPECT_TRUE(empty[0].empty());
    EXPECT_TRUE(empty[1].empty());
    ASSERT_EQ(empty[2].size(), 1u);
    EXPECT_EQ(empty[2][0].value, 200);

    struct Broken {
        const char* text;
        int line;
        const char* problem;
    };
    const Broken cases[] = {
        {"\"W\"\r\n\"Sword\"\r\n39\r\n1\r\n", 5, "END of the warrior section"},
        {"\"W\"\r\nEND\r\n\"M\"\r\n\"Staff\"\r\n201\r\n1\r\nEND\r\n", 5, "from 1 to 200"},
        {"\"W\"\r\n\"None\"\r\n0\r\n1\r\nEND\r\n", 3, "from 1 to 200"},
        {"\"W\"\r\n\"Sword\"\r\nsword\r\n1\r\nEND\r\n", 3, "record index"},
        {"\"W\"\r\nEND\r\n\"M\"\r\nEND\r\n", 5, "ranger section"},
    };
    for (const Broken& b : cases) {
        try {
            Classes(b.text);
            ADD_FAILURE() << "no error for " << b.text;
        } catch (const DataError& e) {
            // The error carries its line and file apart from the message text.
            EXPECT_EQ(e.line(), b.line) << e.what();
            EXPECT_NE(std::string(e.what()).find(b.problem), std::string::npos) << e.what();
            EXPECT_EQ(e.file(), "classes.cls");
        }
    }
}

TEST(ClassesFile, AMissingFileIsNamed) {
    try {
        ReadClassesFile("/nonexistent/scr/classes.cls");
        FAIL();
    } catch (const DataError& e) {
        EXPECT_EQ(e.file(), "/nonexistent/scr/classes.cls");
    }
}

TEST(ClassTable, ModelsPicturesAndPreviews) {
    EXPECT_EQ(ClassOfModel("ran.md2"), CharacterClass::Ranger);
    // Model names are matched case-sensitively.
    EXPECT_EQ(ClassOfModel("RAN.MD2"), std::nullopt);
    const ClassInfo& warrior = ClassInfoOf(CharacterClass::Warrior);
    EXPECT_EQ(warrior.preview.model, "wara.md2");
    EXPECT_EQ(warrior.preview.skin, "war.bmp");
    // The preview animation runs from frame 0 to 19.
    EXPECT_EQ(ClassInfoOf(CharacterClass::Ranger).preview.lastFrame, 19);
    EXPECT_EQ(NextClass(CharacterClass::Ranger), CharacterClass::Warrior);
}

}  // namespace
}  // namespace tv
