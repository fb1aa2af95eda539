// Custom quests: the folders pointed at the quest, its own catalogue, saves that belong to
// their quest file.
#include <gtest/gtest.h>

#include <filesystem>

#include "../start/TempFolder.h"
#include "common/DataError.h"
#include "persistence/CustomQuest.h"
#include "persistence/SavedGame.h"
#include "start/DataFolders.h"
#include "SaveFixtures.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using test::FileText;
using test::WithLine;

constexpr std::size_t OWN_CATALOGUE_LINE = 4;
const char* const kSubFolders[] = {"shops", "portraits", "dlg", "3d", "lvl", "tpl", "item", "scr", "video", "snd", "cut"};

// A game folder with the shipped main quest, and two custom quests under quests/: Moor with
// every sub-folder and its own catalogue, Bare with only lvl/ and Cut/ and no catalogue of its own.
class CustomQuests : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string shipped = MAIN_CONTENT;
        fs::copy_file(shipped + "main.qst", game.path / "main.qst");
        fs::copy_file(shipped + "items.dat", game.path / "items.dat");
        settings.dataFolder = game.folder();
        SetDataFolders(settings);
        ClearItemTable(character.items);
        LoadItemCatalogue(character.items, game.file("items.dat"));

        const std::string mainQuest = FileText(shipped + "main.qst");
        fs::create_directories(moorFolder());
        for (const char* sub : kSubFolders) fs::create_directories(moorFolder() + sub);
        write(moorFolder() + "moor.qst", WithLine(mainQuest, OWN_CATALOGUE_LINE, "#TRUE#"));
        std::string items = FileText(shipped + "items.dat");
        write(moorFolder() + "items.dat", items.replace(items.find("\"HP\""), 4, "\"Moor Health\""));

        fs::create_directories(bareFolder() + "lvl");
        fs::create_directories(bareFolder() + "Cut");  // letter case of folders does not matter
        write(bareFolder() + "bare.qst", WithLine(WithLine(mainQuest, 1, "\"Bare\""), 9, "77"));
    }
    static void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    std::string moorFolder() const { return game.folder() + "quests/Moor/"; }
    std::string bareFolder() const { return game.folder() + "quests/Bare/"; }
    CustomQuest open(const std::string& path) {
        return OpenCustomQuest(path, settings, character, [this] { ++resets; });
    }
    // A save of the quest file `questFile` with the given HP.
    std::string saveOf(const std::string& questFile, Single hp) {
        SavedGame save;
        save.character.questFile = questFile;
        save.character.resumeNode = "bog.lvl";
        save.character.items[REC_HP].value = hp;
        std::string path = game.file("saves_" + std::to_string(saves++) + ".tvs");
        EXPECT_TRUE(WriteSavedGameFile(path, save));
        return path;
    }

    TempFolder game{"tv_custom"};
    Settings settings;
    CharacterState character;
    QuestRunnerState runner;
    int resets = 0;
    int saves = 0;
};

TEST_F(CustomQuests, OpeningResetsAndMakesTheChosenFileTheQuestInPlay) {
    CustomQuest quest = open(moorFolder() + "moor.qst");
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(character.questFile, "moor.qst");
    EXPECT_EQ(settings.folders.gameFolder, moorFolder() + "moor.qst");
    EXPECT_EQ(quest.folder, moorFolder());
    EXPECT_EQ(quest.header.title, "Thornvale: The Barrow Wraith");
    EXPECT_TRUE(quest.header.ownCatalogue);
    // Opening alone points no folder at the quest: only New and Load do.
    EXPECT_EQ(settings.folders.levelFolder, game.folder() + "lvl/");

    EXPECT_THROW(open(moorFolder() + "missing.qst"), DataError);
}

// Both New and Load point every data folder at the quest, cut scripts and sounds included.
TEST_F(CustomQuests, NewAndLoadPointEveryFolderAtTheQuest) {
    for (bool load : {false, true}) {
        SetDataFolders(settings);
        CustomQuest quest = open(moorFolder() + "moor.qst");
        if (load) {
            LoadOutcome loaded = LoadCustomGame(saveOf("moor.qst", 40), quest, settings, character, runner);
            ASSERT_EQ(loaded.status, LoadOutcome::Status::Loaded) << loaded.message;
        } else {
            StartCustomGame(quest, settings, character, runner);
        }
        const DataFolders& f = settings.folders;
        for (const auto& [folder, sub] : {std::pair{&f.shopFolder, "shops"}, {&f.portraitFolder, "portraits"},
                                          {&f.dialogFolder, "dlg"}, {&f.modelFolder, "3d"}, {&f.levelFolder, "lvl"},
                                          {&f.templateFolder, "tpl"}, {&f.itemPictureFolder, "item"},
                                          {&f.scriptFolder, "scr"}, {&f.videoFolder, "video"}, {&f.soundFolder, "snd"},
                                          {&f.cutFolder, "cut"}})
            EXPECT_EQ(*folder, moorFolder() + sub + "/") << sub << (load ? " after Load" : " after New");
        EXPECT_EQ(f.gameFolder, moorFolder() + "moor.qst");
    }
}

TEST_F(CustomQuests, AQuestLackingSubFoldersPlaysWithTheGameFoldersForThoseAndTheDefaultCatalogue) {
    CustomQuest quest = open(bareFolder() + "bare.qst");
    NodeStart start = StartCustomGame(quest, settings, character, runner);
    EXPECT_EQ(start.node, "village.lvl");
    EXPECT_EQ(settings.folders.levelFolder, bareFolder() + "lvl/");
    EXPECT_EQ(settings.folders.modelFolder, game.folder() + "3d/");
    EXPECT_EQ(settings.folders.cutFolder, bareFolder() + "Cut/");
    EXPECT_EQ(settings.folders.scriptFolder, game.folder() + "scr/");
    EXPECT_EQ(character.items[REC_HP].name, "HP");
    // Its header's own ranges (line 9 changed) describe no catalogue: the main quest's
    // ranges, made for the default catalogue, are used.
    EXPECT_EQ(character.slotRangeFirst[3], 91);
}

// A quest's sub-folder that is a link out of the quest (to /etc, say) is not used: the
// game folder's takes its place, as for a missing one.
TEST_F(CustomQuests, ASubFolderThatLeadsOutOfTheQuestIsNotUsed) {
    fs::create_directories(game.folder() + "elsewhere");
    fs::create_directory_symlink(game.folder() + "elsewhere", bareFolder() + "dlg");
    fs::create_directories(bareFolder() + "inside");
    fs::create_directory_symlink(bareFolder() + "inside", bareFolder() + "snd");
    CustomQuest quest = open(bareFolder() + "bare.qst");
    StartCustomGame(quest, settings, character, runner);
    EXPECT_EQ(settings.folders.dialogFolder, game.folder() + "dlg/");
    EXPECT_EQ(settings.folders.soundFolder, bareFolder() + "snd/") << "a link inside the quest is fine";
}

TEST_F(CustomQuests, NewTakesTheQuestsOwnCatalogueAndABrokenOneChangesNothing) {
    CustomQuest quest = open(moorFolder() + "moor.qst");
    StartCustomGame(quest, settings, character, runner);
    EXPECT_EQ(character.items[REC_HP].name, "Moor Health");
    EXPECT_EQ(runner.questStartNode, "village.lvl");

    SetDataFolders(settings);
    LoadItemCatalogue(character.items, game.file("items.dat"));
    write(moorFolder() + "items.dat", "100\r\n\"HP\"\r\nten\r\n");
    try {
        StartCustomGame(quest, settings, character, runner);
        ADD_FAILURE() << "a broken items.dat was taken";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("items.dat"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
    EXPECT_EQ(character.items[REC_HP].name, "HP");
    EXPECT_EQ(settings.folders.levelFolder, game.folder() + "lvl/");
}

// A save belongs to the exact file name of its quest, wherever that file lies.
TEST_F(CustomQuests, ASaveLoadsOnlyUnderItsOwnQuestFileName) {
    struct Case {
        const char* savedQuest;
        bool loads;
    };
    for (const Case& c : {Case{"moor.qst", true}, Case{"Moor.qst", false}, Case{"MOOR.QST", false},
                          Case{"main.qst", false}, Case{"bare.qst", false}}) {
        SetDataFolders(settings);
        CustomQuest quest = open(moorFolder() + "moor.qst");
        character.items[REC_HP].value = 3;
        LoadOutcome loaded = LoadCustomGame(saveOf(c.savedQuest, 55), quest, settings, character, runner);
        if (c.loads) {
            EXPECT_EQ(loaded.status, LoadOutcome::Status::Loaded) << c.savedQuest;
            EXPECT_EQ(character.items[REC_HP].value, 55);
            EXPECT_EQ(loaded.resume.node, "bog.lvl");
            continue;
        }
        EXPECT_EQ(loaded.status, LoadOutcome::Status::WrongQuest) << c.savedQuest;
        EXPECT_EQ(loaded.message,
                  std::string("You need to run the ") + c.savedQuest + " quest to play this saved game!");
        EXPECT_EQ(character.items[REC_HP].value, 3);
        EXPECT_EQ(settings.folders.levelFolder, game.folder() + "lvl/");  // nothing pointed at the quest
    }
    // The same file name in another folder is the same quest.
    fs::create_directories(game.folder() + "elsewhere");
    fs::copy_file(moorFolder() + "moor.qst", game.folder() + "elsewhere/moor.qst");
    CustomQuest copy = open(game.folder() + "elsewhere/moor.qst");
    EXPECT_EQ(LoadCustomGame(saveOf("moor.qst", 60), copy, settings, character, runner).status,
              LoadOutcome::Status::Loaded);
}

TEST_F(CustomQuests, TheQuestFolderIsThePathWithoutTheFileName) {
    EXPECT_EQ(QuestFolderOf("/q/moor/moor.qst", "moor.qst"), "/q/moor/");
    EXPECT_EQ(QuestFolderOf("moor.qst", "moor.qst"), "");
    EXPECT_EQ(QuestFolderOf("a", "long.qst"), "");
}

}  // namespace
}  // namespace tv
