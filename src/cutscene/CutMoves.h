#pragma once
#include "cutscene/CutsceneContext.h"

namespace tv {

// The five timed moves of a cutscene. Each interpolates linearly from where its object is
// at the start to its target over its duration (time units of 25 ms), each step adding to
// the value read back from the engine; completion puts the object exactly on its target.
// A move with wait set holds the script (`scriptHeld`) until it completes; a duration of
// 0 or less completes at once.

// Move starts, run by the move commands. Each first ends the moves it replaces: every
// camera move, every fog move, or the moves of the same actor, sprite or light.
void StartCamMove(CutsceneContext& ctx, CutCamMove& move);
void StartActorMove(CutsceneContext& ctx, CutActorMove& move, const CutActor& actor);
void StartSpriteMove(CutsceneContext& ctx, CutSpriteMove& move);
void StartLightMove(CutsceneContext& ctx, CutLightMove& move);
void StartFogMove(CutsceneContext& ctx, CutSceneMoveFog& move);

// `AdvanceCutMoves`: one frame of every running move, by kind (camera, actors, sprites,
// lights, fog) and within a kind in script order.
void AdvanceCutMoves(CutsceneContext& ctx);

// Ends the running moves of a kind that `which` picks, where they stand: not placed on
// their targets, and the script's hold untouched.
template <class Move, class Which>
void EndCutMoves(CutScript& script, Which&& which) {
    for (Move& m : script.table<Move>())
        if (m.active && which(m)) m.active = false;
}

template <class Move>
void EndAllCutMoves(CutScript& script) {
    EndCutMoves<Move>(script, [](const Move&) { return true; });
}

// The turn from one heading to another the shorter way round: a difference above 180
// degrees turns the other way.
Single ShorterTurn(Single degrees);
// The same for actors, whose turns go in whole degrees (halves to even) within one round.
Single ShorterWholeTurn(Single degrees);

}  // namespace tv
