#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace tv {

// What a 3D view tells the screen that owns it. Every event has an empty default so a
// listener overrides only what it serves.
class Engine3DEvents {
public:
    virtual ~Engine3DEvents() = default;
    // Raised once, on the loop turn after Initialise: the scene may be built now.
    virtual void Ready() {}
    // Raised every frame while the view is neither paused nor stopped.
    virtual void Frame() {}
    // Raised every drawn frame after the scene: DrawText calls made here show this frame.
    virtual void DrawOverlay() {}
    // Raised inside CameraMove when the player's move runs into a wall, a map or a solid actor.
    virtual void CameraCollision(int /*unused*/) {}
    // button 1 is the left mouse button, 2 the right one.
    virtual void MouseDown(int /*button*/) {}
    virtual void MouseUp(int /*button*/) {}
    // The window came back after being minimised or switching display mode.
    virtual void Restored() {}
    // A file the scene asked for could not be loaded; the scene goes on without it.
    virtual void Problem(const std::string& /*message*/) {}
};

// Twelve corner coordinates of a face (x, y, z of corners 1 to 4) and the u, v of its
// corners 1 to 3 (corner 4 completes the parallelogram).
using FaceCorners = std::array<float, 12>;
using FaceUV = std::array<float, 6>;

// One 3D view of the canvas: a scene, a camera that is the player, effects and input.
// Handles of each kind (textures, actors, lights, sprites, faces, maps) are numbered from
// 1 in creation order within one initialised view; a deleted handle is never reused and
// calls naming a handle that is not alive do nothing (getters answer zeros, queries False).
// Units: distances in scene units, angles in degrees, colours 0..1 per part (values above
// 1 count as 1), Windows colour values (0x00BBGGRR) where a single colour number is asked.
class Engine3D {
public:
    virtual ~Engine3D() = default;

    virtual void setEvents(Engine3DEvents* events) = 0;

    // Device
    virtual void SetWindowed(bool on) = 0;
    // Starts a fresh, empty scene (handles restart at 1); Ready follows on the next loop turn.
    virtual void Initialise(bool hardware, bool fullScreen, int width, int height, int bitDepth) = 0;
    // Stops drawing and Frame events; the scene stays.
    virtual void StopRendering() = 0;
    // Throws the scene away; nothing more is drawn or raised until the next Initialise.
    virtual void Terminate() = 0;
    // While on: no Frame events, animations, flashes and sparks stand still; drawing goes on.
    virtual void SetPaused(bool on) = 0;

    // Settings
    virtual void SetMultitexturing(bool on) = 0;       // maps draw their light maps
    virtual void ApplyBackculling1(bool on) = 0;       // faces and maps hide their back sides
    virtual void ApplyBackculling2(bool on) = 0;       // actors hide their back sides
    virtual void ApplyHiddenOption1(bool on) = 0;      // smoothed polygon edges where available
    virtual void ApplyHiddenOption2(bool on) = 0;      // mip-mapped textures
    virtual void SetShading(int mode) = 0;             // 1 smooth, 0 flat
    virtual void SetFilterA(int level) = 0;            // texture filter of faces, maps: 0 nearest .. 3 best
    virtual void SetFilterB(int level) = 0;            // texture filter of actors and sprites
    virtual void SetSceneMode(std::int32_t value) = 0; // 0 everything full bright, else lit by the lights
    virtual void SetFog(bool on, float density, float c1, float c2, float c3) = 0;  // c1..c3 red, green, blue
    virtual void SetViewRange(float distance, float fieldOfView) = 0;
    virtual void SetBackgroundColour(float r, float g, float b, int flag) = 0;
    virtual void SetBackgroundPicture(const std::string& file) = 0;  // "" removes it
    virtual void SetFont(const std::string& name, float size, bool bold, bool italic, bool underline) = 0;

    // Scene
    virtual int LoadMap(const std::string& folder, const std::string& file, bool solid, bool lightMaps) = 0;
    virtual int LoadTexture(const std::string& file) = 0;
    virtual void TextureDelete(int texture) = 0;
    virtual void TextureSetColourKey(int texture, std::int32_t colour) = 0;

    virtual int AddLight(int kind, float x, float y, float z, float range, float red, float green,
                         float blue, bool flag) = 0;
    virtual void LightDelete(int light) = 0;
    virtual void LightSetPosition(int light, float x, float y, float z) = 0;
    virtual void LightGetPosition(int light, float& x, float& y, float& z) = 0;
    virtual void LightSetRange(int light, float range) = 0;
    virtual void LightSetColour(int light, float red, float green, float blue) = 0;

    // A billboard of width a and height b centred on x, y, z; flag starts it see-through.
    virtual int AddSprite(int texture, float x, float y, float z, float a, float b, bool flag) = 0;
    virtual void SpriteDelete(int sprite) = 0;
    virtual void SpriteSetPosition(int sprite, float x, float y, float z) = 0;
    virtual void SpriteGetPosition(int sprite, float& x, float& y, float& z) = 0;
    virtual void SpriteSetAlpha(int sprite, bool on) = 0;

    virtual int AddFace(const FaceCorners& corners, float reserved1, float reserved2, const FaceUV& uv,
                        int texture) = 0;
    virtual void FaceSetFlag1(int face, bool on) = 0;  // drawn and solid on both sides
    virtual void FaceSetFlag2(int face, bool on) = 0;  // not solid: everything passes through
    virtual void FaceSetFlag3(int face, bool on) = 0;  // full bright: ignores the lights

    // The u, v of a face corner (1 to 4) for a texture repeated tileU times across and tileV
    // times down: corner 1 (0, 0), 2 (tileU, 0), 3 (tileU, tileV), 4 (0, tileV).
    void FaceTexCoord(int corner, float tileU, float tileV, float& u, float& v) const {
        u = (corner == 2 || corner == 3) ? tileU : 0.0f;
        v = (corner == 3 || corner == 4) ? tileV : 0.0f;
    }

    // Actors: kind 2 an animated MD2 model, any other kind a static mesh; w scales it.
    int AddActor(int kind, const std::string& file, float x, float y, float z) {
        return AddActor(kind, file, x, y, z, 1.0f);
    }
    virtual int AddActor(int kind, const std::string& file, float x, float y, float z, float w) = 0;
    virtual void ActorDelete(int actor) = 0;
    virtual void ActorSetPosition(int actor, float x, float y, float z) = 0;
    virtual void ActorGetPosition(int actor, float& x, float& y, float& z) = 0;
    virtual void ActorSetRotation(int actor, float rx, float ry, float rz) = 0;
    virtual void ActorGetRotation(int actor, float& rx, float& ry, float& rz) = 0;
    virtual void ActorMoveForward(int actor, float distance) = 0;
    virtual void ActorLookAt(int actor, float x, float y, float z) = 0;
    virtual void ActorSetTexture(int actor, int texture) = 0;
    virtual void ActorSetTextureTiling(int actor, float a, float b) = 0;
    virtual void ActorSetVisible(int actor, bool on) = 0;
    virtual void ActorSetGhost(int actor, bool on) = 0;         // no collision, no picking
    virtual void ActorSetRenderFlags(int actor, bool fullBright, bool translucent) = 0;
    virtual void ActorSetMode(int actor, int mode) = 0;         // 1 walks on the ground, 0 moves freely
    virtual void ActorPrepareAnimation(int actor) = 0;          // rest on frame 0, not animating
    virtual void ActorPlayAnimation(int actor, int first, int last, bool loop) = 0;
    virtual bool ActorIsAnimating(int actor) = 0;
    virtual bool ActorIsInView(int actor) = 0;

    // Camera (the player's eye)
    virtual void CameraSetPosition(float x, float y, float z) = 0;
    virtual void CameraGetPosition(float& x, float& y, float& z) = 0;
    virtual void CameraSetRotation(float heading, float pitch) = 0;
    virtual void CameraGetRotation(float& heading, float& pitch) = 0;
    virtual void CameraLookAt(float x, float y, float z) = 0;
    // One step of the player: forward by speed (negative backward) along the heading, then
    // gravity, stopped and slid by walls; raises CameraCollision when a wall stops it.
    virtual void CameraMove(float speed) = 0;
    // Turns by amount x 10 degrees of heading and pitchAmount x 10 degrees of pitch.
    virtual void CameraTurn(float amount, float pitchAmount) = 0;
    // keyboard False: the level takes no keys (KeyboardEnabled); mouse False: no MouseDown/MouseUp.
    virtual void EnableInput(bool keyboard, bool mouse) = 0;

    // Effects
    virtual void Flash(int milliseconds, float red, float green, float blue) = 0;
    // A flash along the view's left or right edge, fading inwards and over its milliseconds:
    // where a blow from outside the view came from.
    virtual void FlashEdge(int milliseconds, bool right, float red, float green, float blue) = 0;
    // life in tenths of a second; spread sets how fast the sparks fly apart.
    virtual void AddSparks(float x, float y, float z, int count, float spread, float red, float green,
                           float blue, float life) = 0;
    virtual void SetTextColour(std::int32_t colour) = 0;
    // Text at x, y of the view (top left 0, 0), drawn with the frame's overlay.
    virtual void DrawText(const std::string& text, float x, float y) = 0;

    // Queries
    float Distance(float x1, float y1, float z1, float x2, float y2, float z2) const {
        const float dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    // Whether the level may take keys (EnableInput); which keys are held is the toolkit's.
    virtual bool KeyboardEnabled() const = 0;
    // True when nothing of the world that actors walk against (the level's faces, solid
    // maps, props) lies on the straight line between the two points; actors never block it.
    virtual bool LineIsClear(float x1, float y1, float z1, float x2, float y2, float z2) = 0;
};

}  // namespace tv
