/*
 * Parameter records of a cut script, one per command word. Each record's fields(f) calls f(field,
 * name) on its file fields in file order, and the loader passes its one field reader to every
 * record. Records are built from parts: spot.fields(f) and look.fields(f) put a CutSpot's three
 * values or a CutLook's two into their place in that order. The five move records derive from
 * CutMoveProgress and add run-time fields that the move runner fills. fields(f) leaves those
 * fields out, so a freshly loaded move keeps them at their defaults.
 */
#pragma once
#include <string>

#include "common/SeqTypes.h"

namespace tv {

// The parameter records of the 35 command words of a cut script. Each record lists its
// file fields in file order through `fields(f)`, which calls f(field, "name") for each; the
// loader reads them that way, so the order lives in one place. Move records add the
// run-time fields of the move runner after their file fields.

// A place that a script may give as "where the player stood when the cutscene began": an
// x of PLAYER_VIEW_MARKER replaces all three at load.
struct CutSpot {
    // Only x is tested for the marker, and y and z are replaced along with it whatever they hold.
    Single x = 0, y = 0, z = 0;
    template <class F>
    void fields(F&& f) {
        f(x, "x");
        f(y, "y");
        f(z, "z");
    }
};

// A camera view that a script may give as the player's view at the start: a heading of
// PLAYER_VIEW_MARKER replaces both at load.
struct CutLook {
    // Only heading is tested for the marker; pitch is replaced along with it.
    Single heading = 0, pitch = 0;
    template <class F>
    void fields(F&& f) {
        f(heading, "heading");
        f(pitch, "pitch");
    }
};

struct CutIncrementVar {
    Integer variable = 0, amount = 0;
    template <class F>
    void fields(F&& f) {
        f(variable, "variable");
        f(amount, "amount");
    }
};

struct CutSetVar {
    Integer variable = 0, value = 0;
    template <class F>
    void fields(F&& f) {
        f(variable, "variable");
        f(value, "value");
    }
};

struct CutWait {
    // The field is named duration, so the reader caps it at MAX_CUT_DURATION: a value of 3e38
    // reads as 24000 units of 25 ms, which is ten minutes.
    Single duration = 0;
    template <class F>
    void fields(F&& f) {
        f(duration, "duration");
    }
};

struct CutCamPosition {
    // A marker in spot.x or look.heading is replaced at load by the player's spot or view;
    // fieldOfView has no marker.
    CutSpot spot;
    CutLook look;
    Single fieldOfView = 0;
    template <class F>
    void fields(F&& f) {
        spot.fields(f);
        look.fields(f);
        f(fieldOfView, "fieldOfView");
    }
};

struct CutDisplayText {
    // text, like every string field, is read with the limits::kParagraphBytes bound.
    Long colour = 0;
    std::string text;
    template <class F>
    void fields(F&& f) {
        f(colour, "colour");
        f(text, "text");
    }
};

struct CutActorPlayAnim {
    Integer actor = 0, firstFrame = 0, lastFrame = 0;
    bool loop = false;
    template <class F>
    void fields(F&& f) {
        f(actor, "actor");
        f(firstFrame, "firstFrame");
        f(lastFrame, "lastFrame");
        f(loop, "loop");
    }
};

struct CutActorSetPosition {
    Integer actor = 0;
    CutSpot spot;
    template <class F>
    void fields(F&& f) {
        f(actor, "actor");
        spot.fields(f);
    }
};

struct CutActorDelete {
    Integer actor = 0;
    template <class F>
    void fields(F&& f) {
        f(actor, "actor");
    }
};

struct CutActorSetVisible {
    Integer actor = 0;
    bool visible = false, ghost = false;
    template <class F>
    void fields(F&& f) {
        f(actor, "actor");
        f(visible, "visible");
        f(ghost, "ghost");
    }
};

struct CutEnemySetProps {
    Integer enemy = 0;
    bool present = false, facesPlayer = false, hostile = false;
    std::string model;
    bool renderFlag = false;
    template <class F>
    void fields(F&& f) {
        f(enemy, "enemy");
        f(present, "present");
        f(facesPlayer, "facesPlayer");
        f(hostile, "hostile");
        f(model, "model");
        f(renderFlag, "renderFlag");
    }
};

struct CutActorSetRotation {
    Integer actor = 0;
    // There is no spot or look member, so the loader replaces no marker here and an rx equal to
    // PLAYER_VIEW_MARKER stays as written.
    Single rx = 0, ry = 0, rz = 0;
    template <class F>
    void fields(F&& f) {
        f(actor, "actor");
        f(rx, "rx");
        f(ry, "ry");
        f(rz, "rz");
    }
};

struct CutFlash {
    // This is a Long, so the cap on fields named duration, which lives in the Single overload,
    // does not apply to it.
    Long duration = 0;  // milliseconds
    Single red = 0, green = 0, blue = 0;
    template <class F>
    void fields(F&& f) {
        f(duration, "duration");
        f(red, "red");
        f(green, "green");
        f(blue, "blue");
    }
};

struct CutAddSparks {
    CutSpot spot;
    Integer count = 0;
    // fields lists red, blue, green in the declared order, so the file gives blue before green.
    Single red = 0, blue = 0, green = 0, spread = 0, life = 0;
    template <class F>
    void fields(F&& f) {
        spot.fields(f);
        f(count, "count");
        f(red, "red");
        f(blue, "blue");
        f(green, "green");
        f(spread, "spread");
        f(life, "life");
    }
};

struct CutActorLookAt {
    Integer actor = 0;
    // A marker in spot.x makes the actor look toward the player's spot as it was at load.
    CutSpot spot;
    template <class F>
    void fields(F&& f) {
        f(actor, "actor");
        spot.fields(f);
    }
};

struct CutCamLookAt {
    CutSpot spot;
    template <class F>
    void fields(F&& f) {
        spot.fields(f);
    }
};

struct CutSpriteAdd {
    Integer texture = 0;
    CutSpot spot;
    // b and a follow the spot in the file, b first, and then flag.
    Single b = 0, a = 0;
    bool flag = false;
    template <class F>
    void fields(F&& f) {
        f(texture, "texture");
        spot.fields(f);
        f(b, "b");
        f(a, "a");
        f(flag, "flag");
    }
};

struct CutSpriteDelete {
    Integer sprite = 0;
    template <class F>
    void fields(F&& f) {
        f(sprite, "sprite");
    }
};

struct CutSpritePosition {
    Integer sprite = 0;
    CutSpot spot;
    template <class F>
    void fields(F&& f) {
        f(sprite, "sprite");
        spot.fields(f);
    }
};

struct CutSpriteSetAlpha {
    Integer sprite = 0;
    bool alpha = false;
    template <class F>
    void fields(F&& f) {
        f(sprite, "sprite");
        f(alpha, "alpha");
    }
};

struct CutAddPlayerActor {
    CutSpot spot;
    // A marker in rx is replaced at load: rx becomes 0, ry the player's heading and rz the
    // player's pitch, which stands the model upright.
    Single rx = 0, ry = 0, rz = 0;
    template <class F>
    void fields(F&& f) {
        spot.fields(f);
        f(rx, "rx");
        f(ry, "ry");
        f(rz, "rz");
    }
};

struct CutLightAdd {
    CutSpot spot;
    // The file order is b, c, d, a; in CutLightMove the same letters send b, c, d to
    // LightSetColour and a to LightSetRange.
    Single b = 0, c = 0, d = 0, a = 0;
    template <class F>
    void fields(F&& f) {
        spot.fields(f);
        f(b, "b");
        f(c, "c");
        f(d, "d");
        f(a, "a");
    }
};

struct CutLightSetPos {
    Integer light = 0;
    CutSpot spot;
    template <class F>
    void fields(F&& f) {
        f(light, "light");
        spot.fields(f);
    }
};

struct CutLightSetProps {
    Integer light = 0;
    Single b = 0, c = 0, d = 0, a = 0;
    template <class F>
    void fields(F&& f) {
        f(light, "light");
        f(b, "b");
        f(c, "c");
        f(d, "d");
        f(a, "a");
    }
};

struct CutLightDelete {
    Integer light = 0;
    template <class F>
    void fields(F&& f) {
        f(light, "light");
    }
};

struct CutSceneSetBg {
    std::string picture;
    // Read red, blue, green, in the order declared.
    Single red = 0, blue = 0, green = 0;
    template <class F>
    void fields(F&& f) {
        f(picture, "picture");
        f(red, "red");
        f(blue, "blue");
        f(green, "green");
    }
};

struct CutSceneSetFog {
    bool on = false;
    Single c1 = 0, c2 = 0, c3 = 0, density = 0;
    template <class F>
    void fields(F&& f) {
        f(on, "on");
        f(c1, "c1");
        f(c2, "c2");
        f(c3, "c3");
        f(density, "density");
    }
};

struct CutPlaySound {
    std::string file;
    template <class F>
    void fields(F&& f) {
        f(file, "file");
    }
};

struct CutPlayMusic {
    std::string file;
    template <class F>
    void fields(F&& f) {
        f(file, "file");
    }
};

struct CutStopMusic {
    std::string file;
    template <class F>
    void fields(F&& f) {
        f(file, "file");
    }
};

struct CutLoadFile {
    std::string node;
    // These are plain Singles and not a CutSpot, so an x equal to PLAYER_VIEW_MARKER is not
    // replaced at load.
    Single x = 0, y = 0, z = 0, heading = 0;
    template <class F>
    void fields(F&& f) {
        f(node, "node");
        f(x, "x");
        f(y, "y");
        f(z, "z");
        f(heading, "heading");
    }
};

// --- the five moves ---

// What every move record carries at run time.
struct CutMoveProgress {
    bool active = false;  // the move runs
    // Grows by cut.cutStep each active frame and is compared with duration; the camera move also
    // uses it to compute the field of view.
    Single elapsed = 0;   // time units since its start
};

struct CutCamMove : CutMoveProgress {
    CutSpot spot;
    CutLook look;
    // A value of 0 or less completes the move when it starts, and reading caps this field at
    // MAX_CUT_DURATION.
    Single duration = 0;
    bool wait = false;
    // fovFrom is not read back from the engine; each step sets the view to fovFrom + elapsed *
    // perUnitFov.
    Single fovFrom = 0, fovTo = 0;
    // Run time.
    Single fromX = 0, fromY = 0, fromZ = 0;
    // Set by StartCamMove as the gap between the target and the start, divided by duration; they
    // stay 0 for a move that completes at once.
    Single perUnitX = 0, perUnitY = 0, perUnitZ = 0;
    Single perUnitHeading = 0, perUnitPitch = 0, perUnitFov = 0;
    template <class F>
    void fields(F&& f) {
        spot.fields(f);
        look.fields(f);
        f(duration, "duration");
        f(wait, "wait");
        f(fovFrom, "fovFrom");
        f(fovTo, "fovTo");
    }
};

struct CutActorMove : CutMoveProgress {
    Integer actor = 0;  // as written: a handle, PLAYER_ACTOR_REF or minus an enemy number
    CutSpot spot;
    // rx may hold PLAYER_VIEW_MARKER, which at load puts the player's pitch in rx and heading in
    // ry and leaves rz as read. It may instead hold KEEP_ANGLES_MARKER, which keeps all three
    // current angles when the move starts.
    Single rx = 0, ry = 0, rz = 0;
    Single duration = 0;
    bool wait = false;
    // Run time.
    int handle = 0;     // the engine actor the move was started on
    int enemy = 0;      // the enemy number when the actor was given as an enemy, else 0
    Single fromX = 0, fromY = 0, fromZ = 0;
    Single perUnitX = 0, perUnitY = 0, perUnitZ = 0;
    // Per-unit turns in degrees, each taken as a whole-degree shorter turn before dividing by
    // duration.
    Single perUnitRx = 0, perUnitRy = 0, perUnitRz = 0;
    template <class F>
    void fields(F&& f) {
        f(actor, "actor");
        spot.fields(f);
        f(rx, "rx");
        f(ry, "ry");
        f(rz, "rz");
        f(duration, "duration");
        f(wait, "wait");
    }
};

struct CutSpriteMove : CutMoveProgress {
    Integer sprite = 0;
    CutSpot spot;
    Single duration = 0;
    bool wait = false;
    // Run time.
    Single fromX = 0, fromY = 0, fromZ = 0;
    Single perUnitX = 0, perUnitY = 0, perUnitZ = 0;
    template <class F>
    void fields(F&& f) {
        f(sprite, "sprite");
        spot.fields(f);
        f(duration, "duration");
        f(wait, "wait");
    }
};

struct CutLightMove : CutMoveProgress {
    Integer light = 0;
    CutSpot spot;
    // The "from" values are advanced in place as the light's current values.
    Single bFrom = 0, dFrom = 0, cFrom = 0, aFrom = 0;
    // Targets: b, c and d go to LightSetColour in that order and a to LightSetRange, both on each
    // step and at completion.
    Single bTo = 0, dTo = 0, cTo = 0, aTo = 0;
    Single duration = 0;
    bool wait = false;
    // Run time.
    Single fromX = 0, fromY = 0, fromZ = 0;
    Single perUnitX = 0, perUnitY = 0, perUnitZ = 0;
    Single perUnitA = 0, perUnitB = 0, perUnitC = 0, perUnitD = 0;
    template <class F>
    void fields(F&& f) {
        f(light, "light");
        spot.fields(f);
        // The file order is b, d, c, a, unlike the colour call's b, c, d; each field is passed
        // with its own member, so the reader fills the right one.
        f(bFrom, "bFrom");
        f(dFrom, "dFrom");
        f(cFrom, "cFrom");
        f(aFrom, "aFrom");
        f(bTo, "bTo");
        f(dTo, "dTo");
        f(cTo, "cTo");
        f(aTo, "aTo");
        f(duration, "duration");
        f(wait, "wait");
    }
};

struct CutSceneMoveFog : CutMoveProgress {
    // The "from" values are advanced in place as the fog's current values.
    Single c1From = 0, c2From = 0, c3From = 0, densityFrom = 0;
    // Completion sets the fog on with these values, whatever the step shares added up to.
    Single c1To = 0, c2To = 0, c3To = 0, densityTo = 0;
    Single duration = 0;
    bool wait = false;
    // Run time.
    Single perUnitC1 = 0, perUnitC2 = 0, perUnitC3 = 0, perUnitDensity = 0;
    template <class F>
    void fields(F&& f) {
        // Unlike the other moves, this record has no spot and reads nothing back from the engine;
        // its start values come only from the file.
        f(c1From, "c1From");
        f(c2From, "c2From");
        f(c3From, "c3From");
        f(densityFrom, "densityFrom");
        f(c1To, "c1To");
        f(c2To, "c2To");
        f(c3To, "c3To");
        f(densityTo, "densityTo");
        f(duration, "duration");
        f(wait, "wait");
    }
};

}  // namespace tv
