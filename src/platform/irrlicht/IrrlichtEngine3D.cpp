/*
 * Runs one 3D view of the canvas on Irrlicht, with its own scene manager. Initialise builds the
 * scene manager, camera and spark node, and resetScene tears them down, as do Terminate and the
 * destructor. update moves the scene clock while the view is not paused, advances animations and
 * sparks, ends flashes, and raises Ready, Frame and Restored. draw renders the background and
 * scene into viewRect_, then flashes and overlay text. Each change goes through touch, which gives
 * the view a new revision; a paused view shows again a picture read back from OpenGL until its
 * revision changes.
 */
#include <irrlicht.h>

#include "platform/irrlicht/IrrlichtEngine3D.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include <GL/gl.h>

#include "common/Paths.h"
#include "platform/irrlicht/PictureGuard.h"
#include "platform/irrlicht/SparkNode.h"
#include "platform/irrlicht/TextConvert.h"

namespace tv {

using namespace irr;
using engine3d::ClampColour;

// Every texture is made 32-bit from here on, before any is loaded, so that colour keys have an
// alpha channel to write into.
IrrlichtEngine3D::IrrlichtEngine3D(IrrlichtDevice* device, core::recti viewRect, Engine3DEvents* events)
    : device_(device), driver_(device->getVideoDriver()), viewRect_(std::move(viewRect)), events_(events) {
    // Colour keys need an alpha channel in every texture.
    driver_->setTextureCreationFlag(video::ETCF_ALWAYS_32_BIT, true);
    GuardPictureDecoding(driver_);
}

// resetScene frees the scene and its selectors, but the kept picture was taken out of the driver's
// cache, so it must be dropped on its own.
IrrlichtEngine3D::~IrrlichtEngine3D() {
    resetScene();
    dropKeptPicture();
}

void IrrlichtEngine3D::touch() {
    // Numbers from one count for all views, so no two pictures share one.
    static std::uint64_t revisions = 0;
    // The counter is static, so views number their revisions from one shared sequence. For
    // example, view A gets 1, view B gets 2, then A gets 3. The first number is 1, so it never
    // matches the initial keptRevision_ of 0.
    revision_ = ++revisions;
}

void IrrlichtEngine3D::setTextDrawer(TextDrawer drawer) { textDrawer_ = std::move(drawer); }

// Before Initialise, and after Terminate, there is no spark node, so the count is 0.
int IrrlichtEngine3D::sparkCount() const { return sparks_ ? sparks_->liveCount() : 0; }

void IrrlichtEngine3D::problem(const std::string& message) {
    std::fprintf(stderr, "3D view: %s\n", message.c_str());
    if (events_) events_->Problem(message);
}

std::string IrrlichtEngine3D::resolve(const std::string& file) const { return ResolvePath(ToNativeSeparators(file)); }

// --- device ---

void IrrlichtEngine3D::resetScene() {
    // Selectors are reference-counted apart from the scene, so each is dropped here before the
    // scene manager goes.
    if (faceSelector_) faceSelector_->drop();
    if (worldSelector_) worldSelector_->drop();
    if (cameraSelector_) cameraSelector_->drop();
    faceSelector_ = nullptr;
    worldSelector_ = cameraSelector_ = nullptr;
    // Actor and map slots each hold a selector reference of their own, which has to be released
    // before the slots are cleared.
    for (auto& a : actors_)
        if (a && a->selector) a->selector->drop();
    for (auto& m : maps_)
        if (m && m->selector) m->selector->drop();
    actors_.clear();
    // Each shared still mesh holds one reference in the map, released once here.
    for (auto& [file, mesh] : stillMeshes_) mesh->drop();
    stillMeshes_.clear();
    lights_.clear();
    sprites_.clear();
    maps_.clear();
    textures_.clear();
    faces_ = FaceMesh{};
    faceGroups_.clear();
    // Node pointers are only cleared, not dropped: the scene manager owns these nodes and releases
    // them when it is dropped below.
    facesNode_ = nullptr;
    sparks_ = nullptr;
    camera_ = nullptr;
    if (smgr_) smgr_->drop();  // takes every node of the scene with it
    smgr_ = nullptr;
    backgroundPicture_ = nullptr;
    sky_ = nullptr;
    flash_.reset();
    edgeFlash_.reset();
    // Queued overlay text is thrown away, so text queued for an old scene is never drawn in a new
    // one.
    text_.clear();
}

void IrrlichtEngine3D::SetWindowed(bool) {
    // A view is always a rectangle of the canvas; the app decides about full screen.
}

// The size and mode arguments are ignored, because the view's rectangle decides its size. Calling
// this again replaces the whole scene with a fresh one.
void IrrlichtEngine3D::Initialise(bool, bool, int, int, int) {
    touch();
    resetScene();
    // With false, the new scene manager starts empty and shares no nodes with the device's own
    // scene or with other views.
    smgr_ = device_->getSceneManager()->createNewSceneManager(false);
    camera_ = smgr_->addCameraSceneNode();
    // The height is clamped to at least 1 so a zero-height view cannot divide by zero. A 640x480
    // view gives an aspect of 1.333.
    camera_->setAspectRatio(static_cast<f32>(viewRect_.getWidth()) / static_cast<f32>(std::max(1, viewRect_.getHeight())));
    camera_->setNearValue(0.5f);
    sparks_ = new SparkNode(smgr_->getRootSceneNode(), smgr_);
    // The node is created with one reference and the root parent grabs another; dropping ours
    // leaves the scene as its only owner, so sparks_ stays valid until smgr_ is dropped.
    sparks_->drop();  // the scene holds it

    settings_ = Settings{};
    cameraPos_ = {};
    heading_ = pitch_ = fallSpeed_ = 0;
    viewRange_ = engine3d::kDefaultViewRange;
    fieldOfView_ = engine3d::kDefaultFieldOfView;
    fogOn_ = false;
    fogDensity_ = 0;
    fogColour_ = {};
    background_ = {};
    keyboardEnabled_ = mouseEnabled_ = true;
    fontName_ = "Verdana";
    fontSize_ = 8;
    fontBold_ = fontItalic_ = fontUnderline_ = false;
    textColour_ = 0;
    facesChanged_ = false;
    materialsChanged_ = false;
    // Collision selectors are marked stale so they are built the first time they are needed.
    selectorsChanged_ = true;
    sceneMs_ = 0;
    smgr_->setAmbientLight(video::SColorf(engine3d::kAmbientLight, engine3d::kAmbientLight, engine3d::kAmbientLight));
    // Runs only after the camera exists, because SetViewRange returns early without one.
    SetViewRange(viewRange_, fieldOfView_);
    placeCamera();

    initialised_ = true;
    // Ready is raised by the next update, not from inside Initialise.
    readyPending_ = true;
    rendering_ = true;
    paused_ = false;
}

// After this, draw does nothing and stillRevision reports a revision.
void IrrlichtEngine3D::StopRendering() { touch(); rendering_ = false; }

void IrrlichtEngine3D::Terminate() {
    touch();
    resetScene();
    initialised_ = false;
    readyPending_ = false;
    rendering_ = false;
}

void IrrlichtEngine3D::SetPaused(bool on) { touch(); paused_ = on; }


void IrrlichtEngine3D::raiseRestored() {
    if (initialised_ && events_) events_->Restored();
}

// --- the loop turn ---

void IrrlichtEngine3D::update(std::uint32_t nowMs) {
    // Because the subtraction is unsigned, it stays right across a clock wrap: a last value of
    // 4294967290 and a now of 6 give a step of 12. The first call gives 0.
    const std::uint32_t step = lastNowMs_ ? nowMs - *lastNowMs_ : 0;
    lastNowMs_ = nowMs;
    // Minimising is tracked even before Initialise, so Restored is not missed. raiseRestored
    // itself only fires while the view is initialised.
    const bool minimised = device_->isWindowMinimized();
    if (wasMinimised_ && !minimised) raiseRestored();
    wasMinimised_ = minimised;

    if (!initialised_) return;
    if (readyPending_) {
        readyPending_ = false;
        if (events_) events_->Ready();
        // The Ready handler may have called Terminate.
        if (!initialised_) return;
    }
    // A paused scene keeps its clock still, which freezes animations, sparks and flash fades.
    if (!paused_) sceneMs_ += step;
    for (auto& a : actors_)
        if (a) updateAnimation(*a);
    sparks_->advance(sceneMs_);
    // A flash ends once its elapsed scene time reaches its length. A 250 ms flash started at 1000
    // ends at sceneMs_ 1250.
    if (flash_ && sceneMs_ - flash_->startMs >= flash_->milliseconds) flash_.reset();
    if (edgeFlash_ && sceneMs_ - edgeFlash_->startMs >= edgeFlash_->milliseconds) edgeFlash_.reset();
    if (rendering_ && !paused_ && events_) events_->Frame();
}

std::optional<std::uint64_t> IrrlichtEngine3D::stillRevision() const {
    // Returns a revision whenever the picture cannot move on its own. A caller can compare
    // revisions and skip work when they are equal.
    if (!initialised_ || !rendering_ || !smgr_ || paused_) return revision_;
    return std::nullopt;
}

void IrrlichtEngine3D::draw() {
    if (!initialised_ || !rendering_ || !smgr_) return;
    if (paused_)
        drawStill();
    else
        drawScene();

    if (flash_ && flash_->milliseconds > 0) {
        // The fade is linear. A 400 ms flash 100 ms in has left = 0.75, so its alpha is 0.75 ×
        // kFlashStartAlpha × 255.
        const double left = 1.0 - (sceneMs_ - flash_->startMs) / flash_->milliseconds;
        const auto alpha = static_cast<u32>(std::clamp(left, 0.0, 1.0) * engine3d::kFlashStartAlpha * 255.0);
        video::SColor c = video::SColorf(flash_->colour.r, flash_->colour.g, flash_->colour.b).toSColor();
        c.setAlpha(alpha);
        driver_->draw2DRectangle(c, viewRect_);
    }
    drawEdgeFlash();
    drawOverlay();
}

void IrrlichtEngine3D::drawEdgeFlash() {
    if (!edgeFlash_ || edgeFlash_->milliseconds <= 0) return;
    const double left = 1.0 - (sceneMs_ - edgeFlash_->startMs) / edgeFlash_->milliseconds;
    // Unlike the full-view flash, the edge flash starts fully opaque.
    const auto alpha = static_cast<u32>(std::clamp(left, 0.0, 1.0) * 255.0);
    video::SColor edge = video::SColorf(edgeFlash_->colour.r, edgeFlash_->colour.g, edgeFlash_->colour.b).toSColor();
    edge.setAlpha(alpha);
    video::SColor inner = edge;
    inner.setAlpha(0);
    // A band a quarter of the view wide, strongest at the edge.
    const s32 band = viewRect_.getWidth() / 4;
    core::recti r = viewRect_;
    if (edgeFlashRight_)
        r.UpperLeftCorner.X = r.LowerRightCorner.X - band;
    else
        r.LowerRightCorner.X = r.UpperLeftCorner.X + band;
    const video::SColor& leftColour = edgeFlashRight_ ? inner : edge;
    const video::SColor& rightColour = edgeFlashRight_ ? edge : inner;
    // The colours are given per corner: left-top, right-top, left-bottom, right-bottom. This makes
    // a horizontal gradient from opaque at the chosen edge to clear on the inner side.
    driver_->draw2DRectangle(r, leftColour, rightColour, leftColour, rightColour);
}

void IrrlichtEngine3D::drawStill() {
    // The kept picture is reused only if no touch has happened since it was read.
    if (keptPicture_ && keptRevision_ == revision_) {
        driver_->draw2DImage(keptPicture_, viewRect_.UpperLeftCorner);
        return;
    }
    drawScene();
    // If the read-back fails, the old picture is dropped so a stale one is never shown later.
    if (keepPicture())
        keptRevision_ = revision_;
    else
        dropKeptPicture();
}

bool IrrlichtEngine3D::keepPicture() {
    // Only OpenGL is checked here, because the read-back below uses glReadPixels.
    if (driver_->getDriverType() != video::EDT_OPENGL) return false;
    const core::dimension2du target = driver_->getCurrentRenderTargetSize();
    core::recti r = viewRect_;
    r.clipAgainst(core::recti(0, 0, static_cast<s32>(target.Width), static_cast<s32>(target.Height)));
    if (r != viewRect_) return false;  // only a view wholly on the canvas is kept
    const core::dimension2du size(static_cast<u32>(r.getWidth()), static_cast<u32>(r.getHeight()));
    if (!keptPicture_) {
        // Mip maps are switched off just for this texture, and the previous flag is put back
        // afterwards.
        const bool mipMaps = driver_->getTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS);
        driver_->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, false);
        keptPicture_ = driver_->addTexture(size, "tv-kept-view", video::ECF_A8R8G8B8);
        driver_->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, mipMaps);
        if (keptPicture_) {
            // The view's own: out of the driver's cache, which would drop it with the scene.
            keptPicture_->grab();
            // After the grab and the removal, this view holds the only reference, and
            // dropKeptPicture releases it.
            driver_->removeTexture(keptPicture_);
        }
    }
    // Without textures of any size the picture would be scaled: draw the scene instead.
    if (!keptPicture_ || keptPicture_->getSize() != size) return false;
    auto* pixels = static_cast<std::uint8_t*>(keptPicture_->lock(video::ETLM_WRITE_ONLY));
    if (!pixels) return false;
    const u32 pitch = keptPicture_->getPitch();
    // Pack alignment 1 lets rows of any width be read with no padding between them.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (u32 y = 0; y < size.Height; ++y)  // OpenGL rows run bottom to top
        glReadPixels(r.UpperLeftCorner.X, static_cast<GLint>(target.Height) - r.UpperLeftCorner.Y - 1 - static_cast<GLint>(y),
                     static_cast<GLsizei>(size.Width), 1, GL_BGRA, GL_UNSIGNED_BYTE, pixels + y * pitch);
    keptPicture_->unlock();
    return true;
}

void IrrlichtEngine3D::dropKeptPicture() {
    if (keptPicture_) keptPicture_->drop();
    keptPicture_ = nullptr;
}

void IrrlichtEngine3D::drawScene() {
    rebuildFacesIfChanged();
    refreshMaterials();

    // The full-canvas viewport is saved so that the flashes and overlay drawn after the scene
    // cover the canvas again.
    const core::recti canvas = driver_->getViewPort();
    fillBackground();

    // Fog is set on every draw with exponential falloff, from 0 out to the view range, using the
    // current density and colour.
    driver_->setFog(video::SColorf(fogColour_.r, fogColour_.g, fogColour_.b).toSColor(), video::EFT_FOG_EXP, 0,
                    viewRange_, fogDensity_, true, false);
    // The 3D scene is drawn only inside the view's rectangle.
    driver_->setViewPort(viewRect_);
    placeCamera();
    smgr_->drawAll();
    driver_->setViewPort(canvas);
}

void IrrlichtEngine3D::drawOverlay() {
    if (!initialised_ || !rendering_ || !smgr_) return;
    // The handler may queue DrawText calls or call Terminate, which is why initialised_ is checked
    // again.
    if (events_) events_->DrawOverlay();
    if (!initialised_) return;
    for (const TextItem& t : text_) {
        const engine3d::Rgb rgb = engine3d::FromWindowsColour(t.colour);
        OverlayText o;
        o.text = t.text;
        o.font = t.font;
        o.points = t.points;
        o.bold = t.bold;
        o.italic = t.italic;
        o.underline = t.underline;
        // Positions are relative to the view and rounded. With the view at (100,50), x = 10.6
        // becomes 111.
        o.x = viewRect_.UpperLeftCorner.X + static_cast<s32>(std::lround(t.x));
        o.y = viewRect_.UpperLeftCorner.Y + static_cast<s32>(std::lround(t.y));
        o.red = rgb.r, o.green = rgb.g, o.blue = rgb.b;
        o.clip = viewRect_;
        if (textDrawer_)
            textDrawer_(o);
        else
            drawBuiltInText(o);
    }
    // The queue lasts one draw only, so text must be queued again every frame.
    text_.clear();
}

void IrrlichtEngine3D::fillBackground() {
    const video::SColorf back(background_.r, background_.g, background_.b);
    // Drivers other than OpenGL fall back to a filled rectangle.
    if (driver_->getDriverType() != video::EDT_OPENGL) {
        driver_->draw2DRectangle(back.toSColor(), viewRect_);
        return;
    }
    // A scissored clear costs a fraction of drawing a rectangle over the view on a software
    // renderer. Irrlicht keeps no scissor state of its own, so leaving it off is enough.
    const core::dimension2du target = driver_->getCurrentRenderTargetSize();
    core::recti r = viewRect_;
    r.clipAgainst(core::recti(0, 0, static_cast<s32>(target.Width), static_cast<s32>(target.Height)));
    // A view lying wholly off the target clears nothing.
    if (!r.isValid()) return;
    glEnable(GL_SCISSOR_TEST);
    // The scissor's Y counts from the bottom. On a 480-high target, a rectangle with a lower Y of
    // 300 gives a scissor y of 180.
    glScissor(r.UpperLeftCorner.X, static_cast<GLint>(target.Height) - r.LowerRightCorner.Y, r.getWidth(), r.getHeight());
    glClearColor(back.r, back.g, back.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

// --- input ---

bool IrrlichtEngine3D::handleEvent(const SEvent& event) {
    if (event.EventType != EET_MOUSE_INPUT_EVENT) return false;
    // Button 1 is left and button 2 is right; they index buttonHeld_, whose slot 0 is unused.
    int button = 0;
    bool down = false;
    switch (event.MouseInput.Event) {
        case EMIE_LMOUSE_PRESSED_DOWN: button = 1, down = true; break;
        case EMIE_RMOUSE_PRESSED_DOWN: button = 2, down = true; break;
        case EMIE_LMOUSE_LEFT_UP: button = 1; break;
        case EMIE_RMOUSE_LEFT_UP: button = 2; break;
        default: return false;
    }
    if (down) {
        // Presses before Initialise or outside the view are not consumed, so others can handle
        // them.
        if (!initialised_ || !viewRect_.isPointInside({event.MouseInput.X, event.MouseInput.Y})) return false;
        // The press is recorded even when the mouse is disabled, so its release is still claimed
        // by this view.
        buttonHeld_[button] = true;
        if (mouseEnabled_ && events_) events_->MouseDown(button);
        return true;
    }
    // A button pressed in the view is released to it wherever the mouse went meanwhile.
    if (!buttonHeld_[button]) return false;
    buttonHeld_[button] = false;
    if (initialised_ && mouseEnabled_ && events_) events_->MouseUp(button);
    return true;
}

void IrrlichtEngine3D::EnableInput(bool keyboard, bool mouse) {
    // This does not call touch, because it changes nothing in the picture.
    keyboardEnabled_ = keyboard;
    mouseEnabled_ = mouse;
}

// --- settings ---

void IrrlichtEngine3D::SetMultitexturing(bool on) { touch(); settings_.multitexturing = on, materialsChanged_ = true; }
// Settings calls only record the new value and mark materials stale; the next drawScene applies
// them through refreshMaterials. Filter levels are clamped to 0–3.
void IrrlichtEngine3D::ApplyBackculling1(bool on) { touch(); settings_.cullFaces = on, materialsChanged_ = true; }
void IrrlichtEngine3D::ApplyBackculling2(bool on) { touch(); settings_.cullActors = on, materialsChanged_ = true; }
void IrrlichtEngine3D::ApplyHiddenOption1(bool on) { touch(); settings_.smoothEdges = on, materialsChanged_ = true; }
void IrrlichtEngine3D::ApplyHiddenOption2(bool on) { touch(); settings_.mipMaps = on, materialsChanged_ = true; }
void IrrlichtEngine3D::SetShading(int mode) { touch(); settings_.gouraud = mode != 0, materialsChanged_ = true; }
void IrrlichtEngine3D::SetFilterA(int level) { touch(); settings_.filterA = std::clamp(level, 0, 3), materialsChanged_ = true; }
void IrrlichtEngine3D::SetFilterB(int level) { touch(); settings_.filterB = std::clamp(level, 0, 3), materialsChanged_ = true; }
void IrrlichtEngine3D::SetSceneMode(std::int32_t value) { touch(); settings_.lit = value != 0, materialsChanged_ = true; }

void IrrlichtEngine3D::SetFog(bool on, float density, float c1, float c2, float c3) {
    touch();
    // Only switching fog on or off touches materials. Density and colour reach the driver directly
    // on each drawScene. A negative density becomes 0.
    if (on != fogOn_) materialsChanged_ = true;
    fogOn_ = on;
    fogDensity_ = std::max(0.0f, density);
    fogColour_ = {ClampColour(c1), ClampColour(c2), ClampColour(c3)};
}

void IrrlichtEngine3D::SetViewRange(float distance, float fieldOfView) {
    touch();
    // The range is at least 1 and the field of view is kept between 1 and 179 degrees, then
    // converted to radians for setFOV. The values are stored even with no camera, though
    // Initialise resets them to the defaults.
    viewRange_ = std::max(1.0f, distance);
    fieldOfView_ = std::clamp(fieldOfView, 1.0f, 179.0f);
    if (!camera_) return;
    camera_->setFarValue(viewRange_);
    camera_->setFOV(fieldOfView_ / engine3d::kDegrees);
}

// The trailing flag is ignored.
void IrrlichtEngine3D::SetBackgroundColour(float r, float g, float b, int) {
    touch();
    background_ = {ClampColour(r), ClampColour(g), ClampColour(b)};
}

void IrrlichtEngine3D::SetBackgroundPicture(const std::string& file) {
    touch();
    // The old dome is always removed first, so an empty name just clears the background picture.
    backgroundPicture_ = nullptr;
    if (sky_) sky_->remove();
    sky_ = nullptr;
    if (file.empty() || !initialised_ || !smgr_) return;
    backgroundPicture_ = loadPicture(file, "background picture");
    // The picture is a panorama on a dome over the scene: its width goes once round the
    // horizon and its height from the zenith down to the horizon, so the moon stays where
    // it is in the sky as the player turns. The dome is drawn first, without depth, so its
    // size does not matter.
    if (backgroundPicture_) sky_ = smgr_->addSkyDomeSceneNode(backgroundPicture_, 32, 8, 1.0f, 1.0f, 10.0f);
}

void IrrlichtEngine3D::SetFont(const std::string& name, float size, bool bold, bool italic, bool underline) {
    // No touch here: the font only affects DrawText calls made after this one.
    fontName_ = name;
    fontSize_ = size;
    fontBold_ = bold;
    fontItalic_ = italic;
    fontUnderline_ = underline;
}

void IrrlichtEngine3D::drawBuiltInText(const OverlayText& t) {
    gui::IGUIEnvironment* gui = device_->getGUIEnvironment();
    // The built-in bitmap font ignores the face, size, bold and italic.
    gui::IGUIFont* font = gui ? gui->getBuiltInFont() : nullptr;
    if (!font) return;
    const video::SColor colour = video::SColorf(t.red, t.green, t.blue).toSColor();
    const core::stringw wide = Utf8ToWide(t.text);
    const core::position2di at(t.x, t.y);
    // The layout rectangle reaches 1000 pixels past the clip so it never cuts the text. Clipping
    // to the view comes only from the last argument.
    font->draw(wide, core::recti(at, t.clip.LowerRightCorner + core::position2di(1000, 0)), colour, false, false,
               &t.clip);
    if (t.underline) {
        const core::dimension2du size = font->getDimension(wide.c_str());
        const s32 y = at.Y + static_cast<s32>(size.Height) - 1;
        // The underline is drawn only when its row lies inside the clip, and it stops at the
        // clip's right edge.
        if (y >= t.clip.UpperLeftCorner.Y && y < t.clip.LowerRightCorner.Y)
            driver_->draw2DLine({at.X, y}, {std::min(at.X + static_cast<s32>(size.Width), t.clip.LowerRightCorner.X), y},
                                colour);
    }
}

// --- effects ---

void IrrlichtEngine3D::Flash(int milliseconds, float red, float green, float blue) {
    touch();
    // A non-positive length cancels a flash that is running.
    if (milliseconds <= 0) {
        flash_.reset();
        return;
    }
    // The start is taken in scene time, so the flash freezes while the view is paused.
    flash_ = FlashState{sceneMs_, static_cast<double>(milliseconds), {ClampColour(red), ClampColour(green), ClampColour(blue)}};
}

void IrrlichtEngine3D::FlashEdge(int milliseconds, bool right, float red, float green, float blue) {
    touch();
    if (milliseconds <= 0) {
        edgeFlash_.reset();
        return;
    }
    edgeFlash_ = FlashState{sceneMs_, static_cast<double>(milliseconds), {ClampColour(red), ClampColour(green), ClampColour(blue)}};
    // Each new edge flash replaces the previous one, side included.
    edgeFlashRight_ = right;
}

void IrrlichtEngine3D::AddSparks(float x, float y, float z, int count, float spread, float red, float green,
                                 float blue, float life) {
    touch();
    if (!sparks_ || count <= 0 || life <= 0) return;
    // Life is scaled by 100 into scene milliseconds, so a life of 1.5 lasts 150 ms.
    sparks_->addBurst({x, y, z}, count, spread, video::SColorf(ClampColour(red), ClampColour(green), ClampColour(blue)),
                      life * 100.0, sceneMs_);
}

void IrrlichtEngine3D::DrawText(const std::string& text, float x, float y) {
    // The font and colour are captured at the time of the call, and text queued before Initialise
    // is dropped. This does not call touch.
    if (initialised_)
        text_.push_back(TextItem{text, x, y, textColour_, fontName_, fontSize_, fontBold_, fontItalic_, fontUnderline_});
}

}  // namespace tv
