#pragma once
#include <array>
#include <optional>
#include <string>

#include "character/CharacterState.h"
#include "character/NodeStart.h"
#include "dialog/DialogFile.h"
#include "quest/QuestState.h"
#include "start/Settings.h"

namespace tv {

class Clock;
class Engine3D;
class NodeRunner;
class SoundService;

// Outlives each dialog screen: set when the choice just taken leads to another dialog.
struct DialogState {
    bool dialogChained = false;
};

// Everything a dialog reads and changes. The level stays loaded (and its engine running)
// under the dialog screen.
struct DialogContext {
    DialogState& dialog;
    QuestRunnerState& quest;    // the level's enemies, paused, lastTick
    CharacterState& character;  // quest variables, the name, the music playing
    const Settings& settings;   // portraits, 3d and sound folders, the game music option
    Engine3D* engine;  // the loaded level's; null when no level is loaded
    SoundService& sound;
    Clock& clock;
    NodeRunner& nodes;
};

// Where a taken choice leads: `next.node` "" returns to the level.
struct DialogExit {
    NodeStart next;
    bool toLevel() const { return next.node.empty(); }
};

// The logic of the dialog screen `frd`: one object per dialog shown.
class DialogLogic {
public:
    explicit DialogLogic(DialogContext ctx) : ctx_(ctx) {}

    // `ldlg`, with the opening of the screen: the click (unless a choice of the previous
    // dialog led here), then the whole file is read, its sound played and its music set.
    // A file that cannot be read throws DataError before anything of it is shown.
    void ldlg(const std::string& path);

    // What the screen shows.
    const std::string& portraitPath() const { return portraitPath_; }  // "" none
    const std::string& text() const { return text_; }
    const std::string& choiceText(int k) const { return choiceTexts_.at(static_cast<std::size_t>(k - 1)); }
    bool showsOk() const { return showsOk_; }              // all three choices are ""
    bool repaintAtOnce() const { return repaintAtOnce_; }  // a chained dialog repaints before it plays
    const DialogFile& file() const { return file_; }
    DialogContext& context() { return ctx_; }

    // `Timer1`: the enemy changes, once per dialog (a choice taken first applies them too).
    void applyEnemyChanges();

    // A click on choice k (1 to 3): nothing when its text is "" or a choice was already
    // taken; otherwise its variable changes are made and the exit returned. The screen then
    // closes itself and calls LeaveDialog with it.
    std::optional<DialogExit> choose(int k);
    // The OK button: acts as choice 1 whatever its text.
    std::optional<DialogExit> ok();

private:
    std::optional<DialogExit> take(int k);
    void setMusic();

    DialogContext ctx_;
    DialogFile file_;
    std::string portraitPath_;
    std::string text_;
    std::array<std::string, 3> choiceTexts_;
    bool showsOk_ = false;
    bool repaintAtOnce_ = false;
    bool changesApplied_ = false;
    bool taken_ = false;
};

// After the dialog screen has closed: back to the level (the engine runs on, the frame
// time restarts, `paused` clears; the screen enables `Form3` and focuses the engine), or
// the next node through the quest runner.
void LeaveDialog(DialogContext& ctx, const DialogExit& exit);

// What the screen does when its file cannot be read: the message popup shows the error
// and play goes back to the level.
inline void ReturnToLevel(DialogContext& ctx) { LeaveDialog(ctx, DialogExit{}); }

}  // namespace tv
