#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "level/LevelContext.h"

namespace tv {

// The side buttons of the game screen that open a screen over the level.
enum class SideButton { Menu, Equipment, Items, Give, LevelUp };

// The rules of play behind the game screen `Form3`: the screen forwards the engine's
// events and its controls' clicks here and shows what the runtime reports through
// LevelScreen. Everything runs headless against Engine3D.
class LevelRuntime {
public:
    explicit LevelRuntime(LevelContext context) : ctx_(context) {}

    // Engine events.
    void frame(std::uint32_t nowMs);  // Frame: the player, the enemies and the ticks
    void drawOverlay();               // DrawOverlay: HP and MP figures or the cutscene caption
    void cameraCollision() { ctx_.level.collided = true; }
    void mouseDown(int button);       // also for the window, the labels, bars and message box
    void mouseUp(int button);
    void restored();                  // Restored: a paused game stays paused in the engine

    // Controls.
    void castClicked();               // Command3
    // A side button was clicked: false while actions are disabled; otherwise the click
    // sound plays (not for the level-up button) and the game pauses. The screen then
    // disables itself and opens the button's screen.
    bool sideButtonClicked(SideButton button);
    // The screen over the level closed: play resumes, the time spent there not counting.
    void resumeFromScreen(std::uint32_t nowMs);
    // The level gets the player's input (its scene is ready, or a screen over it closed).
    // What was pressed before belongs to what was on top then: the mouse buttons count as
    // released, and a key still held acts only after it has been let go.
    void takeInput();

    // The spell list.
    void refillSpellList();                     // refs
    std::vector<std::string> spellNames() const;
    Integer spellListClicked(int index);        // returns the entry to show selected
    void spellListKeyPressed();

    // The message box's whole text.
    std::string messageBoxText() const;

    LevelContext& context() { return ctx_; }

private:
    LevelContext ctx_;
};

}  // namespace tv
