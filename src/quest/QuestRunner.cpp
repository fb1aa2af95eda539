/*
 * Turns a node name into the matching action. A level is read and installed in the shared
 * QuestRunnerState. A scroll tears down any loaded level. Dialogs, shops and cutscenes are handed
 * to QuestScreens over the level. Every known kind resets the frame clock and sets paused, which
 * only a cutscene clears again.
 */
#include "quest/QuestRunner.h"

#include <cmath>

#include "common/DataError.h"
#include "common/Paths.h"
#include "engine/SoundService.h"
#include "platform/Clock.h"
#include "quest/Condition.h"
#include "quest/LevelFile.h"
#include "quest/QuestNames.h"

namespace tv {

namespace {

// Straight-line distance: from (0,0,0) to (3,4,0) it is 5.
Single Distance(Single x1, Single y1, Single z1, Single x2, Single y2, Single z2) {
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1) + (z2 - z1) * (z2 - z1));
}

}  // namespace

void QuestRunner::RunQuestNode(const std::string& node, Single x, Single y, Single z, Single heading) {
    const std::string_view kind = NodeKind(node);
    // A name of no known kind (an empty trigger target, a kind written in capitals) starts
    // nothing; leaving `paused` alone keeps the level running instead of freezing it.
    if (!IsQuestNodeName(node)) return;
    // This runs only after the kind test, so a name of no known kind returns quietly even when it
    // points outside its folder, while a known kind outside its folder throws.
    if (!StaysInFolder(node))
        throw DataError(node, 0, 0, "a quest node must be a file name inside its folder (no \"..\", no absolute path)");
    if (kind == "lvl") return runLevel(node, x, y, z, heading);

    const DataFolders& f = p_.settings.folders;
    auto file = [&](const std::string& folder) { return NodeFile{node, FileInFolder(folder, node)}; };
    // This sets paused to true. Dialogs and shops keep it, a scroll leaves it set, and the
    // cutscene branch clears it only after startCutscene returns, so a cut script that throws
    // leaves the game paused.
    startTicks();
    if (kind == "dlg") {
        p_.quest.paused = true;
        p_.screens.openDialog(file(f.dialogFolder));
    } else if (kind == "shp") {
        p_.quest.paused = true;
        p_.screens.openShop(file(f.shopFolder));
    } else if (kind == "scr") {
        runScroll(file(f.scriptFolder));
    } else {
        p_.screens.startCutscene(file(f.cutFolder));
        p_.quest.paused = false;
    }
}

bool QuestRunner::ReturnToLevel() {
    QuestRunnerState& q = p_.quest;
    if (NodeKind(q.currentNode) != "lvl") return false;
    q.resumingSave = true;
    runLevel(q.currentNode, q.nodeStartX, q.nodeStartY, q.nodeStartZ, q.nodeStartHeading);
    return true;
}

void QuestRunner::startTicks() {
    p_.quest.lastTick = static_cast<Long>(p_.clock.nowMs());
    p_.quest.frameTime = 0;  // two tick readings in a row differ by nothing
    p_.quest.paused = true;
}

void QuestRunner::runLevel(const std::string& node, Single x, Single y, Single z, Single heading) {
    QuestRunnerState& q = p_.quest;
    const DataFolders& f = p_.settings.folders;
    // Everything is read before anything changes: a broken level leaves the game as it was.
    LevelData level = ReadLevelNode(FileInFolder(f.levelFolder, node), f.modelFolder,
                                    q.resumingSave ? EnemyReading::Discard : EnemyReading::Keep);

    startTicks();
    q.startsInCutscene = false;
    q.nodeChanged = true;
    // Only a loaded level is torn down; when levelLoaded is false, as with no earlier level, this
    // block is skipped.
    if (q.levelLoaded) {
        q.levelLoaded = false;
        p_.screens.stopLevelView();
        q.engineStopped = true;
    }
    // The tick is read again after stopLevelView, so the time spent tearing down the old level
    // does not count toward the new level's first frame.
    q.lastTick = static_cast<Long>(p_.clock.nowMs());
    q.currentNode = node;
    q.nodeStartX = x;
    q.nodeStartY = y;
    q.nodeStartZ = z;
    q.nodeStartHeading = heading;
    // This must come before the assignment below, which replaces q.level and with it the enemies
    // the saved game restored.
    if (q.resumingSave) level.enemies = std::move(q.level.enemies);  // as the saved game restored them
    q.level = std::move(level);

    // This reads the start point and the triggers stored just above, so it must come after them. A
    // start inside a cutscene trigger silences the music and skips lmus.
    if (startIsInsideCutsceneTrigger()) {
        if (!p_.sound.musicPath.empty()) {
            p_.sound.StopMusic();
            p_.sound.musicPath.clear();
        }
        q.startsInCutscene = true;
    }
    if (!q.startsInCutscene) lmus(q.resumingSave);
    p_.screens.openLevel();
}

void QuestRunner::runScroll(const NodeFile& scroll) {
    QuestRunnerState& q = p_.quest;
    q.nodeChanged = true;
    if (q.levelLoaded) {
        q.engineStopped = true;
        p_.screens.closeLevelView();
        p_.sound.StopMusic();
        q.levelLoaded = false;
    }
    p_.screens.openScroll(scroll);
}

bool QuestRunner::startIsInsideCutsceneTrigger() const {
    const QuestRunnerState& q = p_.quest;
    for (const TriggerRecord& t : q.level.locationTriggers) {
        // Only triggers whose target ends in "cut" count. The radius test is strict, so a start
        // exactly on the edge is outside.
        if (NodeKind(t.targetNode) != "cut") continue;
        if (Distance(q.nodeStartX, q.nodeStartY, q.nodeStartZ, t.x, t.y, t.z) < t.radius &&
            vartest(p_.character.items, t.variable, t.test, t.value))
            return true;
    }
    return false;
}

void QuestRunner::lmus(bool resuming) {
    const std::string current = currentMusic();
    // A resumed save replays the stored music name without the level's music condition or the
    // equality check below, so playMusic stops the track and starts it again.
    if (resuming) {
        if (!current.empty() && gameMusicOn()) playMusic(current);
        return;
    }
    const LevelHeader& h = p_.quest.level.header;
    // Without the condition the music that plays goes on, even another level's.
    if (!vartest(p_.character.items, h.musicVariable, h.musicTest, h.musicValue)) return;
    // altMusic, when set, wins over levelMusic. A name equal to the current one skips the call, so
    // the playing track is not restarted.
    const std::string& wanted = h.altMusic.empty() ? h.levelMusic : h.altMusic;
    if (wanted.empty() || current == wanted || !gameMusicOn()) return;
    playMusic(wanted);
}

void QuestRunner::playMusic(const std::string& file) {
    p_.sound.StopMusic();
    // The sound service gets the full path, while currentMusic keeps the bare file name, which is
    // what lmus compares with the level header's names.
    p_.sound.musicPath = JoinPath(p_.settings.folders.soundFolder, file);
    currentMusic() = file;
    p_.sound.PlayMusic();
}

}  // namespace tv
