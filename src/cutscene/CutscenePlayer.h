#pragma once
#include <string>

#include "cutscene/CutsceneContext.h"
#include "level/CutsceneSeam.h"

namespace tv {

// Plays cut scripts on the loaded level: `LoadCutScript` reads a script and starts it, and
// the frame handling calls RunCutsceneFrame (the cutscene driver) once per frame while
// `cutsceneActive` is set. Its state is the game's CutsceneState.
class CutscenePlayer : public CutsceneDriver {
public:
    explicit CutscenePlayer(CutsceneContext context) : ctx_(context) {}

    // Reads the whole script at `path` (the cut folder and the node's name) and starts it:
    // the player loses the view and the keys, the side buttons refuse, and from the next
    // frame on the driver runs its commands. It runs no command itself. A script that is
    // missing, ends before "END" or holds a value of the wrong type starts nothing: any
    // cutscene ends, control goes back to the player and DataError (file and line) is
    // thrown for the caller to show. Loaded while a command of another script runs
    // (LOADFILE), the new script starts at its first command once that command is done.
    void LoadCutScript(const std::string& node, const std::string& path);

    // `RunCutsceneFrame`: ends the cutscene once its commands are done, its wait has passed
    // and nothing holds it; otherwise advances the moves, counts down the wait, and runs
    // commands until one waits, holds the script or hands over.
    void RunCutsceneFrame() override;

    // Escape during a cutscene: the rest of the script runs at once, every WAIT over and
    // every move on its target, so its variables and its hand-over happen as if it had
    // played, to the end of the scripts it hands over to.
    void SkipCutscene();

    CutsceneContext& context() { return ctx_; }

private:
    void runCommands();
    bool commandsDone() const;
    // Skips the script in play; true when it handed over to another cut script.
    bool skipScript();

    CutsceneContext ctx_;
};

}  // namespace tv
