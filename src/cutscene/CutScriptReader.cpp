/*
 * Loads a cut script into a CutScript. The file gives a header word and the letterbox flag, then
 * command words each followed by their record's fields, until the word END. A word table maps each
 * command word to a reader built for its record type. That reader fills the record field by field
 * and replaces player-view markers with the view passed in. It then stores the record in the
 * command list, or, for a move, in its kind's table with a reference in the list. The command
 * count and the object-making words are checked as the script is read.
 */
#include "cutscene/CutScriptReader.h"

#include <algorithm>
#include <array>
#include <type_traits>

#include "common/FileLimits.h"
#include "common/SeqReader.h"

namespace tv {

namespace {

// Reads each file field of a record as its type.
struct FieldReader {
    SeqReader& in;
    void operator()(Integer& v, const char* what) { v = in.readInteger(what); }
    void operator()(Long& v, const char* what) { v = in.readLong(what); }
    void operator()(Single& v, const char* what) {
        v = in.readSingle(what);
        // what is a C string and CUT_DURATION_FIELD a string_view, so == compares text. Every
        // Single named duration is cut to MAX_CUT_DURATION, so 3e38 becomes 24000, while negative
        // values pass through unchanged.
        if (what == CUT_DURATION_FIELD) v = std::min(v, MAX_CUT_DURATION);
    }
    void operator()(bool& v, const char* what) { v = in.readBool(what); }
    // File names and captions: a caption is drawn as one picture, so its length is bounded.
    void operator()(std::string& v, const char* what) { v = in.readString(what, limits::kParagraphBytes); }
};

// The markers are compared exactly, as 32-bit floats.
bool IsPlayerViewMarker(Single v) { return v == PLAYER_VIEW_MARKER; }

void Replace(CutSpot& spot, const PlayerView& view) {
    // When x alone matches, the whole spot is replaced.
    if (IsPlayerViewMarker(spot.x)) spot = {view.x, view.y, view.z};
}

void Replace(CutLook& look, const PlayerView& view) {
    if (IsPlayerViewMarker(look.heading)) look = {view.heading, view.pitch};
}

// Records with a CutSpot take the player's spot, records with a CutLook the player's view.
template <class Rec>
void ApplyPlayerView(Rec& r, const PlayerView& view) {
    // The requires-expressions choose the replacements a record supports, and a record with
    // neither member is left as read. CutActorMove and CutAddPlayerActor match the non-template
    // overloads instead.
    if constexpr (requires { r.spot; }) Replace(r.spot, view);
    if constexpr (requires { r.look; }) Replace(r.look, view);
}

// An actor move turns the actor to the player's view: pitch about x, heading about y.
void ApplyPlayerView(CutActorMove& r, const PlayerView& view) {
    Replace(r.spot, view);
    // The test is on rx, and rz is left as read.
    if (IsPlayerViewMarker(r.rx)) {
        r.ry = view.heading;
        r.rx = view.pitch;
    }
}

// The player model stands upright, turned to the player's heading.
void ApplyPlayerView(CutAddPlayerActor& r, const PlayerView& view) {
    Replace(r.spot, view);
    if (IsPlayerViewMarker(r.rx)) {
        r.rx = 0;
        r.ry = view.heading;
        r.rz = view.pitch;
    }
}

template <class Rec>
void ReadCommand(SeqReader& in, const PlayerView& view, std::string_view word, int line, CutScript& script) {
    Rec record;
    // The record starts from its defaults, so a move's run-time fields begin at zero with active
    // false.
    record.fields(FieldReader{in});
    ApplyPlayerView(record, view);
    if constexpr (std::is_base_of_v<CutMoveProgress, Rec>) {
        std::vector<Rec>& table = script.table<Rec>();
        table.push_back(std::move(record));
        // The entry holds the index just pushed, so the third CAMMOVE in a script gets record 2.
        script.commands.push_back({word, line, CutMoveRef<Rec>{static_cast<int>(table.size()) - 1}});
    } else {
        script.commands.push_back({word, line, std::move(record)});
    }
}

using CommandReader = void (*)(SeqReader&, const PlayerView&, std::string_view, int, CutScript&);

struct WordEntry {
    std::string_view word;
    CommandReader read;
};

// Listed in the same order as the alternatives of CutParams; CutCommandWords hands out this order.
constexpr WordEntry kWords[CUT_COMMAND_WORD_COUNT] = {
    {"INCREMENTVAR", &ReadCommand<CutIncrementVar>},
    {"SETVAR", &ReadCommand<CutSetVar>},
    {"WAIT", &ReadCommand<CutWait>},
    {"CAMPOSITION", &ReadCommand<CutCamPosition>},
    {"DISPLAYTEXT", &ReadCommand<CutDisplayText>},
    {"ACTORPLAYANIM", &ReadCommand<CutActorPlayAnim>},
    {"ACTORSETPOSITION", &ReadCommand<CutActorSetPosition>},
    {"ACTORDELETE", &ReadCommand<CutActorDelete>},
    {"ACTORSETVISIBLE", &ReadCommand<CutActorSetVisible>},
    {"ENEMYSETPROPS", &ReadCommand<CutEnemySetProps>},
    {"ACTORSETROTATION", &ReadCommand<CutActorSetRotation>},
    {"FLASH", &ReadCommand<CutFlash>},
    {"ADDSPARKS", &ReadCommand<CutAddSparks>},
    {"ACTORLOOKAT", &ReadCommand<CutActorLookAt>},
    {"CAMMOVE", &ReadCommand<CutCamMove>},
    {"ACTORMOVE", &ReadCommand<CutActorMove>},
    {"CAMLOOKAT", &ReadCommand<CutCamLookAt>},
    {"SPRITEADD", &ReadCommand<CutSpriteAdd>},
    {"SPRITEDELETE", &ReadCommand<CutSpriteDelete>},
    {"SPRITEPOSITION", &ReadCommand<CutSpritePosition>},
    {"SPRITESETALPHA", &ReadCommand<CutSpriteSetAlpha>},
    {"SPRITEMOVE", &ReadCommand<CutSpriteMove>},
    {"ADDPLAYERACTOR", &ReadCommand<CutAddPlayerActor>},
    {"LIGHTADD", &ReadCommand<CutLightAdd>},
    {"LIGHTSETPOS", &ReadCommand<CutLightSetPos>},
    {"LIGHTSETPROPS", &ReadCommand<CutLightSetProps>},
    {"LIGHTMOVE", &ReadCommand<CutLightMove>},
    {"LIGHTDELETE", &ReadCommand<CutLightDelete>},
    {"SCENESETBG", &ReadCommand<CutSceneSetBg>},
    {"SCENESETFOG", &ReadCommand<CutSceneSetFog>},
    {"SCENEMOVEFOG", &ReadCommand<CutSceneMoveFog>},
    {"PLAYSOUND", &ReadCommand<CutPlaySound>},
    {"PLAYMUSIC", &ReadCommand<CutPlayMusic>},
    {"STOPMUSIC", &ReadCommand<CutStopMusic>},
    {"LOADFILE", &ReadCommand<CutLoadFile>},
};

// A linear search in which words match exactly, case included.
const WordEntry* FindWord(std::string_view word) {
    for (const WordEntry& e : kWords)
        if (e.word == word) return &e;
    return nullptr;
}

constexpr std::string_view END_WORD = "END";

// What the commands that make engine objects may make in one script.
struct MakingLimit {
    std::string_view word;
    int limit;
    const char* what;
};
constexpr MakingLimit kMakingLimits[] = {
    {"ADDPLAYERACTOR", limits::kScriptActors, "player actors"},
    {"LIGHTADD", limits::kScriptLights, "lights"},
    {"SPRITEADD", limits::kScriptSprites, "sprites"},
};

void CountMaking(SeqReader& in, std::string_view word, std::array<int, std::size(kMakingLimits)>& made) {
    for (std::size_t i = 0; i < std::size(kMakingLimits); ++i) {
        const MakingLimit& m = kMakingLimits[i];
        // made[i] grows before the comparison, so with a limit of 4 the first four ADDPLAYERACTOR
        // pass and the fifth fails.
        if (word == m.word && ++made[i] > m.limit)
            in.fail("a cut script may add at most " + std::to_string(m.limit) + " " + m.what);
    }
}

}  // namespace

const std::array<std::string_view, CUT_COMMAND_WORD_COUNT>& CutCommandWords() {
    // Built once, on the first call, from the table's words.
    static const std::array<std::string_view, CUT_COMMAND_WORD_COUNT> words = [] {
        std::array<std::string_view, CUT_COMMAND_WORD_COUNT> w{};
        for (std::size_t i = 0; i < w.size(); ++i) w[i] = kWords[i].word;
        return w;
    }();
    return words;
}

CutScript ReadCutScript(SeqReader& in, const PlayerView& view) {
    CutScript script;
    std::array<int, std::size(kMakingLimits)> made{};
    // The header word seeds the loop test, so a header of END leaves the script with no commands.
    std::string word = in.readString("the header");
    script.letterbox = in.readBool("letterbox");
    // "END" ends the script only where a command word is read; as a parameter it is text.
    while (word != END_WORD) {
        word = in.readString("a command word or \"END\"");
        const WordEntry* entry = FindWord(word);
        // Only the unknown word itself is skipped: each following token is then read as a word in
        // turn.
        if (!entry) continue;  // not a command: skipped by itself
        // The check runs before the record is read, so the list stops at 32767 entries.
        if (script.commands.size() >= static_cast<std::size_t>(MAX_CUT_COMMANDS))
            in.fail("a cut script holds at most 32767 commands");
        CountMaking(in, entry->word, made);
        // entry->word is stored rather than the local string, because the next read overwrites the
        // local while the table's words live for the program.
        entry->read(in, view, entry->word, in.line(), script);
    }
    return script;
}

CutScript ReadCutScriptFile(const std::string& path, const PlayerView& view) {
    // The file is opened with limits::kCutScriptFileBytes as its size bound.
    SeqReader in = SeqReader::Open(path, limits::kCutScriptFileBytes);
    return ReadCutScript(in, view);
}

}  // namespace tv
