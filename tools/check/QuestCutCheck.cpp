/*
 * Checks one cut script, as the game's reader returns it, against the level in play when it runs.
 * CheckCutNode reads the script and passes it to CutCheck. CutCheck first finds the ordinal of
 * each command's word in the file, so each problem can be placed on a line, and then walks the
 * commands in order. Handle counts start from the level's scene and enemies and grow after each
 * add command is checked, so a command may only name what the level or earlier commands made. Up
 * to the first LOADFILE it also tracks whether anything made the script wait, and records a
 * hand-over to another cut script when nothing did.
 */
#include "QuestCutCheck.h"

#include <cstdlib>
#include <string_view>
#include <type_traits>
#include <variant>

#include "QuestCheckContext.h"
#include "QuestHandOvers.h"
#include "QuestValueLines.h"
#include "common/DataError.h"
#include "cutscene/CutScriptReader.h"
#include "quest/QuestNames.h"

namespace tv::check {

namespace {

// END closes the file's command list in commandPlaces; LOADFILE is matched against each command's
// word.
constexpr std::string_view END_WORD = "END";
constexpr std::string_view LOAD_WORD = "LOADFILE";

// The record of a command's parameters, wherever the script keeps it.
template <class Rec>
Rec RecordOf(const CutScript&, const Rec& params) {
    return params;
}
// A move command keeps only an index into the script's table for its move type. This overload
// fetches the record by that index, so callers treat inline and table-held parameters alike.
template <class Move>
Move RecordOf(const CutScript& script, const CutMoveRef<Move>& ref) {
    return script.table<Move>()[static_cast<std::size_t>(ref.record)];
}

// Counts a record's values by letting its fields callback visit each one; commandPlaces uses this
// count to step over a command's values to the next word.
template <class Rec>
int FieldCount(Rec record) {
    int n = 0;
    record.fields([&](auto&, const char*) { ++n; });
    return n;
}

// Handles of the level in play, as far as the script has got: each add of the script
// gives out the next number of its kind.
struct Handles {
    int actors = 0, lights = 0, sprites = 0, textures = 0;
};

class CutCheck {
public:
    CutCheck(QuestCheckContext& context, const NodeVisit& visit, const CutScript& script)
        : context_(context), path_(visit.path), lines_(ValueLines::Of(visit.path)), script_(script),
          level_(visit.level) {
        if (level_) {
            const SceneCounts& s = level_->scene;
            // Each enemy adds an actor and its skin texture after the scene's own. With 5 scene
            // actors, 3 scene textures and 2 enemies, actors 1 to 7 and textures 1 to 5 are valid
            // before the script adds anything.
            handles_ = {s.actors + level_->enemies, s.lights, s.sprites, s.textures + level_->enemies};
        }
    }

    void check() {
        // The check goes on without a level: needEnemy and needHandle then return at once, while
        // variables, files and sounds are still checked.
        if (!level_) context_.report({path_, 1}, "the cut script runs where no level is loaded: it has nothing to play on");
        const std::vector<int> places = commandPlaces();
        for (std::size_t i = 0; i < script_.commands.size(); ++i) {
            const CutCommandEntry& entry = script_.commands[i];
            wordAt_ = i < places.size() ? places[i] : 0;
            // LOADFILE as the last command loses nothing; each LOADFILE before the last command is
            // reported.
            if (i + 1 < script_.commands.size() && entry.word == LOAD_WORD)
                context_.report(at(0), "the commands after LOADFILE never run: it ends the cutscene");
            // RecordOf resolves table-held moves first, so checkCommand is instantiated for the
            // concrete record type, which countAdds relies on.
            std::visit([&](const auto& params) { checkCommand(entry.word, RecordOf(script_, params)); }, entry.params);
        }
    }

private:
    // Field n is the n-th value after the command word: a word at ordinal 10 puts field 2 on the
    // line of ordinal 12. Field 0 is the word itself.
    Place at(int field) const { return {path_, wordAt_ > 0 ? lines_.line(wordAt_ + field) : 0}; }

    // The ordinal of each command's word, found as the reader finds it; a value where a
    // command word is expected that is none is reported, as the reader skips it.
    std::vector<int> commandPlaces() {
        const std::vector<std::string>& texts = lines_.texts();
        std::vector<int> places;
        // An empty file, or one whose first value is END, has no commands to place.
        if (texts.empty() || texts[0] == END_WORD) return places;
        std::size_t k = 0;
        // The scan starts at index 2, past the file's first two values, and stops at END or at the
        // last value.
        for (std::size_t i = 2; i < texts.size() && texts[i] != END_WORD;) {
            // k advances only on a match, so places[k] belongs to commands[k]. Commands that are
            // never matched get no entry, and check() gives them ordinal 0.
            if (k < script_.commands.size() && texts[i] == script_.commands[k].word) {
                places.push_back(static_cast<int>(i) + 1);
                // For texts "x","y","WAIT","5","END" and a one-field WAIT, WAIT is placed at
                // ordinal 3, and i jumps from 2 to 4, where END stops the scan.
                i += 1 + static_cast<std::size_t>(
                             std::visit([&](const auto& p) { return FieldCount(RecordOf(script_, p)); },
                                        script_.commands[k].params));
                ++k;
            } else {
                // Once every command has been matched, any further value before END is also
                // reported here.
                context_.report({path_, lines_.line(static_cast<int>(i) + 1)},
                                "\"" + texts[i] +
                                    "\" is no command word (they are written in capitals): it is skipped, and the "
                                    "values after it are read as command words");
                ++i;
            }
        }
        return places;
    }

    template <class Rec>
    void checkCommand(std::string_view word, Rec record) {
        int field = 0;
        // Reset for each command so the flag describes only this one; waited_ accumulates it.
        commandWaits_ = false;
        record.fields([&](const auto& value, const char* name) {
            ++field;
            checkField(word, at(field), std::string_view(name), value);
            // Field names come from the record's fields callback, so any command with a field
            // named "duration" gets this check, whatever its word.
            if (std::string_view(name) == "duration") checkDuration(word, field);
        });
        // Adds are counted only after the command's own fields are checked, so a command cannot
        // name the handle it makes itself.
        countAdds(record);
        if (handedOver_) return;  // only what runs before the first LOADFILE counts
        // The current command is folded in before the LOADFILE test, so a hand-over is recorded
        // only when neither this command nor any earlier one waited.
        waited_ = waited_ || commandWaits_;
        if (word != LOAD_WORD) return;
        handedOver_ = true;
        // The hand-over is recorded only when the named node's file was found and the node is a
        // cut node. handOverNode_ holds whatever the most recent "node" field named.
        if (!waited_ && !handOverTo_.empty() && NodeKind(handOverNode_) == "cut")
            context_.handOvers().add(path_, at(0), handOverTo_, handOverNode_);
    }

    // The duration as written: the game's reader may already have cut it short.
    void checkDuration(std::string_view word, int field) {
        // A word at ordinal 10 with the duration as field 3 reads the text at ordinal 13, which is
        // index 12 of texts.
        const std::size_t ordinal = static_cast<std::size_t>(wordAt_ + field);
        // Skips commands that were not placed, and ordinals past the file's last value.
        if (wordAt_ <= 0 || ordinal > lines_.texts().size()) return;
        const std::string& text = lines_.texts()[ordinal - 1];
        // strtod reads the leading number of the text and gives 0 when there is none, so text that
        // is not a number never warns.
        if (std::strtod(text.c_str(), nullptr) > MAX_CUT_DURATION)  // the game cuts it; the author most likely slipped
            context_.warn(at(field), std::string(word) + " lasts " + text +
                                         " units of 25 ms, longer than ten minutes (24000 units): the game cuts it "
                                         "to ten minutes");
    }

    template <class T>
    void checkField(std::string_view word, const Place& place, std::string_view name, const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            if (name == "wait" && value) commandWaits_ = true;  // a waiting move holds the script a frame at least
        } else if constexpr (std::is_same_v<T, Single>) {
            // Only a WAIT with a positive duration counts; a WAIT of zero or less does not hold
            // the script.
            if (word == "WAIT" && name == "duration" && value > 0) commandWaits_ = true;
        } else if constexpr (std::is_same_v<T, Integer>) {
            // Dispatch goes by field name within each value type, so every command that has a
            // field of one of these names gets that check.
            if (name == "variable") context_.needRecord(place, "the variable", value);
            else if (name == "actor") needActor(place, value);
            else if (name == "enemy") needEnemy(place, "the enemy", value);
            else if (name == "light") needHandle(place, "light", value, handles_.lights, "\"L\" records and LIGHTADD");
            else if (name == "sprite") needHandle(place, "sprite", value, handles_.sprites, "\"B\" records and SPRITEADD");
            else if (name == "texture")
                needHandle(place, "texture", value, handles_.textures, "\"T\" records, enemy skins and the script");
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (name == "node") {
                // Both values are kept for a LOADFILE, which checkCommand tests only after all of
                // that command's fields have been checked.
                handOverNode_ = value;
                handOverTo_ = context_.needNode(place, "the node", value);
            }
            else if (name == "picture") context_.needPicture(place, "the background picture", context_.folders().modelFolder, value);
            else if (name == "model") needModel(place, value);
            else if (name == "file") context_.needSound(place, word == "PLAYSOUND" ? "the sound" : "the music", value);
        }
    }

    void needActor(const Place& place, Integer actor) {
        if (actor == PLAYER_ACTOR_REF) return;  // the player model, made by ADDPLAYERACTOR
        // A negative actor number names an enemy: actor -3 is checked as enemy 3.
        if (actor < 0) return needEnemy(place, "the actor's enemy", static_cast<Integer>(-actor));
        // made is the count so far, so the actor must come from the scene, an enemy, or an earlier
        // add.
        needHandle(place, "actor", actor, handles_.actors, "the scene's \"A\" and \"TE\" records, the enemies and the script");
    }

    void needEnemy(const Place& place, std::string_view what, Integer enemy) {
        // Without a level no enemy number can be judged; check() has already reported the missing
        // level.
        if (!level_) return;
        // Enemies count from 1: with 4 enemies, 1 to 4 pass, and 0 or 5 are reported.
        if (enemy < 1 || enemy > level_->enemies)
            context_.report(place, std::string(what) + " " + std::to_string(enemy) + " is not one of the " +
                                       std::to_string(level_->enemies) + " enemies of " + level_->node +
                                       "; the command is skipped");
    }

    void needHandle(const Place& place, std::string_view kind, Integer handle, int made, std::string_view madeBy) {
        if (!level_) return;
        // made grows as the script adds: with 2 scene lights and one earlier LIGHTADD, light 3
        // passes and light 4 is reported.
        if (handle < 1 || handle > made)
            context_.report(place, std::string(kind) + " " + std::to_string(handle) + " is not made on " +
                                       level_->node + " by then: " + std::string(madeBy) + " make " +
                                       std::to_string(made));
    }

    void needModel(const Place& place, const std::string& model) {
        // An empty model name is not checked at all.
        if (model.empty()) return;
        // The skin's name replaces the model's last four characters.
        if (model.size() < 4)
            return context_.report(place, "the model \"" + model + "\" is shorter than four characters; the command is skipped");
        context_.needModel(place, "the model", model, true);
    }

    template <class Rec>
    void countAdds(const Rec& r) {
        // Each add raises the count of its kind by one, matching the next number the game gives
        // out.
        if constexpr (std::is_same_v<Rec, CutAddPlayerActor>) {
            ++handles_.actors;  // the hero's model and its skin
            ++handles_.textures;
        } else if constexpr (std::is_same_v<Rec, CutLightAdd>) {
            ++handles_.lights;
        } else if constexpr (std::is_same_v<Rec, CutSpriteAdd>) {
            ++handles_.sprites;
        } else if constexpr (std::is_same_v<Rec, CutEnemySetProps>) {
            // CutEnemySetProps adds handles only when it is present and names a model.
            if (r.present && !r.model.empty()) {  // a swapped or created model and its skin
                ++handles_.actors;
                ++handles_.textures;
            }
        }
    }

    QuestCheckContext& context_;
    // Refers to visit.path. The checker is a temporary inside CheckCutNode, so the visit outlives
    // it.
    const std::string& path_;
    ValueLines lines_;
    const CutScript& script_;
    std::shared_ptr<const LevelScope> level_;
    // Starts at the level's counts and grows as add commands are checked.
    Handles handles_;
    // Ordinal of the current command's word, 0 when it was not placed.
    int wordAt_ = 0;
    bool commandWaits_ = false;  // the command being checked makes the script wait
    bool waited_ = false;        // some command before the first LOADFILE did
    bool handedOver_ = false;    // the first LOADFILE was met
    std::string handOverNode_;   // the node the last LOADFILE named
    std::string handOverTo_;     // its file, as found ("" when it is not there)
};

}  // namespace

void CheckCutNode(QuestCheckContext& context, const NodeVisit& visit) {
    CutScript script;
    try {
        script = ReadCutScriptFile(visit.path, PlayerView{});
    } catch (const DataError& error) {
        context.report(error);
        // A script that cannot be read gives no known next nodes, so the context is told its
        // successors are unknown.
        context.successorsUnknown();
        return;
    }
    CutCheck(context, visit, script).check();
}

}  // namespace tv::check
