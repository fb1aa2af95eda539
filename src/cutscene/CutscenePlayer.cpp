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

// Scripts that hand over to each other without a WAIT between (one that loads itself,
// A -> B -> A) would never give the frame back: past this many hand-overs in one frame,
// the script loaded last starts on the next frame.
constexpr int MAX_HAND_OVERS_PER_FRAME = 8;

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
    if (commandsDone() && cut.waitRemaining <= 0) {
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

bool CutscenePlayer::commandsDone() const {
    const CutsceneState& cut = ctx_.cut;
    return cut.nextCommand > static_cast<int>(cut.script.commands.size()) && !cut.scriptHeld;
}

void CutscenePlayer::SkipCutscene() {
    // A script that hands over to another cut script has that one skipped too; scripts that
    // keep handing over to each other are simply ended.
    for (int handOvers = 0; handOvers < MAX_HAND_OVERS_PER_FRAME; ++handOvers)
        if (!skipScript()) return;
    EndCutscene(ctx_);
}

bool CutscenePlayer::skipScript() {
    CutsceneState& cut = ctx_.cut;
    const unsigned loads = cut.loadCount;
    // Each pass finishes every wait and move and runs the commands up to the next wait; a
    // script has fewer waits than commands.
    const std::size_t passes = cut.script.commands.size() + 1;
    for (std::size_t pass = 0; pass < passes && ctx_.level.cutsceneActive; ++pass) {
        if (cut.loadCount != loads) return true;
        cut.cutStep = MAX_CUT_DURATION;
        AdvanceCutMoves(ctx_);
        cut.waitRemaining = 0;
        cut.waitCarry = 0;
        if (commandsDone()) break;
        runCommands();
    }
    if (ctx_.level.cutsceneActive && cut.loadCount != loads) return true;
    if (ctx_.level.cutsceneActive) EndCutscene(ctx_);
    return false;
}

void CutscenePlayer::runCommands() {
    CutsceneState& cut = ctx_.cut;
    int handOvers = 0;
    while (cut.nextCommand <= static_cast<int>(cut.script.commands.size()) && !cut.scriptHeld &&
           !(cut.waitRemaining > 0)) {
        const unsigned loads = cut.loadCount;
        // A copy: the command may load another script in place of this one.
        const CutCommandEntry entry = cut.script.commands[static_cast<std::size_t>(cut.nextCommand) - 1];
        ExecuteCutCommand(ctx_, entry);
        if (cut.loadCount == loads) {
            ++cut.nextCommand;
        } else if (++handOvers >= MAX_HAND_OVERS_PER_FRAME) {
            return;  // the new script begins at its first command, next frame
        }
    }
}

}  // namespace tv
