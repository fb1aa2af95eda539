/*
 * Declares the double's readable model (plain structs for each kind of scene object, camera, fog,
 * flashes, sparks and text), the methods a test uses to drive it, the accessors it asserts with
 * and the Engine3D overrides. Many rendering overrides are empty or only store a value. All state
 * sits in private fields that the overrides write and runTurn advances.
 */
#pragma once
#include <bitset>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine3D.h"
#include "platform/Engine3DConventions.h"

namespace tv {

// The test double of Engine3D: a small model of what the player would see, so logic tests
// assert on the scene (where an actor stands, which range it plays, what text is drawn)
// instead of on calls. Time is driven by the test through runTurn().
class FakeEngine3D : public Engine3D {
public:
    // The defaults are what AddActor leaves unset: scale 1, tiling 1 by 1, visible, mode 0.
    struct Actor {
        int kind = 0;
        std::string file;
        engine3d::Vec3 position, rotation;
        float scale = 1;
        int texture = 0;
        float tileU = 1, tileV = 1;
        bool visible = true;
        bool ghost = false;
        bool fullBright = false, translucent = false;
        int mode = 0;
        // Read against the scene clock, so it freezes while paused.
        engine3d::AnimationClip animation;
    };
    // Lights made by AddLight take their kind from the call; 1 is only the default of a bare
    // Light.
    struct Light {
        int kind = 1;
        engine3d::Vec3 position;
        float range = 0;
        engine3d::Rgb colour;
    };
    // width and height come from AddSprite's a and b.
    struct Sprite {
        int texture = 0;
        engine3d::Vec3 position;
        float width = 0, height = 0;
        bool alpha = false;
    };
    struct Face {
        FaceCorners corners{};
        FaceUV uv{};
        int texture = 0;
        bool flag1 = false, flag2 = false, flag3 = false;
    };
    // Empty until TextureSetColourKey is called for this handle.
    struct Texture {
        std::string file;
        std::optional<std::int32_t> colourKey;
    };
    struct Map {
        std::string folder, file;
        bool solid = true, lightMaps = true;
    };
    // Through the setters the heading is normalised and the pitch kept within -89..89. CameraMove
    // never changes the height.
    struct Camera {
        engine3d::Vec3 position;
        float heading = 0, pitch = 0;
    };
    struct Fog {
        bool on = false;
        float density = 0;
        engine3d::Rgb colour;
    };
    // startMs is on the scene clock; the flash expires on the first turn where at least
    // milliseconds of scene time have passed.
    struct FlashState {
        int milliseconds = 0;
        engine3d::Rgb colour;
        double startMs = 0;
    };
    // life counts tenths of a second of scene time.
    struct SparkBurst {
        engine3d::Vec3 position;
        int count = 0;
        float spread = 0;
        engine3d::Rgb colour;
        float life = 0;
        double startMs = 0;
    };
    // Font and colour as they were when DrawText was called.
    struct Text {
        std::string text;
        float x = 0, y = 0;
        std::int32_t colour = 0;
        std::string font;
        float size = 0;
        bool bold = false;
    };

    // events may be null; every raise checks for it, and setEvents can attach a sink later.
    explicit FakeEngine3D(Engine3DEvents* events = nullptr) : events_(events) {}

    // --- driving the double from a test ---
    // One loop turn at nowMs: Ready when due, scene time moves on unless paused, Frame
    // unless paused or stopped, then the overlay (drawnText() holds what it drew).
    void runTurn(std::uint32_t nowMs);
    void pressMouse(int button);    // raises MouseDown when the mouse is enabled
    void releaseMouse(int button);  // raises MouseUp when the mouse is enabled
    void restore();                 // raises Restored
    // While set, CameraMove leaves the camera where it is and raises CameraCollision.
    void setCameraBlocked(bool blocked) { cameraBlocked_ = blocked; }
    // Pins ActorIsInView's answer for an actor (default: computed from the camera's view).
    void setActorInView(int actor, std::optional<bool> inView);
    // A solid box between min and max that LineIsClear sees (the double has no level).
    void addWall(engine3d::Vec3 min, engine3d::Vec3 max) { walls_.push_back({min, max}); }

    // --- what the player would see ---
    bool initialised() const { return initialised_; }
    bool paused() const { return paused_; }
    bool rendering() const { return rendering_; }
    // Counts Ready raises, including those with no events sink attached.
    int readyCount() const { return readyCount_; }
    // Grows only on turns that are rendering and not paused.
    int frameCount() const { return frameCount_; }
    // These accessors return null for a released or never-issued handle. Each pointer points into
    // a vector, so adding more objects of that kind can invalidate it.
    const Actor* actor(int handle) const;
    const Light* light(int handle) const;
    const Sprite* sprite(int handle) const;
    const Face* face(int handle) const;
    const Texture* texture(int handle) const;
    const Map* map(int handle) const;
    int actorCount() const;  // actors alive
    int lightCount() const;
    int spriteCount() const;
    const Camera& camera() const { return camera_; }
    const Fog& fog() const { return fog_; }
    float viewRange() const { return viewRange_; }
    float fieldOfView() const { return fieldOfView_; }
    engine3d::Rgb backgroundColour() const { return background_; }
    const std::string& backgroundPicture() const { return backgroundPicture_; }
    std::int32_t sceneMode() const { return sceneMode_; }
    bool mouseEnabled() const { return mouse_; }
    // The flash still showing at the last turn, with its remaining strength 0..1.
    std::optional<FlashState> flash() const;
    // right tells which edge of the screen the flash is on.
    struct EdgeFlash {
        FlashState flash;
        bool right = false;
    };
    std::optional<EdgeFlash> edgeFlash() const { return edgeFlash_; }
    // Computed from the scene time of the last turn, not from wall time.
    float flashStrength() const;
    const std::vector<SparkBurst>& sparks() const { return sparks_; }  // bursts still alive
    // Only the text drawn by the last turn's DrawOverlay.
    const std::vector<Text>& drawnText() const { return drawnText_; }
    std::int32_t textColour() const { return textColour_; }
    // Which MD2 frame an actor shows now.
    double actorFrame(int actor) const;

    // --- Engine3D ---
    void setEvents(Engine3DEvents* events) override { events_ = events; }
    // Accepted and discarded; no accessor reports the window mode.
    void SetWindowed(bool) override {}
    void Initialise(bool hardware, bool fullScreen, int width, int height, int bitDepth) override;
    // Nothing but Initialise turns rendering back on.
    void StopRendering() override { rendering_ = false; }
    void Terminate() override;
    // Freezes the scene clock and suppresses Frame; the overlay is still drawn.
    void SetPaused(bool on) override { paused_ = on; }
    // Like the other rendering options down to SetFilterB, this is accepted and dropped, with
    // nothing for a test to read.
    void SetMultitexturing(bool) override {}
    void ApplyBackculling1(bool) override {}
    void ApplyBackculling2(bool) override {}
    void ApplyHiddenOption1(bool) override {}
    void ApplyHiddenOption2(bool) override {}
    void SetShading(int) override {}
    void SetFilterA(int) override {}
    void SetFilterB(int) override {}
    void SetSceneMode(std::int32_t value) override { sceneMode_ = value; }
    void SetFog(bool on, float density, float c1, float c2, float c3) override;
    void SetViewRange(float distance, float fieldOfView) override;
    void SetBackgroundColour(float r, float g, float b, int flag) override;
    void SetBackgroundPicture(const std::string& file) override { backgroundPicture_ = file; }
    void SetFont(const std::string& name, float size, bool bold, bool italic, bool underline) override;
    int LoadMap(const std::string& folder, const std::string& file, bool solid, bool lightMaps) override;
    int LoadTexture(const std::string& file) override;
    void TextureDelete(int texture) override;
    void TextureSetColourKey(int texture, std::int32_t colour) override;
    int AddLight(int kind, float x, float y, float z, float range, float red, float green, float blue,
                 bool flag) override;
    void LightDelete(int light) override;
    void LightSetPosition(int light, float x, float y, float z) override;
    void LightGetPosition(int light, float& x, float& y, float& z) override;
    void LightSetRange(int light, float range) override;
    void LightSetColour(int light, float red, float green, float blue) override;
    int AddSprite(int texture, float x, float y, float z, float a, float b, bool flag) override;
    void SpriteDelete(int sprite) override;
    void SpriteSetPosition(int sprite, float x, float y, float z) override;
    void SpriteGetPosition(int sprite, float& x, float& y, float& z) override;
    void SpriteSetAlpha(int sprite, bool on) override;
    int AddFace(const FaceCorners& corners, float reserved1, float reserved2, const FaceUV& uv,
                int texture) override;
    void FaceSetFlag1(int face, bool on) override;
    void FaceSetFlag2(int face, bool on) override;
    void FaceSetFlag3(int face, bool on) override;
    using Engine3D::AddActor;
    // The using declaration above keeps the base class's other AddActor overloads visible despite
    // this override.
    int AddActor(int kind, const std::string& file, float x, float y, float z, float w) override;
    void ActorDelete(int actor) override;
    void ActorSetPosition(int actor, float x, float y, float z) override;
    void ActorGetPosition(int actor, float& x, float& y, float& z) override;
    void ActorSetRotation(int actor, float rx, float ry, float rz) override;
    void ActorGetRotation(int actor, float& rx, float& ry, float& rz) override;
    void ActorMoveForward(int actor, float distance) override;
    void ActorLookAt(int actor, float x, float y, float z) override;
    void ActorSetTexture(int actor, int texture) override;
    void ActorSetTextureTiling(int actor, float a, float b) override;
    void ActorSetVisible(int actor, bool on) override;
    void ActorSetGhost(int actor, bool on) override;
    void ActorSetRenderFlags(int actor, bool fullBright, bool translucent) override;
    void ActorSetMode(int actor, int mode) override;
    void ActorPrepareAnimation(int actor) override;
    void ActorPlayAnimation(int actor, int first, int last, bool loop) override;
    bool ActorIsAnimating(int actor) override;
    bool ActorIsInView(int actor) override;
    bool LineIsClear(float x1, float y1, float z1, float x2, float y2, float z2) override;
    void CameraSetPosition(float x, float y, float z) override;
    void CameraGetPosition(float& x, float& y, float& z) override;
    void CameraSetRotation(float heading, float pitch) override;
    void CameraGetRotation(float& heading, float& pitch) override;
    void CameraLookAt(float x, float y, float z) override;
    void CameraMove(float speed) override;
    void CameraTurn(float amount, float pitchAmount) override;
    void EnableInput(bool keyboard, bool mouse) override;
    void Flash(int milliseconds, float red, float green, float blue) override;
    void FlashEdge(int milliseconds, bool right, float red, float green, float blue) override;
    void AddSparks(float x, float y, float z, int count, float spread, float red, float green, float blue,
                   float life) override;
    void SetTextColour(std::int32_t colour) override { textColour_ = colour; }
    void DrawText(const std::string& text, float x, float y) override;
    // Reflects the last EnableInput, or true after a reset.
    bool KeyboardEnabled() const override { return keyboard_; }

private:
    // Static, shared by every object kind, because a handle means the same index plus one in each
    // vector.
    template <class T>
    static T* find(std::vector<std::optional<T>>& items, int handle);
    template <class T>
    static const T* find(const std::vector<std::optional<T>>& items, int handle);
    void resetScene();

    // Not owned; may be null.
    Engine3DEvents* events_;
    bool initialised_ = false;
    // Set by Initialise and cleared by the turn that raises Ready, or by Terminate.
    bool readyPending_ = false;
    bool rendering_ = false;
    bool paused_ = false;
    int readyCount_ = 0;
    int frameCount_ = 0;
    double sceneMs_ = 0;  // stands still while paused
    // Empty until the first turn, which is why that turn's step is 0.
    std::optional<std::uint32_t> lastTurnMs_;
    // Released slots stay in place as empty optionals, so a slot's index always matches its
    // handle.
    std::vector<std::optional<Actor>> actors_;
    std::vector<std::optional<Light>> lights_;
    std::vector<std::optional<Sprite>> sprites_;
    std::vector<std::optional<Face>> faces_;
    std::vector<std::optional<Texture>> textures_;
    std::vector<std::optional<Map>> maps_;
    // Actor handle to a forced in-view answer.
    std::map<int, bool> pinnedInView_;
    Camera camera_;
    float fallSpeed_ = 0;
    Fog fog_;
    float viewRange_ = engine3d::kDefaultViewRange;
    float fieldOfView_ = engine3d::kDefaultFieldOfView;
    engine3d::Rgb background_;
    std::string backgroundPicture_;
    std::int32_t sceneMode_ = 1;
    // Font and text colour are not reset by resetScene, so they carry over a re-Initialise.
    std::string fontName_ = "Verdana";
    float fontSize_ = 8;
    bool fontBold_ = false;
    std::int32_t textColour_ = 0;
    std::optional<FlashState> flash_;
    std::optional<EdgeFlash> edgeFlash_;
    std::vector<SparkBurst> sparks_;
    // DrawText fills pendingText_ during the overlay; runTurn then swaps it into drawnText_.
    std::vector<Text> pendingText_;
    std::vector<Text> drawnText_;
    bool keyboard_ = true, mouse_ = true;
    // Neither this flag nor walls_ is touched by resetScene, so the blocked camera and the walls
    // persist across Initialise and Terminate.
    bool cameraBlocked_ = false;
    // An axis-aligned box that only LineIsClear consults.
    struct Wall {
        engine3d::Vec3 min, max;
    };
    std::vector<Wall> walls_;
};

}  // namespace tv
