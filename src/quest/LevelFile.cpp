/*
 * Reads a level file in fixed order through a SeqReader: the header, then four sections of states,
 * enemies, action triggers and location triggers, each read by ReadSection with its own record
 * reader and limit. After the sections it checks that every state names an existing enemy,
 * pointing the DataError at the place where that state's enemy number was read, and only then may
 * drop the enemies. ReadLevelNode also reads the scene the header names.
 */
#include "quest/LevelFile.h"

#include "character/ItemTable.h"
#include "common/DataError.h"
#include "common/FileLimits.h"
#include "common/Paths.h"
#include "common/SeqReader.h"
#include "quest/QuestNames.h"
#include "quest/SceneFile.h"

namespace tv {

namespace {

// Every value is read in file order, the unused ones too, because skipping one would shift all
// later fields onto the wrong values.
LevelHeader ReadHeader(SeqReader& in) {
    LevelHeader h;
    h.sceneMode = in.readInteger("the scene mode");
    h.playerSpeed = in.readSingle("the player's speed");
    h.sceneFile = ReadFileName(in, "the scene file");
    for (int i = 0; i < 3; ++i) in.readString("an unused header value");
    h.fogOn = in.readBool("whether fog is on");
    h.fogC1 = in.readSingle("the fog's first colour part");
    h.fogC2 = in.readSingle("the fog's second colour part");
    h.fogC3 = in.readSingle("the fog's third colour part");
    for (int i = 0; i < 4; ++i) in.readInteger("an unused header number");
    in.readBool("an unused header flag");
    in.readString("an unused header value");
    h.levelMusic = ReadFileName(in, "the level music");
    h.musicVariable = in.readInteger("the music condition's variable");
    h.musicTest = in.readInteger("the music condition's test");
    h.musicValue = in.readInteger("the music condition's value");
    h.altMusic = ReadFileName(in, "the alternative music");
    in.readInteger("an unused header number");
    return h;
}

// A section: a title line, then records each after a separator line, then the end word.
// More than `limit` records is refused at the separator of the first one too many.
template <class Record, class ReadRecord>
std::vector<Record> ReadSection(SeqReader& in, const std::string& endWord, int limit, ReadRecord readRecord) {
    // The title line's text is not checked.
    in.readString("the title line of the section ending in " + endWord);
    std::vector<Record> records;
    // Any line other than the end word counts as a separator, and a record follows it; with a
    // limit of 2, the third separator is refused.
    while (in.readString("a separator line or " + endWord) != endWord) {
        if (static_cast<int>(records.size()) == limit)
            in.fail("the section ending in " + endWord + " may hold at most " + std::to_string(limit) + " records");
        records.push_back(readRecord(in));
    }
    return records;
}

// Where a state names its enemy, to point at it when the enemy does not exist.
struct StateEnemyPlace {
    int line = 0, position = 0;
};

LevelStateRecord ReadState(SeqReader& in, std::vector<StateEnemyPlace>& places) {
    LevelStateRecord s;
    s.enemy = in.readInteger("the state's enemy number");
    // The place is taken right after the enemy number because the check runs only after the enemy
    // section has been read, when the reader is far past this record.
    places.push_back({in.line(), in.position()});
    s.variable = in.readInteger("the state's condition variable");
    s.test = in.readInteger("the state's condition test");
    s.value = in.readInteger("the state's condition value");
    s.present = in.readBool("the state's present");
    s.model = ReadFileName(in, "the state's model");
    s.hostile = in.readBool("the state's hostile");
    s.startX = in.readSingle("the state's x");
    s.startY = in.readSingle("the state's y");
    s.startZ = in.readSingle("the state's z");
    // The state's heading is read as a whole number, unlike the enemy's heading, which is a
    // Single.
    s.heading = in.readInteger("the state's heading");
    s.facesPlayer = in.readBool("the state's faces-player flag");
    return s;
}

EnemyRecord ReadEnemy(SeqReader& in) {
    EnemyRecord e;
    in.readInteger("the enemy's unused first number");
    e.name = in.readString("the enemy's name");
    e.present = in.readBool("the enemy's present");
    e.hostile = in.readBool("the enemy's hostile");
    e.hitSound = ReadFileName(in, "the enemy's hit sound");
    e.deathNode = ReadFileName(in, "the enemy's death node");
    e.deathSound = ReadFileName(in, "the enemy's death sound");
    e.deathText = in.readString("the enemy's death text");
    e.painSound = ReadFileName(in, "the enemy's pain sound");
    e.facesPlayer = in.readBool("the enemy's faces-player flag");
    e.jadesMax = in.readInteger("the enemy's jades maximum");
    e.jadesMin = in.readInteger("the enemy's jades minimum");
    e.renderFlag = in.readBool("the enemy's render flag");
    e.hp = in.readInteger("the enemy's hit points");
    e.model = ReadFileName(in, "the enemy's model");
    e.boss = in.readBool("the enemy's boss flag");
    e.meleeRoll = in.readInteger("the enemy's melee roll");
    e.meleeRange = in.readSingle("the enemy's melee range");
    e.startX = in.readSingle("the enemy's x");
    e.startY = in.readSingle("the enemy's y");
    e.startZ = in.readSingle("the enemy's z");
    e.heading = in.readSingle("the enemy's heading");
    e.attackInterval = in.readSingle("the enemy's attack interval");
    e.noticeRange = in.readSingle("the enemy's notice range");
    e.alertSound = ReadFileName(in, "the enemy's alert sound");
    e.speed = in.readSingle("the enemy's speed");
    e.spellRoll = in.readInteger("the enemy's spell roll");
    e.spellName = in.readString("the enemy's spell name");
    e.spellChance = in.readSingle("the enemy's spell chance");
    e.spellSound = ReadFileName(in, "the enemy's spell sound");
    e.spellRed = in.readSingle("the enemy's spell red");
    e.spellGreen = in.readSingle("the enemy's spell green");
    e.spellBlue = in.readSingle("the enemy's spell blue");
    e.xpReward = in.readInteger("the enemy's experience reward");
    e.size = in.readInteger("the enemy's size");
    // The three drops are read as item and count pairs; only the item number is checked against
    // the item table, and the count is taken as it stands.
    for (std::size_t k = 0; k < e.dropItem.size(); ++k) {
        std::string drop = "the enemy's drop " + std::to_string(k + 1);
        e.dropItem[k] = in.readInteger(drop + " item");
        if (!IsItemIndex(e.dropItem[k])) in.fail(drop + " item must be an item table record from 0 to 200");
        e.dropCount[k] = in.readInteger(drop + " count");
    }
    return e;
}

TriggerRecord ReadTrigger(SeqReader& in) {
    TriggerRecord t;
    t.targetNode = ReadFileName(in, "the trigger's target node");
    t.x = in.readSingle("the trigger's x");
    t.y = in.readSingle("the trigger's y");
    t.z = in.readSingle("the trigger's z");
    t.radius = in.readSingle("the trigger's radius");
    // A trigger's condition comes in the order test, value, variable, unlike a state's, which is
    // variable, test, value.
    t.test = in.readInteger("the trigger's condition test");
    t.value = in.readInteger("the trigger's condition value");
    t.variable = in.readInteger("the trigger's condition variable");
    t.targetHeading = in.readSingle("the target heading");
    t.targetX = in.readSingle("the target x");
    t.targetY = in.readSingle("the target y");
    t.targetZ = in.readSingle("the target z");
    t.sound = ReadFileName(in, "the trigger's sound");
    return t;
}

}  // namespace

LevelData ReadLevelFile(const std::string& path, EnemyReading enemies) {
    // The reader is opened with the level file size cap from the file limits.
    SeqReader in = SeqReader::Open(path, limits::kLevelFileBytes);
    return ReadLevel(in, enemies);
}

LevelData ReadLevel(SeqReader& in, EnemyReading enemies) {
    LevelData level;
    level.header = ReadHeader(in);
    std::vector<StateEnemyPlace> places;
    // Each state's place is pushed as the state is read, so places[i] belongs to states[i] in the
    // check below.
    level.states = ReadSection<LevelStateRecord>(in, "STATEEND", limits::kLevelStates,
                                                 [&](SeqReader& r) { return ReadState(r, places); });
    level.enemies = ReadSection<EnemyRecord>(in, "ENDENEMY", limits::kLevelEnemies, ReadEnemy);
    level.actionTriggers = ReadSection<TriggerRecord>(in, "ENDACTTRIG", limits::kLevelTriggers, ReadTrigger);
    level.locationTriggers = ReadSection<TriggerRecord>(in, "ENDLOCTRIG", limits::kLevelTriggers, ReadTrigger);

    // States come before enemies in the file, so their enemy numbers can only be checked here.
    // Numbers count from 1, so with 3 enemies a state naming 0 or 4 fails.
    const auto enemyCount = static_cast<int>(level.enemies.size());
    for (std::size_t i = 0; i < level.states.size(); ++i) {
        const int enemy = level.states[i].enemy;
        if (enemy >= 1 && enemy <= enemyCount) continue;
        throw DataError(in.fileName(), places[i].line, places[i].position,
                        "state " + std::to_string(i + 1) + " names enemy " + std::to_string(enemy) +
                            ", but the level has " + std::to_string(enemyCount) + " enemies");
    }
    // The enemies are dropped only after the check, so the states are still checked against the
    // file's enemies even when the caller does not keep them.
    if (enemies == EnemyReading::Discard) level.enemies.clear();
    return level;
}

LevelData ReadLevelNode(const std::string& levelPath, const std::string& modelFolder, EnemyReading enemies) {
    LevelData level = ReadLevelFile(levelPath, enemies);
    // The header's scene file name is resolved in the given model folder and read together with
    // the level.
    level.scene = ReadSceneFile(FileInFolder(modelFolder, level.header.sceneFile));
    return level;
}

}  // namespace tv
