/*
 * Carries the game between memory and save files for the game menu and the quest screens. SaveGame
 * first pulls enemy places and the camera from the engine into the quest state, then hands a
 * SavedGame to WriteSavedGameFile. LoadGame parses the whole file through ReadSavedGame before it
 * writes anything into the character or the runner. LeaveGame shuts the engine and music down and
 * ends with the reset to the title whether or not that shutdown threw.
 */
#include "persistence/GameSaving.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "common/DataError.h"
#include "common/FileLimits.h"
#include "common/Paths.h"
#include "persistence/SavedGame.h"

namespace tv {

namespace {

// So a loaded game places each enemy where it stood.
void TakeEnemyPlaces(std::vector<EnemyRecord>& enemies, Engine3D& engine) {
    // Enemies that are absent or have actor 0 keep the place already stored in their record.
    for (EnemyRecord& e : enemies) {
        if (!e.present || e.actor == 0) continue;
        engine.ActorGetPosition(e.actor, e.startX, e.startY, e.startZ);
        float rx = 0, rz = 0;
        // Only the middle rotation component becomes the heading; the other two are read and
        // dropped.
        engine.ActorGetRotation(e.actor, rx, e.heading, rz);
    }
}

std::string WrongQuestMessage(const std::string& savedQuest) {
    return "You need to run the " + savedQuest + " quest to play this saved game!";
}

void TakeSavedRecord(CharacterState& character, const CharacterState& saved) {
    // Record 0 is not copied; records 1 to ITEM_TABLE_SIZE - 1 are replaced whole, all eleven
    // fields each.
    for (int i = 1; i < ITEM_TABLE_SIZE; ++i) character.items[i] = saved.items[i];
    character.questFile = saved.questFile;
    character.characterName = saved.characterName;
    character.classModel = saved.classModel;
    character.resumeNode = saved.resumeNode;
    character.defenceRating = saved.defenceRating;
    character.enhancedArmourCount = saved.enhancedArmourCount;
    character.selectedSpell = saved.selectedSpell;
    character.currentMusic = saved.currentMusic;
    character.weaponCharge = saved.weaponCharge;
    character.weaponDelay = saved.weaponDelay;
    character.weaponDamage = saved.weaponDamage;
    character.weaponReach = saved.weaponReach;
}

}  // namespace

std::string SavesFolder(const std::string& gameFolder) {
    std::string folder = JoinPath(UserFoldersFor(gameFolder).data, "saves/");
    std::error_code ignored;  // a folder that cannot be made shows up as a failed save
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

SaveOutcome SaveGame(const std::string& path, CharacterState& character, QuestRunnerState& quest,
                     Engine3D& engine) {
    TakeEnemyPlaces(quest.level.enemies, engine);
    // An empty current node keeps the previous resume node; this update to the character happens
    // before the write, whatever the write's result.
    if (!quest.currentNode.empty()) character.resumeNode = quest.currentNode;

    SavedGame save;
    save.character = character;
    engine.CameraGetPosition(save.x, save.y, save.z);
    float pitch = 0;
    // The camera's pitch is read and dropped; only its heading is saved.
    engine.CameraGetRotation(save.heading, pitch);
    save.enemies = quest.level.enemies;

    SaveOutcome outcome;
    outcome.saved = WriteSavedGameFile(path, save);
    if (!outcome.saved) outcome.message = "The game could not be saved as " + BareFileName(path) + ".";
    return outcome;
}

LoadOutcome LoadGame(const std::string& path, const QuestHeader& quest, CharacterState& character,
                     QuestRunnerState& runner) {
    LoadOutcome outcome;
    SavedGame save;
    try {
        SeqReader in = SeqReader::Open(path, limits::kSaveFileBytes);
        // The quest name is compared, exactly and case for case, before the rest is parsed;
        // ReadSavedGame then reads the full header from `in`, and that header starts with the same
        // quest name.
        std::string savedQuest = SeqReader(in).readString("the quest name");
        if (savedQuest != character.questFile) {
            outcome.status = LoadOutcome::Status::WrongQuest;
            outcome.message = WrongQuestMessage(savedQuest);
            return outcome;
        }
        save = ReadSavedGame(in);
    } catch (const DataError& e) {
        outcome.message = e.what();
        // status keeps its default, Unreadable, and the message is the DataError text.
        return outcome;
    }

    runner.resumingSave = true;
    // Quest slot ranges and start values go in first and TakeSavedRecord after them, so wherever
    // both set a field the save's value wins.
    ApplyQuestSlotRanges(quest, character);
    ApplyQuestStartValues(quest, character);
    TakeSavedRecord(character, save.character);
    runner.level.enemies = std::move(save.enemies);
    // The saved position becomes the quest start, and the returned NodeStart repeats it with the
    // resume node.
    runner.questStartX = save.x;
    runner.questStartY = save.y;
    runner.questStartZ = save.z;
    runner.questStartHeading = save.heading;

    outcome.status = LoadOutcome::Status::Loaded;
    outcome.resume = NodeStart{character.resumeNode, save.x, save.y, save.z, save.heading};
    return outcome;
}

void LeaveGame(Engine3D& engine, const std::function<void()>& stopMusic,
               const std::function<void()>& resetToTitle) {
    try {
        // If StopRendering throws, Terminate and stopMusic are skipped, but resetToTitle below
        // still runs.
        engine.StopRendering();
        engine.Terminate();
        stopMusic();
    } catch (const std::exception&) {
        // Leaving must not fail half way: the title comes back whatever happened.
    }
    resetToTitle();
}

}  // namespace tv
