#pragma once
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "cutscene/CutRecords.h"

namespace tv {

// The Single that, written as a position's x (or a view's heading, or an actor move's rx),
// stands for the player's spot (or view) at the moment the script was loaded.
constexpr Single PLAYER_VIEW_MARKER = 0.12345f;
// The Single that, written as a camera move's heading or an actor move's rx, keeps the
// angles the camera or actor has when the move starts.
constexpr Single KEEP_ANGLES_MARKER = 0.54321f;
// The actor number that stands for the player model made by ADDPLAYERACTOR.
constexpr Integer PLAYER_ACTOR_REF = -9999;
// SetViewRange distance of the camera commands.
constexpr Single CAMERA_VIEW_RANGE = 2000;
// Command numbers are 16-bit.
constexpr int MAX_CUT_COMMANDS = 32767;
// The longest WAIT or move, in time units of 25 ms (ten minutes): a longer one is cut to
// this, so that a slip of the pen (3e38) cannot take the player's controls for good.
constexpr Single MAX_CUT_DURATION = 24000;
// The field name of the duration of WAIT and of every move.
constexpr std::string_view CUT_DURATION_FIELD = "duration";

// A move command in the command list: the number (from 0 here) of its record in the table
// of its kind, where the move runner keeps its progress.
template <class Move>
struct CutMoveRef {
    int record = 0;
};

using CutParams =
    std::variant<CutIncrementVar, CutSetVar, CutWait, CutCamPosition, CutDisplayText, CutActorPlayAnim,
                 CutActorSetPosition, CutActorDelete, CutActorSetVisible, CutEnemySetProps, CutActorSetRotation,
                 CutFlash, CutAddSparks, CutActorLookAt, CutMoveRef<CutCamMove>, CutMoveRef<CutActorMove>,
                 CutCamLookAt, CutSpriteAdd, CutSpriteDelete, CutSpritePosition, CutSpriteSetAlpha,
                 CutMoveRef<CutSpriteMove>, CutAddPlayerActor, CutLightAdd, CutLightSetPos, CutLightSetProps,
                 CutMoveRef<CutLightMove>, CutLightDelete, CutSceneSetBg, CutSceneSetFog,
                 CutMoveRef<CutSceneMoveFog>, CutPlaySound, CutPlayMusic, CutStopMusic, CutLoadFile>;

// One entry of `cutCommands`: the command word, the script line it stands on, and its
// parameters (for a move, where its record is).
struct CutCommandEntry {
    std::string_view word;  // one of the 35 words, which live for the program's life
    int line = 0;
    CutParams params;
};

// A loaded script: the command list in script order and the tables of the five moves, in
// the order the move runner advances them.
struct CutScript {
    bool letterbox = false;
    std::vector<CutCommandEntry> commands;
    std::tuple<std::vector<CutCamMove>, std::vector<CutActorMove>, std::vector<CutSpriteMove>,
               std::vector<CutLightMove>, std::vector<CutSceneMoveFog>>
        moves;

    template <class Move>
    std::vector<Move>& table() {
        return std::get<std::vector<Move>>(moves);
    }
    template <class Move>
    const std::vector<Move>& table() const {
        return std::get<std::vector<Move>>(moves);
    }
};

}  // namespace tv
