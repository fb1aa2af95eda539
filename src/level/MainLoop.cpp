/*
 * Runs one level tick and the player's death. mloop follows a fixed order and stops early. A dead
 * player only counts down to the game-over screen. A paused game does nothing past the music
 * check, and a cutscene stops the tick after the captions. A location trigger that fires ends the
 * tick before the enemies act. The bars and captions are cached in LevelRuntimeState, and the
 * screen hears only of changes. die moves later ticks to the countdown branch by setting
 * playerDead and resetting deathCount.
 */
#include "level/MainLoop.h"

#include "engine/SoundService.h"
#include "level/EnemyMinds.h"
#include "level/HudText.h"
#include "level/LevelContext.h"
#include "level/Triggers.h"
#include "platform/Engine3D.h"

namespace tv {

namespace {

void KeepMusicGoing(LevelContext& ctx) {
    SoundService& sound = ctx.sound;
    if (!sound.musicPath.empty() && ctx.options[OPT_GAME_MUSIC] && !sound.IsMusicPlaying()) {
        // StopMusic before PlayMusic restarts a track that has ended; nothing happens while it
        // still plays.
        sound.StopMusic();
        sound.PlayMusic();
    }
}

void CountDownDeath(LevelContext& ctx) {
    LevelRuntimeState& level = ctx.level;
    // deathCount climbs from 0 to DEATH_TICKS: with 18, the screen opens on the nineteenth tick
    // after die.
    if (level.deathCount < DEATH_TICKS) {
        ++level.deathCount;
        return;
    }
    // Later ticks of the same frame must not open the screen again.
    if (level.gameOverShown) return;
    level.gameOverShown = true;
    ctx.engine.StopRendering();
    ctx.screen.showGameOver();
}

void RedrawBar(LevelContext& ctx, HudBar bar, int twips) {
    int& cached = bar == HudBar::Hp ? ctx.level.hpBarTwips
                  : bar == HudBar::Mp ? ctx.level.mpBarTwips
                                      : ctx.level.rechargeBarTwips;
    // Only a width different from the cached one reaches the screen.
    if (cached == twips) return;
    cached = twips;
    ctx.screen.barChanged(bar, twips);
}

void Recharge(LevelContext& ctx) {
    CharacterState& c = ctx.character;
    // The charge climbs one per tick up to weaponDelay; a blow or a spell needs it equal to
    // weaponDelay and sets it back to 0.
    if (c.weaponCharge < c.weaponDelay) ++c.weaponCharge;
    RedrawBar(ctx, HudBar::Recharge, RechargeBarTwips(c.weaponCharge, c.weaponDelay));
}

// Asked on every such tick, as the level-up screen may have hidden the button meanwhile.
void ShowLevelUp(LevelContext& ctx) {
    // Strictly greater: XP equal to the threshold does not yet show the button.
    if (ctx.value(REC_XP) > ctx.value(REC_NEXT_XP)) {
        ctx.level.levelUpShown = true;
        ctx.screen.showLevelUpButton();
    }
}

void ExchangeSessionMessages(LevelContext& ctx) {
    if (!ctx.session || !ctx.session->multiplayerActive()) return;
    float heading = 0, pitch = 0;
    ctx.engine.CameraGetRotation(heading, pitch);
    ctx.session->SendPlayerPosition(ctx.level.playerX, ctx.level.playerY, ctx.level.playerZ, heading);
    ctx.session->PumpSessionMessages();
}

void Footsteps(LevelContext& ctx) {
    LevelRuntimeState& level = ctx.level;
    // No step counts while no walk key is held or a collision came this frame, and the count is
    // kept, so it resumes where it stopped.
    if (!(ctx.keyDown(KEY_FORWARD) || ctx.keyDown(KEY_BACKWARD)) || level.collided) return;
    ++level.footstepCount;
    // With FOOTSTEP_TICKS at 7, the second slot plays on the 7th walking tick and the first on the
    // 14th, after which the count restarts at 0.
    if (level.footstepCount == FOOTSTEP_TICKS) ctx.sound.PlaySoundSlot(SoundService::kFootstepSlot2);
    if (level.footstepCount >= 2 * FOOTSTEP_TICKS) {
        ctx.sound.PlaySoundSlot(SoundService::kFootstepSlot1);
        level.footstepCount = 0;
    }
}

}  // namespace

void UpdateStatisticsLabels(LevelContext& ctx) {
    StatisticsLabels labels = MakeStatisticsLabels(ctx.character);
    if (labels == ctx.level.labels) return;
    ctx.level.labels = std::move(labels);
    ctx.screen.labelsChanged(ctx.level.labels);
}

void mloop(LevelContext& ctx) {
    KeepMusicGoing(ctx);
    if (ctx.level.playerDead) {
        CountDownDeath(ctx);
        return;
    }
    if (ctx.quest.paused) return;
    UpdateStatisticsLabels(ctx);
    if (ctx.level.cutsceneActive) return;
    if (auto trigger = TriggerReached(ctx, ctx.quest.level.locationTriggers)) {
        FireTrigger(ctx, *trigger);
        return;
    }
    RunEnemyMinds(ctx);
    Recharge(ctx);
    RedrawBar(ctx, HudBar::Mp, HpMpBarTwips(ctx.value(REC_MP), ctx.value(REC_MAX_MP)));
    // HP below 1 means death: die runs in this tick, and from the next tick on the countdown
    // branch at the top takes over.
    if (ctx.value(REC_HP) >= 1) {
        RedrawBar(ctx, HudBar::Hp, HpMpBarTwips(ctx.value(REC_HP), ctx.value(REC_MAX_HP)));
        ShowLevelUp(ctx);
        ExchangeSessionMessages(ctx);
        Footsteps(ctx);
    } else {
        die(ctx);
    }
}

void die(LevelContext& ctx) {
    LevelRuntimeState& level = ctx.level;
    UpdateStatisticsLabels(ctx);
    RedrawBar(ctx, HudBar::Hp, 0);
    level.playerDead = true;
    level.actionsDisabled = true;
    ctx.engine.Flash(4000, 255, 0, 0);
    ctx.engine.EnableInput(false, false);
    // The camera drops 7 units below the last accepted position.
    ctx.engine.CameraSetPosition(level.playerX, level.playerY - 7, level.playerZ);
    // Both are reset so that the countdown starts over and the game-over screen opens once for
    // this death.
    level.deathCount = 0;
    level.gameOverShown = false;
}

}  // namespace tv
