/*
 * Keeps an in-memory model of a 3D scene behind the Engine3D calls, so a test can read back what
 * the game asked for. Each kind of object lives in a vector of optionals: a handle is its slot
 * index plus one, and a deleted slot stays empty, so handles are never handed out twice. Setters
 * on a dead handle do nothing, and getters return zeros or null. runTurn is the only thing that
 * moves time. It fires a pending Ready, advances the scene clock unless paused, expires flashes
 * and sparks against that clock, raises Frame and then collects DrawOverlay's text. LineIsClear
 * and ActorIsInView answer from test-added walls, the camera and the view settings.
 */
#include "platform/fake/FakeEngine3D.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tv {

using engine3d::ClampColour;
using engine3d::Rgb;
using engine3d::Vec3;

namespace {

// Handles are 1-based and equal the vector size right after the push: the first item added returns
// 1, the third returns 3. release empties a slot rather than erasing it, so sizes never shrink and
// numbers are not reused.
template <class T>
int append(std::vector<std::optional<T>>& items, T item) {
    items.push_back(std::move(item));
    return static_cast<int>(items.size());
}

// Counts filled slots, not handles issued: add three actors and delete one, and this gives 2 while
// the vector still holds 3.
template <class T>
int alive(const std::vector<std::optional<T>>& items) {
    int n = 0;
    for (const auto& item : items) n += item.has_value() ? 1 : 0;
    return n;
}

// Each channel is clamped on its own; every colour setter in this file stores its colour through
// here.
Rgb clamped(float r, float g, float b) { return {ClampColour(r), ClampColour(g), ClampColour(b)}; }

// Ends a handle; its number is never given out again.
template <class T>
void release(std::vector<std::optional<T>>& items, int handle) {
    // Handles of 0, negative or past the end are ignored, and releasing the same handle twice is
    // harmless because resetting an empty optional does nothing.
    if (handle >= 1 && handle <= static_cast<int>(items.size())) items[static_cast<size_t>(handle - 1)].reset();
}

// The position of an item, or zeros for a handle that is not alive.
template <class T>
void positionOf(const T* item, float& x, float& y, float& z) {
    // Shared by the light, sprite and actor position getters, which differ only in which vector
    // they search.
    const Vec3 p = item ? item->position : Vec3{};
    x = p.x, y = p.y, z = p.z;
}

}  // namespace

// Both overloads map handle h to slot h-1 and give null for an out-of-range or released handle;
// every setter's "if (find(...))" relies on this to do nothing for dead handles.
template <class T>
T* FakeEngine3D::find(std::vector<std::optional<T>>& items, int handle) {
    if (handle < 1 || handle > static_cast<int>(items.size())) return nullptr;
    auto& item = items[static_cast<size_t>(handle - 1)];
    return item ? &*item : nullptr;
}

template <class T>
const T* FakeEngine3D::find(const std::vector<std::optional<T>>& items, int handle) {
    if (handle < 1 || handle > static_cast<int>(items.size())) return nullptr;
    const auto& item = items[static_cast<size_t>(handle - 1)];
    return item ? &*item : nullptr;
}

// Clears every object vector, so handle numbering starts again at 1. Font, text colour, walls,
// cameraBlocked_, the ready and frame counters and the scene clock are not touched, so they
// survive Initialise and Terminate.
void FakeEngine3D::resetScene() {
    actors_.clear();
    lights_.clear();
    sprites_.clear();
    faces_.clear();
    textures_.clear();
    maps_.clear();
    pinnedInView_.clear();
    camera_ = Camera{};
    fallSpeed_ = 0;
    fog_ = Fog{};
    viewRange_ = engine3d::kDefaultViewRange;
    fieldOfView_ = engine3d::kDefaultFieldOfView;
    background_ = Rgb{};
    backgroundPicture_.clear();
    sceneMode_ = 1;
    flash_.reset();
    edgeFlash_.reset();
    sparks_.clear();
    pendingText_.clear();
    drawnText_.clear();
    // Input is enabled again, so a previous EnableInput(false, false) does not outlive the scene.
    keyboard_ = mouse_ = true;
}

// --- driving ---

void FakeEngine3D::runTurn(std::uint32_t nowMs) {
    // Before Initialise or after Terminate a turn does nothing, not even recording its time.
    if (!initialised_) return;
    // The first turn ever has a step of 0; after that, turns at 1000 and 1016 give a 16 ms step.
    const std::uint32_t step = lastTurnMs_ ? nowMs - *lastTurnMs_ : 0;
    lastTurnMs_ = nowMs;
    // Ready fires once per Initialise, on the first turn after it and before time moves. The
    // handler may call Terminate, so initialised_ is checked again before going on.
    if (readyPending_) {
        readyPending_ = false;
        ++readyCount_;
        if (events_) events_->Ready();
        if (!initialised_) return;
    }
    // A paused scene keeps its clock, so flashes, sparks and animations hold where they are.
    if (!paused_) sceneMs_ += step;
    // Effects that have run their course are gone.
    if (flash_ && sceneMs_ - flash_->startMs >= flash_->milliseconds) flash_.reset();
    if (edgeFlash_ && sceneMs_ - edgeFlash_->flash.startMs >= edgeFlash_->flash.milliseconds) edgeFlash_.reset();
    // Spark life counts tenths of a second of scene time: a burst with life 5 added at 2000 is
    // gone at the first turn where sceneMs_ reaches 2500.
    std::erase_if(sparks_, [&](const SparkBurst& s) { return sceneMs_ - s.startMs >= s.life * 100.0; });
    // After StopRendering, effects still expire, but Frame and the overlay stop.
    if (!rendering_) return;
    // Pausing suppresses Frame but not the overlay. The Frame handler may terminate or stop
    // rendering, so both are checked again before drawing.
    if (!paused_) {
        ++frameCount_;
        if (events_) events_->Frame();
        if (!initialised_ || !rendering_) return;
    }
    // DrawText calls made outside DrawOverlay, for instance from Frame or between turns, are
    // dropped here. After the swap, drawnText_ holds exactly this turn's overlay text, and a turn
    // that draws nothing leaves it empty.
    pendingText_.clear();
    if (events_) events_->DrawOverlay();
    drawnText_.swap(pendingText_);  // both keep their room: no allocation in the next turns
    pendingText_.clear();
}

// A press is ignored while EnableInput has turned the mouse off or no events sink is attached.
void FakeEngine3D::pressMouse(int button) {
    if (mouse_ && events_) events_->MouseDown(button);
}

void FakeEngine3D::releaseMouse(int button) {
    if (mouse_ && events_) events_->MouseUp(button);
}

// Raised whatever the input settings are.
void FakeEngine3D::restore() {
    if (events_) events_->Restored();
}

// An empty optional removes the pin, so the actor's visibility is computed from the camera again.
// Pins are keyed by handle and cleared by resetScene.
void FakeEngine3D::setActorInView(int actor, std::optional<bool> inView) {
    if (inView)
        pinnedInView_[actor] = *inView;
    else
        pinnedInView_.erase(actor);
}

// --- queries of the model ---

const FakeEngine3D::Actor* FakeEngine3D::actor(int handle) const { return find(actors_, handle); }
const FakeEngine3D::Light* FakeEngine3D::light(int handle) const { return find(lights_, handle); }
const FakeEngine3D::Sprite* FakeEngine3D::sprite(int handle) const { return find(sprites_, handle); }
const FakeEngine3D::Face* FakeEngine3D::face(int handle) const { return find(faces_, handle); }
const FakeEngine3D::Texture* FakeEngine3D::texture(int handle) const { return find(textures_, handle); }
const FakeEngine3D::Map* FakeEngine3D::map(int handle) const { return find(maps_, handle); }
// Released actors are not counted.
int FakeEngine3D::actorCount() const { return alive(actors_); }
int FakeEngine3D::lightCount() const { return alive(lights_); }
int FakeEngine3D::spriteCount() const { return alive(sprites_); }

std::optional<FakeEngine3D::FlashState> FakeEngine3D::flash() const { return flash_; }

// A linear fade from 1 at the flash's start to 0 at its end, measured on the scene clock as of the
// last turn. Example: a 400 ms flash started at 1000 gives 1 - 100/400 = 0.75 at 1100. A flash of
// zero or negative length gives 0.
float FakeEngine3D::flashStrength() const {
    if (!flash_ || flash_->milliseconds <= 0) return 0;
    const double left = 1.0 - (sceneMs_ - flash_->startMs) / flash_->milliseconds;
    return static_cast<float>(std::max(0.0, left));
}

// A dead handle shows frame 0; otherwise the clip is asked for the frame at the current scene
// time.
double FakeEngine3D::actorFrame(int handle) const {
    const Actor* a = actor(handle);
    return a ? a->animation.frameAt(sceneMs_) : 0;
}

// --- device and settings ---

void FakeEngine3D::Initialise(bool, bool, int, int, int) {
    // The device arguments are ignored. Initialising again wipes the scene and schedules another
    // Ready for the next turn.
    resetScene();
    initialised_ = true;
    readyPending_ = true;
    rendering_ = true;
    paused_ = false;
}

// Also drops a Ready not yet fired, so a Terminate before the next turn means Ready never arrives.
// The paused flag is left as it was.
void FakeEngine3D::Terminate() {
    resetScene();
    initialised_ = false;
    readyPending_ = false;
    rendering_ = false;
}

void FakeEngine3D::SetFog(bool on, float density, float c1, float c2, float c3) {
    fog_ = Fog{on, density, clamped(c1, c2, c3)};
}

// Both values are stored as given; ActorIsInView is what uses them.
void FakeEngine3D::SetViewRange(float distance, float fieldOfView) {
    viewRange_ = distance;
    fieldOfView_ = fieldOfView;
}

// The trailing flag is ignored.
void FakeEngine3D::SetBackgroundColour(float r, float g, float b, int) { background_ = clamped(r, g, b); }

// Italic and underline are ignored. The font is copied into each Text when DrawText is called, so
// a later SetFont does not change text already queued.
void FakeEngine3D::SetFont(const std::string& name, float size, bool bold, bool, bool) {
    fontName_ = name;
    fontSize_ = size;
    fontBold_ = bold;
}

// --- scene ---

int FakeEngine3D::LoadMap(const std::string& folder, const std::string& file, bool solid, bool lightMaps) {
    // Only the request is recorded; no geometry is loaded, so LineIsClear sees walls added by the
    // test and nothing else.
    return append(maps_, Map{folder, file, solid, lightMaps});
}

// A texture has no colour key until TextureSetColourKey gives it one.
int FakeEngine3D::LoadTexture(const std::string& file) { return append(textures_, Texture{file, {}}); }

void FakeEngine3D::TextureDelete(int texture) {
    release(textures_, texture);
}

void FakeEngine3D::TextureSetColourKey(int texture, std::int32_t colour) {
    if (Texture* t = find(textures_, texture)) t->colourKey = colour;
}

// The trailing flag is ignored.
int FakeEngine3D::AddLight(int kind, float x, float y, float z, float range, float red, float green, float blue,
                           bool) {
    return append(lights_, Light{kind, {x, y, z}, range, clamped(red, green, blue)});
}

void FakeEngine3D::LightDelete(int light) {
    release(lights_, light);
}

void FakeEngine3D::LightSetPosition(int light, float x, float y, float z) {
    if (Light* l = find(lights_, light)) l->position = {x, y, z};
}

void FakeEngine3D::LightGetPosition(int light, float& x, float& y, float& z) {
    positionOf(find(lights_, light), x, y, z);
}

void FakeEngine3D::LightSetRange(int light, float range) {
    if (Light* l = find(lights_, light)) l->range = range;
}

void FakeEngine3D::LightSetColour(int light, float red, float green, float blue) {
    if (Light* l = find(lights_, light)) l->colour = clamped(red, green, blue);
}

// a and b become the sprite's width and height, and flag becomes its alpha.
int FakeEngine3D::AddSprite(int texture, float x, float y, float z, float a, float b, bool flag) {
    return append(sprites_, Sprite{texture, {x, y, z}, a, b, flag});
}

void FakeEngine3D::SpriteDelete(int sprite) {
    release(sprites_, sprite);
}

void FakeEngine3D::SpriteSetPosition(int sprite, float x, float y, float z) {
    if (Sprite* s = find(sprites_, sprite)) s->position = {x, y, z};
}

void FakeEngine3D::SpriteGetPosition(int sprite, float& x, float& y, float& z) {
    positionOf(find(sprites_, sprite), x, y, z);
}

void FakeEngine3D::SpriteSetAlpha(int sprite, bool on) {
    if (Sprite* s = find(sprites_, sprite)) s->alpha = on;
}

// The two reserved floats are ignored, and all three flags start off.
int FakeEngine3D::AddFace(const FaceCorners& corners, float, float, const FaceUV& uv, int texture) {
    return append(faces_, Face{corners, uv, texture, false, false, false});
}

void FakeEngine3D::FaceSetFlag1(int face, bool on) {
    if (Face* f = find(faces_, face)) f->flag1 = on;
}

void FakeEngine3D::FaceSetFlag2(int face, bool on) {
    if (Face* f = find(faces_, face)) f->flag2 = on;
}

void FakeEngine3D::FaceSetFlag3(int face, bool on) {
    if (Face* f = find(faces_, face)) f->flag3 = on;
}

// --- actors ---

int FakeEngine3D::AddActor(int kind, const std::string& file, float x, float y, float z, float w) {
    // w becomes the scale. Every other field keeps the Actor defaults: visible, not a ghost,
    // tiling 1 by 1.
    Actor a;
    a.kind = kind;
    a.file = file;
    a.position = {x, y, z};
    a.scale = w;
    return append(actors_, std::move(a));
}

void FakeEngine3D::ActorDelete(int actor) {
    release(actors_, actor);
}

void FakeEngine3D::ActorSetPosition(int actor, float x, float y, float z) {
    if (Actor* a = find(actors_, actor)) a->position = {x, y, z};
}

void FakeEngine3D::ActorGetPosition(int actor, float& x, float& y, float& z) {
    positionOf(find(actors_, actor), x, y, z);
}

void FakeEngine3D::ActorSetRotation(int actor, float rx, float ry, float rz) {
    if (Actor* a = find(actors_, actor)) a->rotation = {rx, ry, rz};
}

void FakeEngine3D::ActorGetRotation(int actor, float& rx, float& ry, float& rz) {
    const Actor* a = find(actors_, actor);
    const Vec3 r = a ? a->rotation : Vec3{};
    rx = r.x, ry = r.y, rz = r.z;
}

// Only the heading (rotation.y) is used, so the actor moves in the x-z plane and its height stays
// the same.
void FakeEngine3D::ActorMoveForward(int actor, float distance) {
    Actor* a = find(actors_, actor);
    if (!a) return;
    const Vec3 d = engine3d::HeadingDirection(a->rotation.y);
    a->position.x += d.x * distance;
    a->position.z += d.z * distance;
}

// Only the heading changes; pitch and roll stay as they were, and the target's height plays no
// part.
void FakeEngine3D::ActorLookAt(int actor, float x, float y, float z) {
    (void)y;
    if (Actor* a = find(actors_, actor))
        a->rotation.y = engine3d::HeadingTowards(x - a->position.x, z - a->position.z);
}

void FakeEngine3D::ActorSetTexture(int actor, int texture) {
    if (Actor* a = find(actors_, actor)) a->texture = texture;
}

// a and b are stored as the U and V tiling.
void FakeEngine3D::ActorSetTextureTiling(int actor, float a, float b) {
    if (Actor* act = find(actors_, actor)) act->tileU = a, act->tileV = b;
}

void FakeEngine3D::ActorSetVisible(int actor, bool on) {
    if (Actor* a = find(actors_, actor)) a->visible = on;
}

void FakeEngine3D::ActorSetGhost(int actor, bool on) {
    if (Actor* a = find(actors_, actor)) a->ghost = on;
}

void FakeEngine3D::ActorSetRenderFlags(int actor, bool fullBright, bool translucent) {
    if (Actor* a = find(actors_, actor)) a->fullBright = fullBright, a->translucent = translucent;
}

void FakeEngine3D::ActorSetMode(int actor, int mode) {
    if (Actor* a = find(actors_, actor)) a->mode = mode;
}

void FakeEngine3D::ActorPrepareAnimation(int actor) {
    if (Actor* a = find(actors_, actor)) a->animation.prepare();
}

// The clip starts at the current scene time, so it does not advance while the scene is paused.
void FakeEngine3D::ActorPlayAnimation(int actor, int first, int last, bool loop) {
    // The double knows no model files, so ranges are not clamped to a frame count.
    if (Actor* a = find(actors_, actor)) a->animation.play(first, last, loop, 0, sceneMs_);
}

bool FakeEngine3D::ActorIsAnimating(int actor) {
    const Actor* a = find(actors_, actor);
    return a && a->animation.animating(sceneMs_);
}

// Tests the segment against each wall in the order the walls were added. Example: from (0,0,0) to
// (10,0,0) against a wall spanning x 4..6 and y, z -1..1 gives t 0.4..0.6 on x, while y and z stay
// inside their slabs, so the line is blocked. With no walls the answer is always true.
bool FakeEngine3D::LineIsClear(float x1, float y1, float z1, float x2, float y2, float z2) {
    const std::array<float, 3> from{x1, y1, z1}, delta{x2 - x1, y2 - y1, z2 - z1};
    for (const Wall& w : walls_) {
        // The slab test: the part of the segment (t in 0..1) inside each axis's slab.
        const std::array<float, 3> lo{w.min.x, w.min.y, w.min.z}, hi{w.max.x, w.max.y, w.max.z};
        // Starting at 0..1 limits the test to the segment itself, so a wall beyond either end does
        // not block.
        float enter = 0, leave = 1;
        for (std::size_t axis = 0; axis < 3 && enter <= leave; ++axis) {
            // On an axis the segment barely moves along, a start outside that slab can never enter
            // it, and setting leave to -1 makes the wall a miss.
            if (std::fabs(delta[axis]) < 1e-6f) {
                if (from[axis] < lo[axis] || from[axis] > hi[axis]) leave = -1;
                continue;
            }
            float t0 = (lo[axis] - from[axis]) / delta[axis], t1 = (hi[axis] - from[axis]) / delta[axis];
            // A segment running toward negative values meets the hi plane first, so the two are
            // ordered before narrowing.
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0), leave = std::min(leave, t1);
        }
        // Any overlap blocks, even just touching a face where enter equals leave.
        if (enter <= leave) return false;
    }
    return true;
}

// Checks run in this order: a dead handle is never in view, a pin beats visibility, a hidden actor
// is out, and only then is the geometry tested. Only x and z are used, so camera pitch and actor
// height play no part.
bool FakeEngine3D::ActorIsInView(int actor) {
    const Actor* a = find(actors_, actor);
    if (!a) return false;
    if (auto pinned = pinnedInView_.find(actor); pinned != pinnedInView_.end()) return pinned->second;
    if (!a->visible) return false;
    // In front of the camera, within the view range and inside a generous horizontal cone.
    const float dx = a->position.x - camera_.position.x, dz = a->position.z - camera_.position.z;
    const float dist = std::sqrt(dx * dx + dz * dz);
    if (dist > viewRange_) return false;
    // An actor standing on the camera counts as in view, which also avoids dividing by a zero
    // distance.
    if (dist < 1e-3f) return true;
    const Vec3 look = engine3d::HeadingDirection(camera_.heading);
    const float cosAngle = (dx * look.x + dz * look.z) / dist;
    // The half-angle is half the field of view widened by 4/3 and capped at 89, then divided by
    // engine3d::kDegrees. A field of view of 60 gives 40 before that division. The cap keeps the
    // cone's cosine positive, so anything behind the camera is always out.
    const float halfAngle = std::min(89.0f, fieldOfView_ * 0.5f * 4.0f / 3.0f) / engine3d::kDegrees;
    // The dot product divided by the distance is the cosine of the angle between the look
    // direction and the actor.
    return cosAngle >= std::cos(halfAngle);
}

// --- camera ---

void FakeEngine3D::CameraSetPosition(float x, float y, float z) {
    // Placing the camera also zeroes fallSpeed_.
    camera_.position = {x, y, z};
    fallSpeed_ = 0;
}

void FakeEngine3D::CameraGetPosition(float& x, float& y, float& z) {
    x = camera_.position.x, y = camera_.position.y, z = camera_.position.z;
}

void FakeEngine3D::CameraSetRotation(float heading, float pitch) {
    camera_.heading = engine3d::NormaliseHeading(heading);
    // Every rotation path goes through here, so the heading is always normalised and the pitch
    // always lies within -89..89.
    camera_.pitch = std::clamp(pitch, -89.0f, 89.0f);
}

void FakeEngine3D::CameraGetRotation(float& heading, float& pitch) {
    heading = camera_.heading;
    pitch = camera_.pitch;
}

void FakeEngine3D::CameraLookAt(float x, float y, float z) {
    const float dx = x - camera_.position.x, dy = y - camera_.position.y, dz = z - camera_.position.z;
    // A target at the camera's own position has no direction, so the rotation stays as it is.
    if (dx == 0 && dy == 0 && dz == 0) return;
    camera_.heading = engine3d::HeadingTowards(dx, dz);
    camera_.pitch = engine3d::PitchTowards(dx, dy, dz);
}

void FakeEngine3D::CameraMove(float speed) {
    // The double has no floors: the camera moves on its plane, or is stopped by a wall
    // that the test put up with setCameraBlocked.
    if (cameraBlocked_) {
        // A blocked move with zero speed raises nothing; any other speed raises CameraCollision
        // with 0.
        if (speed != 0 && events_) events_->CameraCollision(0);
        return;
    }
    const Vec3 d = engine3d::HeadingDirection(camera_.heading);
    camera_.position.x += d.x * speed;
    camera_.position.z += d.z * speed;
}

// The turn amounts are scaled by kTurnDegreesPerUnit and pass through CameraSetRotation, so the
// same normalising and clamping apply.
void FakeEngine3D::CameraTurn(float amount, float pitchAmount) {
    CameraSetRotation(camera_.heading + amount * engine3d::kTurnDegreesPerUnit,
                      camera_.pitch + pitchAmount * engine3d::kTurnDegreesPerUnit);
}

// The keyboard flag is only reported through KeyboardEnabled; the mouse flag gates pressMouse and
// releaseMouse.
void FakeEngine3D::EnableInput(bool keyboard, bool mouse) {
    keyboard_ = keyboard;
    mouse_ = mouse;
}

// --- effects ---

void FakeEngine3D::Flash(int milliseconds, float red, float green, float blue) {
    // Replaces any flash still running, timed from the current scene time.
    flash_ = FlashState{milliseconds, clamped(red, green, blue), sceneMs_};
}

void FakeEngine3D::FlashEdge(int milliseconds, bool right, float red, float green, float blue) {
    // Like Flash, a new edge flash replaces the one running, whichever side either is on.
    edgeFlash_ = EdgeFlash{FlashState{milliseconds, clamped(red, green, blue), sceneMs_}, right};
}

void FakeEngine3D::AddSparks(float x, float y, float z, int count, float spread, float red, float green, float blue,
                             float life) {
    // Bursts with no sparks or no life are never recorded.
    if (count <= 0 || life <= 0) return;
    sparks_.push_back(SparkBurst{{x, y, z}, count, spread, clamped(red, green, blue), life, sceneMs_});
}

void FakeEngine3D::DrawText(const std::string& text, float x, float y) {
    // Colour, font, size and boldness are copied at the call. The text only reaches drawnText() if
    // this is called during the DrawOverlay of runTurn.
    pendingText_.push_back(Text{text, x, y, textColour_, fontName_, fontSize_, fontBold_});
}

}  // namespace tv
