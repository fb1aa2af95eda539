// Character files on the screens: exported from the game menu, imported on character
// creation in place of a new character.
#include <gtest/gtest.h>

#include "StoryDriver.h"
#include "character/ItemTable.h"
#include "persistence/CharacterFile.h"

namespace tv::testing {
namespace {

namespace fs = std::filesystem;

// A mage at level 5: HP 80 of 125, 12000 experience, a stored threshold of 16000.
std::vector<std::string> MageFile(const std::string& name = "Morwen the Long-Named Wanderer") {
    // Thirteen lines, the quoted name first: HP 80 and maximum 125 follow it, level 5, 12000 and
    // 16000 are at indices 7 to 9, and the quoted model is last.
    return {Q(name), "80", "125", "70", "70", "33", "190", "5", "12000", "16000", "5", "18", Q("mag.md2")};
}

class CharacterFileScreens : public ::testing::Test {
protected:
    StoryDriver d;
};

TEST_F(CharacterFileScreens, ImportOnCreationStartsTheQuestWithTheFilesCharacter) {
    d.write("morwen.chr", MageFile());
    d.openCreation();
    // Answered before the click, so the import dialog returns this file.
    d.answerFileDialog(d.folder / "morwen.chr");
    d.click(screen_ids::cc, "Command2");
    d.turns(3);
    EXPECT_EQ(d.dialogs.last.title, "Import Thornvale Character");
    EXPECT_EQ(d.dialogs.last.filter, "Thornvale Character(*.chr)|*.chr");
    EXPECT_FALSE(d.isOpen(screen_ids::cc));
    ASSERT_TRUE(d.quest.levelLoaded) << d.popupText();
    // The name is kept whole even though it is longer than the name box.
    EXPECT_EQ(d.character.characterName, "Morwen the Long-Named Wanderer") << "longer than the name box, unchanged";
    EXPECT_EQ(d.character.classModel, "mag.md2");
    EXPECT_EQ(d.value(REC_HP), 80) << "HP as stored, below its maximum";
    EXPECT_EQ(d.value(REC_LEVEL), 5);
    EXPECT_EQ(d.value(REC_XP), 12000);
    EXPECT_EQ(d.value(REC_NEXT_XP), 16000) << "the stored threshold, not a recomputed one";
}

TEST_F(CharacterFileScreens, CancellingTheImportLeavesCreationAsItWas) {
    d.openCreation();
    const std::string name = d.character.characterName;
    const Single maxHp = d.value(REC_MAX_HP);
    // An empty answer cancels the import dialog.
    d.dialogs.answer = {};
    d.click(screen_ids::cc, "Command2");
    EXPECT_TRUE(d.isOpen(screen_ids::cc));
    EXPECT_EQ(d.value(REC_MAX_HP), maxHp);
    EXPECT_EQ(d.character.characterName, name);
}

struct BrokenCharacter {
    const char* name;
    std::vector<std::string> values;  // empty: no file
    int line;                         // the line the message names
};

class BrokenCharacterImport : public CharacterFileScreens, public ::testing::WithParamInterface<BrokenCharacter> {};

TEST_P(BrokenCharacterImport, ChangesNothingAndNamesTheFileAndLine) {
    if (!GetParam().values.empty()) d.write("broken.chr", GetParam().values);
    d.openCreation();
    // A snapshot of the whole character, so any change made by a failed import shows.
    const CharacterState before = d.character;
    d.answerFileDialog(d.folder / "broken.chr");
    d.click(screen_ids::cc, "Command2");
    d.turn();
    EXPECT_TRUE(d.isOpen(screen_ids::cc));
    EXPECT_FALSE(d.quest.levelLoaded);
    EXPECT_EQ(d.character.characterName, before.characterName);
    EXPECT_EQ(d.character.classModel, before.classModel);
    // Every record from 1 to CHARACTER_FILE_RECORDS must keep its earlier value.
    for (int r = 1; r <= CHARACTER_FILE_RECORDS; ++r) EXPECT_EQ(d.value(r), before.items[r].value) << "record " << r;
    const std::string message = d.popupText();
    EXPECT_NE(message.find("broken.chr"), std::string::npos) << message;
    // A line of 0 means the message is only checked for the file name.
    if (GetParam().line > 0) {
        EXPECT_NE(message.find("line " + std::to_string(GetParam().line)), std::string::npos) << message;
    }
}

// Takes the values by value and replaces one of them, so MageFile's list is never shared; at
// throws for an index past the end.
std::vector<std::string> With(std::vector<std::string> values, std::size_t index, const std::string& value) {
    values.at(index) = value;
    return values;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenCharacterImport,
    ::testing::Values(BrokenCharacter{"Missing", {}, 0},
                      BrokenCharacter{"Short", {Q("Morwen"), "80", "125"}, 4},
                      BrokenCharacter{"TextForANumber", With(MageFile(), 4, Q("seventy")), 5},
                      BrokenCharacter{"NotFinite", With(MageFile(), 8, "1e999"), 9},
                      BrokenCharacter{"NotAHeroModel", With(MageFile(), 12, Q("troll.md2")), 13}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterFileScreens, TheGameMenuExportsTheCharacterAndStaysOpen) {
    d.startNewGame("Alda");
    // Image3 on the game screen opens the game menu, whose Command4 exports.
    d.click(screen_ids::Form3, "Image3");
    ASSERT_TRUE(d.isOpen(screen_ids::mnu));
    const fs::path file = d.folder / "alda.chr";
    d.answerFileDialog(file);
    d.click(screen_ids::mnu, "Command4");
    EXPECT_TRUE(d.isOpen(screen_ids::mnu));
    const CharacterFile written = ReadCharacterFile(file.string());
    EXPECT_EQ(written.characterName, "Alda");
    EXPECT_EQ(written.classModel, d.character.classModel);
    // values is indexed from 0, records from 1, so record R is values[R - 1].
    EXPECT_EQ(written.values[REC_MAX_HP - 1], d.value(REC_MAX_HP));

    // A folder that does not exist makes the write fail; the menu then shows a
    // could-not-be-written popup.
    d.answerFileDialog(d.folder / "no such folder" / "alda.chr");
    d.click(screen_ids::mnu, "Command4");
    EXPECT_NE(d.popupText().find("could not be written"), std::string::npos) << d.popupText();
}

}  // namespace
}  // namespace tv::testing
