#include "cutscene/CutscenePlayer.h"

#include "common/DataError.h"
#include "cutscene/CutCommands.h"
#include "cutscene/CutMoves.h"
#include "cutscene/CutScriptReader.h"
#include "level/SessionSeam.h"
#include "platform/Engine3D.h"

namespace tv {

namespace {

// Frame time (hundredths of a second) per cutscene time unit of 25 ms.
constexpr Single HUNDREDTHS_PER_CUT_UNIT = 2.5f;

PlayerView CurrentPlayerView(Engine3D& engine) {
    PlayerView view;
    engine.CameraGetPosition(view.x, view.y, view.z);
    engine.CameraGetRotation(view.heading, view.pitch);
    return view;
}

}  // namespace

void CutscenePlayer::LoadCutScript(const std::string& node, const std::string& path) {
    CutsceneState& cut = ctx_.cut;
    const PlayerView view = CurrentPlayerView(ctx_.engine);
    ++cut.loadCount;
    cut.script = CutScript{};
    cut.scriptFile = node;
    cut.caption.captionText.clear();
    cut.nextCommand = 1;
    cut.waitRemaining = 0;
    try {
        cut.script = ReadCutScriptFile(path, view);
    } catch (const DataError&) {
        // Nothing of a broken script runs: the player plays on where the camera is.
        cut.scriptHeld = true;
        EndCutscene(ctx_);
        throw;
    }
    cut.scriptHeld = false;
    cut.caption.letterbox = cut.script.letterbox;
    ctx_.level.cutsceneActive = true;
    ctx_.level.actionsDisabled = true;
    ctx_.engine.EnableInput(false, false);
}

void CutscenePlayer::RunCutsceneFrame() {
    CutsceneState& cut = ctx_.cut;
    cut.cutStep = ctx_.quest.frameTime / HUNDREDTHS_PER_CUT_UNIT;
    if (ctx_.session && ctx_.session->multiplayerActive()) ctx_.session->PumpSessionMessages();

    // The end test comes before the moves advance: moves still running are left where they are.
    const int count = static_cast<int>(cut.script.commands.size());
    if (cut.nextCommand > count && cut.waitRemaining <= 0 && !cut.scriptHeld) {
        EndCutscene(ctx_);
        return;
    }
    AdvanceCutMoves(ctx_);
    if (cut.waitRemaining > 0) {
        cut.waitRemaining -= cut.cutStep;
        if (cut.waitRemaining < 0) cut.waitCarry = cut.waitRemaining;
        return;
    }
    runCommands();
}

void CutscenePlayer::runCommands() {
    CutsceneState& cut = ctx_.cut;
    while (cut.nextCommand <= static_cast<int>(cut.script.commands.size()) && !cut.scriptHeld &&
           !(cut.waitRemaining > 0)) {
        const unsigned loads = cut.loadCount;
        // A copy: the command may load another script in place of this one.
        const CutCommandEntry entry = cut.script.commands[static_cast<std::size_t>(cut.nextCommand) - 1];
        ExecuteCutCommand(ctx_, entry);
        if (cut.loadCount != loads) continue;  // a new script begins at its first command
        ++cut.nextCommand;
    }
}

}  // namespace tv
