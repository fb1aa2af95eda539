/*
 * Runs the logic of one dialog screen. ldlg reads the file and prepares what the screen shows.
 * applyEnemyChanges and take change the level and the quest variables. LeaveDialog returns to the
 * level or runs the next node. DialogState's dialogChained links one dialog to the next: take sets
 * it, and the next ldlg reads and clears it to skip the opening click and repaint at once.
 */
#include "dialog/DialogLogic.h"

#include "character/Equipment.h"
#include "common/Paths.h"
#include "dialog/DialogEnemyChanges.h"
#include "engine/SoundService.h"
#include "platform/Clock.h"
#include "platform/Engine3D.h"
#include "quest/NodeRunner.h"
#include "quest/QuestNames.h"

namespace tv {

namespace {
constexpr const char* CLICK_SOUND = "click.wav";
}

void DialogLogic::ldlg(const std::string& path) {
    // The flag is cleared before the file is read, so a dialog whose file throws does not leave
    // the next one marked as chained.
    const bool chained = ctx_.dialog.dialogChained;
    ctx_.dialog.dialogChained = false;
    if (!chained) ctx_.sound.PlaySound(CLICK_SOUND);
    file_ = ReadDialogFile(path);

    const std::string& name = ctx_.character.characterName;
    portraitPath_ = file_.portrait.empty() ? std::string() : JoinPath(ctx_.settings.folders.portraitFolder, file_.portrait);
    text_ = WithCharacterName(file_.text, name);
    showsOk_ = true;
    for (std::size_t k = 0; k < choiceTexts_.size(); ++k) {
        choiceTexts_[k] = WithCharacterName(file_.choices[k].text, name);
        if (!file_.choices[k].text.empty()) showsOk_ = false;
    }
    repaintAtOnce_ = chained;
    if (!file_.sound.empty()) ctx_.sound.PlaySound(file_.sound);
    setMusic();
}

void DialogLogic::setMusic() {
    SoundService& sound = ctx_.sound;
    const bool gameMusic = ctx_.settings.options[OPT_GAME_MUSIC];
    // There are three cases. "off" stops the music and forgets it. Any other name replaces it when
    // game music is on. "" or game music off leaves it as it is.
    if (file_.music == DIALOG_MUSIC_OFF) {
        sound.StopMusic();
        ctx_.character.currentMusic.clear();
        sound.musicPath.clear();
    } else if (!file_.music.empty() && gameMusic) {
        sound.StopMusic();
        sound.musicPath = JoinPath(ctx_.settings.folders.soundFolder, file_.music);
        sound.PlayMusic();
        ctx_.character.currentMusic = file_.music;
    }
    // Music that has ended starts again.
    if (!sound.musicPath.empty() && gameMusic && !sound.IsMusicPlaying()) {
        sound.StopMusic();
        sound.PlayMusic();
    }
}

void DialogLogic::applyEnemyChanges() {
    if (changesApplied_) return;
    // It is marked done before the level check, so a dialog opened without a level never applies
    // its changes later.
    changesApplied_ = true;
    // Without a level in the engine there are no enemies to change.
    if (!ctx_.quest.levelLoaded || !ctx_.engine) return;
    ApplyDialogEnemyChanges(file_.enemyChanges, ctx_.quest.level.enemies, *ctx_.engine,
                            ctx_.settings.folders.modelFolder);
}

std::optional<DialogExit> DialogLogic::choose(int k) {
    if (k < 1 || k > 3 || file_.choices[static_cast<std::size_t>(k - 1)].text.empty()) return std::nullopt;
    return take(k);
}

std::optional<DialogExit> DialogLogic::ok() { return take(1); }

std::optional<DialogExit> DialogLogic::take(int k) {
    // A second click before the screen closes must not apply the changes twice.
    if (taken_) return std::nullopt;
    taken_ = true;
    // Enemy changes come before the variable changes and the alert sounds. They run only once,
    // even if Timer1 has already applied them.
    applyEnemyChanges();
    const DialogChoice& choice = file_.choices[static_cast<std::size_t>(k - 1)];
    ctx_.sound.PlaySound(CLICK_SOUND);
    AddToRecords(ctx_.character.items, choice.changes);
    RecalcEquipmentStats(ctx_.character);
    if (ctx_.quest.levelLoaded) {
        for (const DialogEnemyChange& c : file_.enemyChanges) {
            const EnemyRecord* e = ChangedEnemy(c, ctx_.quest.level.enemies);
            // An alert sound plays only for a change with alert set whose enemy exists and has a
            // sound.
            if (c.alert && e && !e->alertSound.empty()) ctx_.sound.PlaySound(e->alertSound);
        }
    }
    ctx_.dialog.dialogChained = NodeKind(choice.next.node) == "dlg";
    return DialogExit{choice.next};
}

void LeaveDialog(DialogContext& ctx, const DialogExit& exit) {
    if (exit.toLevel()) {
        ctx.dialog.dialogChained = false;
        if (ctx.engine) ctx.engine->SetPaused(false);
        // Restarting lastTick keeps the time spent in the dialog out of the next frame's time.
        ctx.quest.lastTick = static_cast<Long>(ctx.clock.nowMs());
        ctx.quest.paused = false;
        return;
    }
    const NodeStart& n = exit.next;
    ctx.nodes.RunQuestNode(n.node, n.x, n.y, n.z, n.heading);
}

}  // namespace tv
