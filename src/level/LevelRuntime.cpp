/*
 * Forwards the game screen's engine events and control clicks into the level's functions, all
 * working on the one LevelContext the runtime holds. Pausing and resuming form a pair:
 * sideButtonClicked sets the quest's paused flag and pauses the engine, and resumeFromScreen
 * clears both, restarts the tick clock and calls takeInput so that what was pressed over the other
 * screen does nothing in the level.
 */
#include "level/LevelRuntime.h"

#include "level/HudText.h"
#include "level/LevelFrame.h"
#include "level/Overlay.h"
#include "level/PlayerCombat.h"
#include "level/SpellList.h"
#include "platform/Engine3D.h"

namespace tv {

void LevelRuntime::frame(std::uint32_t nowMs) { RunFrame(ctx_, nowMs); }

void LevelRuntime::drawOverlay() { DrawOverlay(ctx_); }

void LevelRuntime::mouseDown(int button) {
    LevelRuntimeState& level = ctx_.level;
    (button == 1 ? level.leftHeld : level.rightHeld) = true;
    // The counter grows on every press, even one while the button is already held.
    ++(button == 1 ? level.leftPresses : level.rightPresses);
}

void LevelRuntime::mouseUp(int button) { (button == 1 ? ctx_.level.leftHeld : ctx_.level.rightHeld) = false; }

void LevelRuntime::restored() {
    if (ctx_.quest.paused) ctx_.engine.SetPaused(true);
}

void LevelRuntime::castClicked() { spl(ctx_); }

bool LevelRuntime::sideButtonClicked(SideButton button) {
    if (ctx_.level.actionsDisabled) return false;
    if (button != SideButton::LevelUp) ctx_.playSound("clik.wav");
    ctx_.quest.paused = true;
    ctx_.engine.SetPaused(true);
    return true;
}

void LevelRuntime::resumeFromScreen(std::uint32_t nowMs) {
    ctx_.quest.paused = false;
    ctx_.engine.SetPaused(false);
    // Restarting the clock here keeps the time spent over the other screen out of the next frame's
    // ticks.
    ctx_.quest.lastTick = static_cast<Long>(nowMs);
    takeInput();
}

void LevelRuntime::takeInput() {
    ctx_.level.leftHeld = ctx_.level.rightHeld = false;
    ForgetPresses(ctx_);
}

void LevelRuntime::refillSpellList() { refs(ctx_.level, ctx_.character); }

std::vector<std::string> LevelRuntime::spellNames() const { return SpellListNames(ctx_.level, ctx_.character); }

Integer LevelRuntime::spellListClicked(int index) { return SpellListClicked(ctx_.level, ctx_.character, index); }

void LevelRuntime::spellListKeyPressed() { SpellListKeyPressed(ctx_.level); }

std::string LevelRuntime::messageBoxText() const { return MessageBoxText(ctx_.level.messages); }

}  // namespace tv
