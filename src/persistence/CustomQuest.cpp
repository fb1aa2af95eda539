/*
 * Sets up a custom quest. OpenCustomQuest resets the game, makes the chosen file the quest in play
 * and reads its header, taking the main quest's slot ranges when the quest has no catalogue of its
 * own. StartCustomGame and LoadCustomGame then take that CustomQuest, and each points the
 * settings' data folders at the quest's sub-folders only on the way into a game. The
 * kQuestSubFolders table pairs each DataFolders member with a sub-folder name, so one loop
 * re-points them all.
 */
#include "persistence/CustomQuest.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "character/ItemTable.h"
#include "common/DataError.h"
#include "common/FolderNames.h"
#include "common/Paths.h"
#include "persistence/MainQuestMenu.h"

namespace tv {

namespace {

constexpr const char* QUEST_CATALOGUE = "items.dat";

// A member pointer into DataFolders, with the sub-folder name whose resolved path replaces that
// member.
struct QuestSubFolder {
    std::string DataFolders::*folder;
    const char* name;
};

constexpr std::array<QuestSubFolder, 11> kQuestSubFolders = {{
    {&DataFolders::shopFolder, "shops"},
    {&DataFolders::portraitFolder, "portraits"},
    {&DataFolders::dialogFolder, "dlg"},
    {&DataFolders::modelFolder, "3d"},
    {&DataFolders::levelFolder, "lvl"},
    {&DataFolders::templateFolder, "tpl"},
    {&DataFolders::itemPictureFolder, "item"},
    {&DataFolders::scriptFolder, "scr"},
    {&DataFolders::videoFolder, "video"},
    {&DataFolders::soundFolder, "snd"},
    {&DataFolders::cutFolder, "cut"},
}};

}  // namespace

std::string QuestFolderOf(const std::string& questPath, const std::string& questFile) {
    // Only the lengths are compared: "/q/x.qst" with "x.qst" gives "/q/", and a name longer than
    // the path gives an empty folder.
    if (questFile.size() > questPath.size()) return {};
    return questPath.substr(0, questPath.size() - questFile.size());
}

CustomQuest OpenCustomQuest(const std::string& questPath, Settings& settings, CharacterState& character,
                            const std::function<void()>& resetGameState) {
    resetGameState();
    CustomQuest quest;
    quest.path = questPath;
    character.questFile = BareFileName(questPath);
    settings.folders.gameFolder = questPath;
    quest.folder = QuestFolderOf(questPath, character.questFile);
    quest.header = ReadQuestHeader(questPath);
    // Only the two range fields come from main.qst; the rest of the custom quest's header stays
    // its own.
    if (!quest.header.ownCatalogue) {
        try {
            QuestHeader main = ReadQuestHeader(JoinPath(settings.dataFolder, MAIN_QUEST_FILE));
            quest.header.slotRangeFirst = main.slotRangeFirst;
            quest.header.slotRangeLast = main.slotRangeLast;
        } catch (const DataError&) {
            // The main quest's screen says what is wrong with main.qst; here its ranges stay.
        }
    }
    return quest;
}

void PointFoldersAtQuest(const std::string& questFolder, Settings& settings) {
    for (const QuestSubFolder& sub : kQuestSubFolders) {
        // For quest folder "/q/" and name "snd" this resolves "/q/snd", which, when it passes both
        // checks, is stored as "/q/snd/".
        std::string own = ResolvePath(JoinPath(questFolder, sub.name));
        std::error_code ec;
        // A sub-folder that is a link out of the quest counts as missing.
        if (std::filesystem::is_directory(own, ec) && LiesWithin(own, questFolder))
            settings.folders.*sub.folder = own + "/";
    }
}

NodeStart StartCustomGame(const CustomQuest& quest, Settings& settings, CharacterState& character,
                          QuestRunnerState& runner) {
    // The catalogue is read before PointFoldersAtQuest and StartNewGame, so if it throws neither
    // of them runs.
    if (quest.header.ownCatalogue)
        LoadItemCatalogue(character.items, ResolvePath(FileInFolder(quest.folder, QUEST_CATALOGUE)));
    PointFoldersAtQuest(quest.folder, settings);
    return StartNewGame(quest.header, character, runner);
}

LoadOutcome LoadCustomGame(const std::string& savePath, const CustomQuest& quest, Settings& settings,
                           CharacterState& character, QuestRunnerState& runner) {
    LoadOutcome loaded = LoadGame(savePath, quest.header, character, runner);
    // A refused or unreadable save leaves the folders where they were.
    if (loaded.status == LoadOutcome::Status::Loaded) PointFoldersAtQuest(quest.folder, settings);
    return loaded;
}

}  // namespace tv
