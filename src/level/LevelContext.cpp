/*
 * Collects the per-level services behind small helpers for sound, distance to the player, key
 * input and the message history. Mouse bindings are read from the level's runtime state; keyboard
 * bindings are read from the held-key tracker.
 */
#include "level/LevelContext.h"

#include "engine/SoundService.h"
#include "platform/Engine3D.h"
#include "platform/HeldKeys.h"

namespace tv {

void LevelContext::playSound(const std::string& file) {
    // A record without a sound (an enemy or trigger that names none) plays nothing rather
    // than reporting a missing file.
    if (!file.empty()) sound.PlaySound(file);
}

Single LevelContext::distanceToPlayer(Single x, Single y, Single z) const {
    // Measures from the player position stored in the level state, not from the camera.
    return engine.Distance(level.playerX, level.playerY, level.playerZ, x, y, z);
}

bool LevelContext::keyDown(KeyAction action) {
    const Integer code = keys[action];
    // Key bindings map to codes, and the two mouse codes are answered from the level state instead
    // of the keyboard.
    if (code == KEY_LEFT_MOUSE) return level.leftHeld;
    if (code == KEY_RIGHT_MOUSE) return level.rightHeld;
    return engine.KeyboardEnabled() && held.isKeyDown(code);
}

unsigned LevelContext::pressCount(KeyAction action) {
    const Integer code = keys[action];
    if (code == KEY_LEFT_MOUSE) return level.leftPresses;
    if (code == KEY_RIGHT_MOUSE) return level.rightPresses;
    // Unlike keyDown, the keyboard count does not depend on KeyboardEnabled.
    return held.pressCount(code);
}

void LevelContext::addMessage(const std::string& line) {
    std::vector<std::string>& messages = level.messages;
    if (messages.size() >= LevelRuntimeState::MESSAGE_HISTORY)
        messages.erase(messages.begin(), messages.end() - (LevelRuntimeState::MESSAGE_HISTORY - 1));
    messages.push_back(line);
    // The screen is told only after the history is updated.
    screen.messageAdded(line);
}

}  // namespace tv
