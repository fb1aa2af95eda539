/*
 * Writes and reads the ".tvs" text. WriteFields and ReadFields offer the same method names, so the
 * save_fields templates drive both and the writer and reader walk the fields in one order. The
 * enemy table sits between the header and the item records, framed by STARTENEMY and ENDENEMY,
 * with ENEMY before each enemy. The reader also checks what the writer passes through: file names,
 * that the resume node is a level, drop indexes and the enemy count.
 */
#include "persistence/SavedGame.h"

#include <algorithm>

#include "common/FileLimits.h"
#include "common/SeqWriter.h"
#include "persistence/SaveFields.h"
#include "quest/QuestNames.h"

namespace tv {

namespace {

constexpr std::string_view kEnemiesStart = "STARTENEMY";
constexpr std::string_view kEnemy = "ENEMY";
constexpr std::string_view kEnemiesEnd = "ENDENEMY";
constexpr std::string_view kLevelKind = "lvl";

class WriteFields {
public:
    explicit WriteFields(SeqWriter& out) : out_(out) {}
    void text(const std::string& v, std::string_view) { out_.writeString(v); }
    void fileName(const std::string& v, std::string_view) { out_.writeString(v); }
    void level(const std::string& v, std::string_view) { out_.writeString(v); }
    void boolean(bool v, std::string_view) { out_.writeBool(v); }
    void single(Single v, std::string_view) { out_.writeSingle(v); }
    // A reserved slot is written as 0; the reader reads its value and throws it away.
    void reserved() { out_.writeSingle(0); }
    void alwaysFalse(bool, std::string_view) { out_.writeBool(false); }
    void recordIndex(Integer v, std::string_view what) { integer(v, what); }
    template <class Whole>
    void integer(Whole v, std::string_view) {
        // Whole numbers are clamped to the 16-bit range: 40000 is written as 32767 and -40000 as
        // -32768.
        out_.writeInteger(static_cast<Integer>(std::clamp<long>(v, INT16_MIN, INT16_MAX)));
    }

private:
    SeqWriter& out_;
};

class ReadFields {
public:
    explicit ReadFields(SeqReader& in) : in_(in) {}
    void text(std::string& v, std::string_view what) { v = in_.readString(what); }
    void fileName(std::string& v, std::string_view what) { v = ReadFileName(in_, what); }
    void level(std::string& v, std::string_view what) {
        v = ReadFileName(in_, what);
        // The resume node must be of kind "lvl" as NodeKind reports it, or the read fails here.
        if (NodeKind(v) != kLevelKind) in_.fail(std::string(what) + " must name a level file (ending in lvl)");
    }
    void boolean(bool& v, std::string_view what) { v = in_.readBool(what); }
    void single(Single& v, std::string_view what) { v = in_.readSingle(what); }
    void reserved() { in_.readSingle("a reserved value"); }
    void alwaysFalse(bool& v, std::string_view what) {
        // The stored value is read so the reader moves past it, but the field is always set to
        // false.
        in_.readBool(what);
        v = false;
    }
    void recordIndex(Integer& v, std::string_view what) {
        v = in_.readInteger(what);
        if (!IsItemIndex(v)) in_.fail(std::string(what) + " must be an item table record from 0 to 200");
    }
    template <class Whole>
    void integer(Whole& v, std::string_view what) {
        v = in_.readInteger(what);
    }

private:
    SeqReader& in_;
};

}  // namespace

std::string FormatSavedGame(const SavedGame& save) {
    SeqWriter out;
    WriteFields fields(out);
    save_fields::Header(fields, save);
    out.writeString(kEnemiesStart);
    for (const EnemyRecord& enemy : save.enemies) {
        out.writeString(kEnemy);
        save_fields::EnemyBlock(fields, enemy);
    }
    out.writeString(kEnemiesEnd);
    for (int i = 1; i < ITEM_TABLE_SIZE; ++i) save_fields::ItemBlock(fields, save.character.items[i]);
    return out.text();
}

bool WriteSavedGameFile(const std::string& path, const SavedGame& save) {
    return SaveFileAtomically(path, FormatSavedGame(save));
}

SavedGame ReadSavedGame(SeqReader& in) {
    SavedGame save;
    ReadFields fields(in);
    save_fields::Header(fields, save);
    // Any text is accepted in the STARTENEMY place.
    in.readString("STARTENEMY");  // the marker's text is not compared
    for (;;) {
        std::string marker = in.readString("ENEMY or ENDENEMY");
        if (marker == kEnemiesEnd) break;
        // The check comes before the push, so exactly kLevelEnemies enemies load and a further
        // marker fails; any marker other than ENDENEMY is taken as an enemy.
        if (static_cast<int>(save.enemies.size()) == limits::kLevelEnemies)
            in.fail("a saved game may hold at most " + std::to_string(limits::kLevelEnemies) + " enemies");
        save.enemies.emplace_back();
        save_fields::EnemyBlock(fields, save.enemies.back());
    }
    // Record 0 is neither written nor read here, so it keeps the value SavedGame starts with.
    for (int i = 1; i < ITEM_TABLE_SIZE; ++i) save_fields::ItemBlock(fields, save.character.items[i]);
    return save;
}

SavedGame ReadSavedGameFile(const std::string& path) {
    SeqReader in = SeqReader::Open(path, limits::kSaveFileBytes);
    return ReadSavedGame(in);
}

}  // namespace tv
