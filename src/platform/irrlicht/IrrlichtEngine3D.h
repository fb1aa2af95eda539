#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

// <irrlicht.h> cannot be compiled as C++20 (its XML reader declares constructors as
// template-ids), so this header names only the Irrlicht parts that can; the view's own
// sources are built as C++17 with the whole of Irrlicht.
#include <EMaterialTypes.h>
#include <IEventReceiver.h>
#include <IrrlichtDevice.h>
#include <aabbox3d.h>
#include <rect.h>
#include <vector3d.h>

#include "platform/Engine3D.h"
#include "platform/Engine3DConventions.h"
#include "platform/irrlicht/FaceMesh.h"

namespace irr::scene {
class IAnimatedMesh;
class IAnimatedMeshSceneNode;
class IMesh;
class IBillboardSceneNode;
class ICameraSceneNode;
class ILightSceneNode;
class IMeshSceneNode;
class IMetaTriangleSelector;
class ISceneManager;
class ISceneNode;
class ITriangleSelector;
}  // namespace irr::scene

namespace irr::video {
class ITexture;
}  // namespace irr::video

namespace tv {

class SparkNode;

// A 3D view of the canvas on Irrlicht: its own scene manager, drawn into its rectangle of
// the 640x480 canvas. The app's frame loop calls, every loop turn, update(now) and then,
// between beginScene and endScene, draw(); input reaches it through handleEvent. The
// device must outlive the view. Events may be raised from inside update, draw and
// CameraMove; their handlers may call any operation, Initialise and Terminate included.
class IrrlichtEngine3D : public Engine3D {
public:
    // One DrawText of the overlay, placed in canvas pixels, for whoever draws the game's
    // TrueType text (the screen toolkit). Without a drawer the view uses Irrlicht's
    // built-in bitmap font.
    struct OverlayText {
        std::string text;  // UTF-8
        std::string font;  // face as the game names it ("Verdana")
        float points = 8;
        bool bold = false, italic = false, underline = false;
        int x = 0, y = 0;  // top left of the text on the canvas
        float red = 0, green = 0, blue = 0;
        irr::core::recti clip;  // the view: nothing is drawn outside it
    };
    using TextDrawer = std::function<void(const OverlayText&)>;

    IrrlichtEngine3D(irr::IrrlichtDevice* device, irr::core::recti viewRect, Engine3DEvents* events);
    ~IrrlichtEngine3D() override;
    IrrlichtEngine3D(const IrrlichtEngine3D&) = delete;
    IrrlichtEngine3D& operator=(const IrrlichtEngine3D&) = delete;

    // Ready on the first turn after Initialise, animation and effects, then Frame.
    void update(std::uint32_t nowMs);
    // Background, scene in the view's rectangle, flash, then DrawOverlay and its text.
    // A paused view keeps its last picture and shows it again until the scene changes.
    void draw();
    // DrawOverlay and its text alone.
    void drawOverlay();
    // While the view is paused or draws nothing, its picture stands still: the revision
    // then changes with every call that changes the scene. nullopt while the scene runs.
    std::optional<std::uint64_t> stillRevision() const;
    // Mouse buttons pressed inside the view (canvas pixels). Returns true when the event
    // was a click of this view.
    bool handleEvent(const irr::SEvent& event);
    // For the app: the window came back (from minimised, or a display switch).
    void raiseRestored();

    void setTextDrawer(TextDrawer drawer);
    irr::core::recti viewRect() const { return viewRect_; }
    // The view's own scene (null before Initialise), for tests and tools.
    irr::scene::ISceneManager* sceneManager() const { return smgr_; }
    irr::scene::ISceneNode* actorNode(int actor) const;
    irr::scene::ISceneNode* spriteNode(int sprite) const;
    irr::scene::ISceneNode* skyNode() const { return sky_; }
    irr::scene::ICameraSceneNode* cameraNode() const { return camera_; }
    int sparkCount() const;

    // --- Engine3D ---
    void setEvents(Engine3DEvents* events) override { events_ = events; }
    void SetWindowed(bool on) override;
    void Initialise(bool hardware, bool fullScreen, int width, int height, int bitDepth) override;
    void StopRendering() override;
    void Terminate() override;
    void SetPaused(bool on) override;
    void SetMultitexturing(bool on) override;
    void ApplyBackculling1(bool on) override;
    void ApplyBackculling2(bool on) override;
    void ApplyHiddenOption1(bool on) override;
    void ApplyHiddenOption2(bool on) override;
    void SetShading(int mode) override;
    void SetFilterA(int level) override;
    void SetFilterB(int level) override;
    void SetSceneMode(std::int32_t value) override;
    void SetFog(bool on, float density, float c1, float c2, float c3) override;
    void SetViewRange(float distance, float fieldOfView) override;
    void SetBackgroundColour(float r, float g, float b, int flag) override;
    void SetBackgroundPicture(const std::string& file) override;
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
    bool KeyboardEnabled() const override { return keyboardEnabled_; }
    bool LineIsClear(float x1, float y1, float z1, float x2, float y2, float z2) override;

private:
    struct TextureSlot {
        irr::video::ITexture* texture = nullptr;
        bool keyed = false;
        bool alive = true;
    };
    struct ActorSlot {
        int kind = 0;
        irr::scene::ISceneNode* node = nullptr;
        irr::scene::IAnimatedMeshSceneNode* animated = nullptr;  // kind 2 models
        irr::scene::ITriangleSelector* selector = nullptr;       // what the camera bumps into
        int frameCount = 0;
        engine3d::AnimationClip clip;
        irr::core::vector3df rotation;  // as set: no wrapping, so moves add up exactly
        irr::core::aabbox3df restBox;   // model space, frame 0
        int texture = 0;
        float tileU = 1, tileV = 1;
        bool visible = true, ghost = false, fullBright = false, translucent = false;
        int mode = 0;
        float fallSpeed = 0;
        int framesPerStep = 1;  // Irrlicht counts 4 frames per MD2 frame
        std::tuple<int, int, bool, bool> shownRange{-1, -1, false, false};
    };
    struct LightSlot {
        irr::scene::ILightSceneNode* node = nullptr;
    };
    struct SpriteSlot {
        irr::scene::IBillboardSceneNode* node = nullptr;
        int texture = 0;
        bool alpha = false;
    };
    struct MapSlot {
        irr::scene::IMeshSceneNode* node = nullptr;
        irr::scene::ITriangleSelector* selector = nullptr;
        bool solid = true, lightMaps = true;
        std::vector<irr::video::E_MATERIAL_TYPE> ownTypes;  // as the map loader set them
    };
    struct Settings {
        bool multitexturing = true, cullFaces = true, cullActors = true, smoothEdges = false, mipMaps = true;
        bool gouraud = true;
        int filterA = 1, filterB = 1;
        bool lit = true;
        bool fog = false;
    };
    struct TextItem {
        std::string text;
        float x, y;
        std::int32_t colour;
        std::string font;
        float points;
        bool bold, italic, underline;
    };
    struct FlashState {
        double startMs = 0, milliseconds = 0;
        engine3d::Rgb colour;
    };

    void resetScene();
    void problem(const std::string& message);
    // Every call that changes what the view shows marks a new revision of its picture.
    void touch();
    // Background, background picture and the scene, into the view's rectangle.
    void drawScene();
    // The scene as drawn last, when it can be shown again; read back from the canvas.
    void drawStill();
    void drawEdgeFlash();
    bool keepPicture();
    void dropKeptPicture();
    // A picture through its header check; null (and a Problem naming `what`) when it fails.
    irr::video::ITexture* loadPicture(const std::string& file, const char* what);
    // The mesh and node of a new actor; leaves a.node null when the model cannot be loaded.
    void placeModel(ActorSlot& a, const std::string& file);
    irr::scene::IMesh* stillMesh(const std::string& file, irr::scene::IAnimatedMesh& model);
    std::string resolve(const std::string& file) const;

    TextureSlot* textureSlot(int handle);
    ActorSlot* actorSlot(int handle);
    LightSlot* lightSlot(int handle);
    SpriteSlot* spriteSlot(int handle);
    MapSlot* mapSlot(int handle);

    // Materials follow the settings; refreshed lazily before drawing or colliding.
    void applyCommon(irr::video::SMaterial& m, int filter, bool cull) const;
    void applyActorMaterials(ActorSlot& actor);
    void applySpriteMaterial(SpriteSlot& sprite);
    void applyFaceMaterials();
    void applyMapMaterials(MapSlot& map);
    void refreshMaterials();
    void rebuildFacesIfChanged();

    // Collision
    void rebuildSelectorsIfChanged();
    irr::core::vector3df collide(irr::scene::ITriangleSelector* world, const irr::core::vector3df& centre,
                                 const irr::core::vector3df& radius, const irr::core::vector3df& move,
                                 bool& hitWall, bool& hitAnything);
    irr::core::vector3df actorRadius(const ActorSlot& actor) const;
    irr::core::vector3df actorCentreOffset(const ActorSlot& actor) const;

    void placeCamera();
    void fillBackground();
    void updateAnimation(ActorSlot& actor);
    void drawBuiltInText(const OverlayText& t);

    irr::IrrlichtDevice* device_;
    irr::video::IVideoDriver* driver_;
    irr::core::recti viewRect_;
    Engine3DEvents* events_;
    TextDrawer textDrawer_;

    irr::scene::ISceneManager* smgr_ = nullptr;
    irr::scene::ICameraSceneNode* camera_ = nullptr;
    SparkNode* sparks_ = nullptr;
    irr::scene::IMeshSceneNode* facesNode_ = nullptr;
    std::vector<FaceMesh::Group> faceGroups_;
    FaceMesh faces_;
    bool facesChanged_ = false;
    bool materialsChanged_ = false;
    bool selectorsChanged_ = true;
    irr::scene::ITriangleSelector* faceSelector_ = nullptr;
    irr::scene::IMetaTriangleSelector* worldSelector_ = nullptr;   // what actors walk against
    irr::scene::IMetaTriangleSelector* cameraSelector_ = nullptr;  // the world and solid actors

    std::vector<TextureSlot> textures_;
    std::vector<std::optional<ActorSlot>> actors_;
    // One copy of each still model's first frame, kept in buffers on the renderer's side and
    // shared by every still actor of that model (a forest's trees are one model many times).
    std::map<std::string, irr::scene::IMesh*> stillMeshes_;
    std::vector<std::optional<LightSlot>> lights_;
    std::vector<std::optional<SpriteSlot>> sprites_;
    std::vector<std::optional<MapSlot>> maps_;

    std::uint64_t revision_ = 0;
    irr::video::ITexture* keptPicture_ = nullptr;
    std::uint64_t keptRevision_ = 0;

    bool initialised_ = false;
    bool readyPending_ = false;
    bool rendering_ = false;
    bool paused_ = false;
    bool wasMinimised_ = false;
    std::optional<std::uint32_t> lastNowMs_;
    double sceneMs_ = 0;

    Settings settings_;
    engine3d::Vec3 cameraPos_;
    float heading_ = 0, pitch_ = 0;
    float fallSpeed_ = 0;
    float viewRange_ = engine3d::kDefaultViewRange;
    float fieldOfView_ = engine3d::kDefaultFieldOfView;
    bool fogOn_ = false;
    float fogDensity_ = 0;
    engine3d::Rgb fogColour_;
    engine3d::Rgb background_;
    irr::video::ITexture* backgroundPicture_ = nullptr;
    irr::scene::ISceneNode* sky_ = nullptr;  // the background picture's dome
    std::optional<FlashState> flash_;
    std::optional<FlashState> edgeFlash_;
    bool edgeFlashRight_ = false;

    bool keyboardEnabled_ = true, mouseEnabled_ = true;
    bool buttonHeld_[3] = {false, false, false};

    std::string fontName_ = "Verdana";
    float fontSize_ = 8;
    bool fontBold_ = false, fontItalic_ = false, fontUnderline_ = false;
    std::int32_t textColour_ = 0;
    std::vector<TextItem> text_;
};

}  // namespace tv
