/*
 * Checks a level node read with the game's reader, and everything its records name. LevelPlaces
 * turns a record and field into a value ordinal, and ValueLines turns that ordinal into a line, so
 * each finding is placed. The header is checked first, because its scene file gives the handle
 * counts that go into the LevelScope. That scope is handed to the context before states, enemies
 * and triggers are walked, and cut scripts and dialogs run on this level are judged against it.
 */
#include "QuestLevelCheck.h"

#include <memory>

#include "QuestCheckContext.h"
#include "QuestFilePlaces.h"
#include "QuestSceneCheck.h"
#include "QuestValueLines.h"
#include "common/DataError.h"
#include "quest/LevelFile.h"

namespace tv::check {

namespace {

// Fields as the level file's tables number them.
enum HeaderField { SCENE_FILE = 3, LEVEL_MUSIC = 17, MUSIC_VARIABLE = 18, ALT_MUSIC = 21 };
// Field numbers count from 1 within a record: enemy 0's model is found at places_.enemy(0, 15).
enum StateField { STATE_VARIABLE = 2, STATE_MODEL = 6 };
enum EnemyField {
    HIT_SOUND = 5, DEATH_NODE = 6, DEATH_SOUND = 7, PAIN_SOUND = 9, ENEMY_MODEL = 15, ALERT_SOUND = 25,
    SPELL_SOUND = 30
};
enum TriggerField { TARGET_NODE = 1, TRIGGER_VARIABLE = 8, TRIGGER_SOUND = 13 };

class LevelCheck {
public:
    LevelCheck(QuestCheckContext& context, const std::string& path, const LevelData& level)
        : context_(context), path_(path), lines_(ValueLines::Of(path)), places_(level) {}

    void check(const std::string& node, const LevelData& level) {
        // Held by shared pointer because cut checks keep their own shared_ptr to the scope they
        // run on.
        auto scope = std::make_shared<LevelScope>();
        scope->node = node;
        // The scene's counts come out of the header check, so the header is checked before the
        // scope is handed over.
        scope->scene = checkHeader(level.header);
        scope->enemies = static_cast<int>(level.enemies.size());
        // Death and trigger nodes run on this level.
        context_.setLevelInPlay(scope);
        // The scope is already set when these loops name death and trigger nodes.
        for (std::size_t i = 0; i < level.states.size(); ++i) checkState(i, level.states[i]);
        for (std::size_t i = 0; i < level.enemies.size(); ++i) checkEnemy(i, level.enemies[i]);
        for (std::size_t i = 0; i < level.actionTriggers.size(); ++i)
            checkTrigger([&](int field) { return at(places_.actionTrigger(i, field)); }, level.actionTriggers[i]);
        for (std::size_t i = 0; i < level.locationTriggers.size(); ++i)
            checkTrigger([&](int field) { return at(places_.locationTrigger(i, field)); }, level.locationTriggers[i]);
    }

private:
    Place at(int ordinal) const { return {path_, lines_.line(ordinal)}; }

    SceneCounts checkHeader(const LevelHeader& h) {
        const std::string scene =
            context_.needFile(at(SCENE_FILE), "the scene file", context_.folders().modelFolder, h.sceneFile);
        // needFile gives "" when the scene is not found. The level then counts no scene handles,
        // so any scene handle a cut script names is reported.
        const SceneCounts counts = scene.empty() ? SceneCounts{} : CheckSceneFile(context_, scene);
        context_.needSound(at(LEVEL_MUSIC), "the level music", h.levelMusic);
        context_.needRecord(at(MUSIC_VARIABLE), "the music condition's variable", h.musicVariable);
        context_.needSound(at(ALT_MUSIC), "the alternative music", h.altMusic);
        return counts;
    }

    void checkState(std::size_t i, const LevelStateRecord& s) {
        context_.needRecord(at(places_.state(i, STATE_VARIABLE)), "the state's condition variable", s.variable);
        // A state without a model changes nothing of the enemy's looks.
        if (!s.model.empty()) context_.needModel(at(places_.state(i, STATE_MODEL)), "the state's model", s.model, true);
    }

    void checkEnemy(std::size_t i, const EnemyRecord& e) {
        auto field = [&](int f) { return at(places_.enemy(i, f)); };
        context_.needModel(field(ENEMY_MODEL), "the enemy's model", e.model, true);
        context_.needSound(field(HIT_SOUND), "the enemy's hit sound", e.hitSound);
        context_.needSound(field(DEATH_SOUND), "the enemy's death sound", e.deathSound);
        context_.needSound(field(PAIN_SOUND), "the enemy's pain sound", e.painSound);
        context_.needSound(field(ALERT_SOUND), "the enemy's alert sound", e.alertSound);
        context_.needSound(field(SPELL_SOUND), "the enemy's spell sound", e.spellSound);
        context_.needNode(field(DEATH_NODE), "the enemy's death node", e.deathNode);
    }

    template <class PlaceOf>
    void checkTrigger(PlaceOf field, const TriggerRecord& t) {
        // An enemy's death node may be "" (none); a trigger is there to start a node.
        if (t.targetNode.empty())
            context_.report(field(TARGET_NODE), "the trigger's target node is empty: the trigger starts nothing");
        // An empty target is still passed to needNode after it has been reported.
        context_.needNode(field(TARGET_NODE), "the trigger's target node", t.targetNode);
        context_.needRecord(field(TRIGGER_VARIABLE), "the trigger's condition variable", t.variable);
        context_.needSound(field(TRIGGER_SOUND), "the trigger's sound", t.sound);
    }

    QuestCheckContext& context_;
    const std::string& path_;
    ValueLines lines_;
    LevelPlaces places_;
};

}  // namespace

void CheckLevelNode(QuestCheckContext& context, const NodeVisit& visit) {
    LevelData level;
    try {
        level = ReadLevelFile(visit.path, EnemyReading::Keep);
    } catch (const DataError& error) {
        context.report(error);
        // A level that cannot be read leaves the nodes after it unknown.
        context.successorsUnknown();
        return;
    }
    LevelCheck(context, visit.path, level).check(visit.node, level);
}

}  // namespace tv::check
