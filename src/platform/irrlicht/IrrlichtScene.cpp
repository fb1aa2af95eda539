// Textures, lights, sprites, faces and maps of a view, and the materials that follow the
// view's settings.
#include <algorithm>
#include <new>

#include <irrlicht.h>

#include "platform/formats/FileBytes.h"
#include "platform/irrlicht/GuardedLoader.h"
#include "platform/irrlicht/IrrlichtEngine3D.h"
#include "platform/irrlicht/SparkNode.h"

namespace tv {

using namespace irr;
using engine3d::ClampColour;

namespace {

// Handles are 1-based positions in a vector that only grows, so a handle is never reused. Handle
// 0, a negative one, one past the end, or a slot reset on delete gives null. For example, with
// three items handle 3 reads items[2] and handle 4 gives null.
template <class T>
T* slotOf(std::vector<std::optional<T>>& items, int handle) {
    if (handle < 1 || handle > static_cast<int>(items.size())) return nullptr;
    auto& item = items[static_cast<size_t>(handle - 1)];
    return item ? &*item : nullptr;
}

// A point light is at full strength at its centre and at a quarter at its range.
void setRange(video::SLight& light, float range) {
    // Attenuation is 1 / (1 + 0·d + (3/r²)·d²). The clamp keeps r² above zero when the range is
    // zero or negative. For range 10 the quadratic term is 0.03, and at d = 10 the divisor is 1 +
    // 0.03·100 = 4.
    range = std::max(range, 0.01f);
    light.Radius = range;
    light.Attenuation = core::vector3df(1.0f, 0.0f, 3.0f / (range * range));
}

}  // namespace

// Textures are never reset or erased, unlike the other slots. A deleted texture stays in the
// vector with alive false, so later handles keep their positions and a dead handle reads as
// absent.
IrrlichtEngine3D::TextureSlot* IrrlichtEngine3D::textureSlot(int handle) {
    if (handle < 1 || handle > static_cast<int>(textures_.size())) return nullptr;
    TextureSlot& t = textures_[static_cast<size_t>(handle - 1)];
    return t.alive ? &t : nullptr;
}
IrrlichtEngine3D::ActorSlot* IrrlichtEngine3D::actorSlot(int handle) { return slotOf(actors_, handle); }
IrrlichtEngine3D::LightSlot* IrrlichtEngine3D::lightSlot(int handle) { return slotOf(lights_, handle); }
IrrlichtEngine3D::SpriteSlot* IrrlichtEngine3D::spriteSlot(int handle) { return slotOf(sprites_, handle); }

// This is the const counterpart of spriteSlot that yields only the node. It gives null for an
// out-of-range or deleted sprite.
scene::ISceneNode* IrrlichtEngine3D::spriteNode(int sprite) const {
    if (sprite < 1 || sprite > static_cast<int>(sprites_.size())) return nullptr;
    const auto& s = sprites_[static_cast<size_t>(sprite - 1)];
    return s ? s->node : nullptr;
}
IrrlichtEngine3D::MapSlot* IrrlichtEngine3D::mapSlot(int handle) { return slotOf(maps_, handle); }

// --- textures ---

int IrrlichtEngine3D::LoadTexture(const std::string& file) {
    touch();
    // Before initialisation no slot is added and 0 comes back. After it a slot is pushed even when
    // loading failed, so the handle is valid but its texture is null.
    if (!initialised_) return 0;
    TextureSlot slot;
    slot.texture = loadPicture(file, "texture");
    textures_.push_back(slot);
    return static_cast<int>(textures_.size());
}

// This gives null for any failure. An empty `why` means the file passed the check, and any
// non-empty reason is reported once through problem(), with `what` naming the kind of picture.
video::ITexture* IrrlichtEngine3D::loadPicture(const std::string& file, const char* what) {
    const std::string path = resolve(file);
    // The header first: a picture that promises more than the engine draws is never decoded.
    std::string why = formats::PictureFileProblem(path);
    video::ITexture* texture = nullptr;
    if (why.empty()) {
        try {
            // The driver is asked only when the header check found nothing.
            texture = driver_->getTexture(path.c_str());
            if (!texture) why = "it cannot be read";
        } catch (const std::bad_alloc&) {
            why = kOutOfMemoryProblem;
        }
    }
    if (!why.empty()) problem("cannot load the " + std::string(what) + " \"" + file + "\": " + why);
    return texture;
}

void IrrlichtEngine3D::TextureDelete(int texture) {
    touch();
    // The picture stays in the driver's cache: the other view or another handle of the same
    // file may still draw with it. Only the handle ends.
    if (TextureSlot* t = textureSlot(texture)) t->alive = false;
}

// makeColorKeyTexture makes the pixels of the key colour transparent in the driver's texture.
// keyed switches the actor, sprite and face materials to alpha-reference blending.
// materialsChanged_ makes refreshMaterials reapply every material, since any of them may use this
// handle.
void IrrlichtEngine3D::TextureSetColourKey(int texture, std::int32_t colour) {
    touch();
    TextureSlot* t = textureSlot(texture);
    if (!t || !t->texture) return;
    const engine3d::Rgb key = engine3d::FromWindowsColour(colour);
    driver_->makeColorKeyTexture(t->texture, video::SColorf(key.r, key.g, key.b, 0.0f).toSColor());
    t->keyed = true;
    materialsChanged_ = true;
}

// --- lights ---

int IrrlichtEngine3D::AddLight(int kind, float x, float y, float z, float range, float red, float green,
                               float blue, bool) {
    touch();
    // Without a scene manager no light is made and 0 is returned. The unnamed bool is ignored.
    if (!smgr_) return 0;
    LightSlot slot;
    slot.node = smgr_->addLightSceneNode(nullptr, {x, y, z},
                                         video::SColorf(ClampColour(red), ClampColour(green), ClampColour(blue)), range);
    video::SLight& data = slot.node->getLightData();
    // This replaces the attenuation the scene manager derived from the radius with the
    // quarter-at-range curve.
    setRange(data, range);
    if (kind != 1) {
        // Any other kind is sunlight: parallel rays from the given point toward the origin.
        slot.node->setLightType(video::ELT_DIRECTIONAL);
        core::vector3df towardOrigin = -core::vector3df(x, y, z);
        // A light placed at the origin would have a zero direction, so it falls back to shining
        // straight down.
        if (towardOrigin.getLengthSQ() < 1e-6f) towardOrigin.set(0, -1, 0);
        // getHorizontalAngle turns the direction vector into the rotation that aims the node along
        // it.
        slot.node->setRotation(towardOrigin.getHorizontalAngle());
    }
    lights_.push_back(slot);
    return static_cast<int>(lights_.size());
}

void IrrlichtEngine3D::LightDelete(int light) {
    touch();
    if (LightSlot* l = lightSlot(light)) {
        // The node leaves the scene first. Resetting the slot then makes every later call with
        // this handle find nothing.
        l->node->remove();
        lights_[static_cast<size_t>(light - 1)].reset();
    }
}

void IrrlichtEngine3D::LightSetPosition(int light, float x, float y, float z) {
    touch();
    if (LightSlot* l = lightSlot(light)) l->node->setPosition({x, y, z});
}

void IrrlichtEngine3D::LightGetPosition(int light, float& x, float& y, float& z) {
    const LightSlot* l = lightSlot(light);
    // An unknown or deleted light reports 0, 0, 0.
    const core::vector3df p = l ? l->node->getPosition() : core::vector3df();
    x = p.X, y = p.Y, z = p.Z;
}

void IrrlichtEngine3D::LightSetRange(int light, float range) {
    touch();
    if (LightSlot* l = lightSlot(light)) setRange(l->node->getLightData(), range);
}

void IrrlichtEngine3D::LightSetColour(int light, float red, float green, float blue) {
    touch();
    if (LightSlot* l = lightSlot(light))
        l->node->getLightData().DiffuseColor = video::SColorf(ClampColour(red), ClampColour(green), ClampColour(blue));
}

// --- sprites ---

int IrrlichtEngine3D::AddSprite(int texture, float x, float y, float z, float a, float b, bool flag) {
    touch();
    if (!smgr_) return 0;
    SpriteSlot slot;
    // A width or height of zero or less becomes 1.
    const core::dimension2df size(a > 0 ? a : 1.0f, b > 0 ? b : 1.0f);
    slot.node = smgr_->addBillboardSceneNode(nullptr, size, {x, y, z});
    // The texture handle is stored, not checked. applySpriteMaterial looks it up on each apply, so
    // a deleted texture leaves the sprite untextured at the next refresh.
    slot.texture = texture;
    slot.alpha = flag;
    applySpriteMaterial(slot);
    sprites_.push_back(slot);
    return static_cast<int>(sprites_.size());
}

void IrrlichtEngine3D::SpriteDelete(int sprite) {
    touch();
    if (SpriteSlot* s = spriteSlot(sprite)) {
        s->node->remove();
        sprites_[static_cast<size_t>(sprite - 1)].reset();
    }
}

void IrrlichtEngine3D::SpriteSetPosition(int sprite, float x, float y, float z) {
    touch();
    if (SpriteSlot* s = spriteSlot(sprite)) s->node->setPosition({x, y, z});
}

void IrrlichtEngine3D::SpriteGetPosition(int sprite, float& x, float& y, float& z) {
    const SpriteSlot* s = spriteSlot(sprite);
    const core::vector3df p = s ? s->node->getPosition() : core::vector3df();
    x = p.X, y = p.Y, z = p.Z;
}

void IrrlichtEngine3D::SpriteSetAlpha(int sprite, bool on) {
    touch();
    if (SpriteSlot* s = spriteSlot(sprite)) {
        s->alpha = on;
        // The material is reapplied at once, not left to refreshMaterials.
        applySpriteMaterial(*s);
    }
}

// --- faces ---

int IrrlichtEngine3D::AddFace(const FaceCorners& corners, float, float, const FaceUV& uv, int texture) {
    // The two unnamed floats are ignored. The face only joins faces_ here; its mesh and collision
    // are rebuilt lazily by rebuildFacesIfChanged, so adding many faces costs one rebuild.
    touch();
    if (!smgr_) return 0;
    FaceMesh::Face face;
    face.corners = corners;
    face.uv = uv;
    face.texture = texture;
    facesChanged_ = selectorsChanged_ = true;
    return faces_.add(face);
}

void IrrlichtEngine3D::FaceSetFlag1(int face, bool on) {
    touch();
    // Nothing is marked when the flag already has that value, which avoids a needless rebuild.
    // Two-sidedness and passability both reach collision, so the selectors are marked as well.
    if (FaceMesh::Face* f = faces_.find(face); f && f->twoSided != on) {
        f->twoSided = on;
        facesChanged_ = selectorsChanged_ = true;
    }
}

void IrrlichtEngine3D::FaceSetFlag2(int face, bool on) {
    touch();
    if (FaceMesh::Face* f = faces_.find(face); f && f->passable != on) {
        f->passable = on;
        facesChanged_ = selectorsChanged_ = true;
    }
}

void IrrlichtEngine3D::FaceSetFlag3(int face, bool on) {
    touch();
    if (FaceMesh::Face* f = faces_.find(face); f && f->fullBright != on) {
        // Full brightness only affects drawing, so only the faces are marked.
        f->fullBright = on;
        facesChanged_ = true;
    }
}

void IrrlichtEngine3D::rebuildFacesIfChanged() {
    // The clear-then-rebuild covers every face: the node and selector are thrown away and rebuilt
    // from all of faces_. selectorsChanged_ is set because the meta selectors still hold the old
    // faceSelector_. With no faces nothing is drawn or collided.
    if (!facesChanged_ || !smgr_) return;
    facesChanged_ = false;
    if (facesNode_) facesNode_->remove();
    facesNode_ = nullptr;
    if (faceSelector_) faceSelector_->drop();
    faceSelector_ = nullptr;
    selectorsChanged_ = true;
    if (faces_.size() == 0) return;

    // buildMesh also refills faceGroups_. applyFaceMaterials pairs group i with node material i.
    scene::SMesh* mesh = faces_.buildMesh(faceGroups_);
    // An octree draws only the parts of the faces inside the camera's view.
    facesNode_ = smgr_->addOctreeSceneNode(mesh, nullptr, -1, 64);
    // This releases the reference buildMesh handed over. 64 is the octree's minimum polygons per
    // node.
    mesh->drop();
    applyFaceMaterials();

    // When no collision mesh comes back, the faces block nothing.
    if (scene::SMesh* solid = faces_.buildCollisionMesh()) {
        faceSelector_ = smgr_->createOctreeTriangleSelector(solid, nullptr, 64);
        solid->drop();
    }
}

// --- maps ---

int IrrlichtEngine3D::LoadMap(const std::string& folder, const std::string& file, bool solid, bool lightMaps) {
    touch();
    // Without a scene manager no slot is made. Otherwise a slot is always pushed, even for a
    // failed load, so the handle is valid but its node and selector are null.
    if (!smgr_) return 0;
    MapSlot slot;
    slot.solid = solid;
    slot.lightMaps = lightMaps;
    // A map names its pictures from its own folder.
    const MapLoad load = LoadMapGuarded(smgr_, resolve(file), resolve(folder));
    for (const std::string& warning : load.warnings) problem("the map \"" + file + "\": " + warning);
    if (!load.mesh) {
        problem("cannot load the map \"" + file + "\": " + load.problem);
    } else {
        try {
            slot.node = smgr_->addOctreeSceneNode(load.mesh, nullptr, -1, 1024);
            // The drawing octree uses 1024 polygons per node and the collision selector 128.
            slot.selector = smgr_->createOctreeTriangleSelector(load.mesh, slot.node, 128);
            // These record the loader's material types before applyMapMaterials overwrites them,
            // so light maps can be switched back on later.
            for (u32 i = 0; i < slot.node->getMaterialCount(); ++i)
                slot.ownTypes.push_back(slot.node->getMaterial(i).MaterialType);
            applyMapMaterials(slot);
        } catch (const std::bad_alloc&) {
            // Partial work is undone and the slot is emptied, so the handle stands for a map with
            // nothing in it.
            if (slot.selector) slot.selector->drop();
            if (slot.node) slot.node->remove();
            slot = MapSlot{};
            problem("cannot load the map \"" + file + "\": " + kOutOfMemoryProblem);
        }
        // The mesh is dropped on both paths, once the node and selector have been made or
        // abandoned.
        load.mesh->drop();
    }
    maps_.push_back(slot);
    // A new solid map changes what collides.
    selectorsChanged_ = true;
    return static_cast<int>(maps_.size());
}

// --- materials ---

// What is added to the picture (translucent actors, glowing sprites, sparks) takes no fog:
// fog would add its own colour over the whole quad, black parts and all, and show a square.
void IrrlichtEngine3D::applyCommon(video::SMaterial& m, int filter, bool cull) const {
    m.GouraudShading = settings_.gouraud;
    m.FogEnable = fogOn_;
    m.BackfaceCulling = cull;
    m.AntiAliasing = settings_.smoothEdges ? video::EAAM_SIMPLE : video::EAAM_OFF;
    m.UseMipMaps = settings_.mipMaps;
    m.NormalizeNormals = true;
    // Anisotropic filtering would cost several times the whole frame on a software
    // renderer, so the best level is trilinear.
    for (u32 i = 0; i < video::MATERIAL_MAX_TEXTURES; ++i) {
        m.TextureLayer[i].BilinearFilter = filter >= 1;
        m.TextureLayer[i].TrilinearFilter = filter >= 3;
        m.TextureLayer[i].AnisotropicFilter = 0;
    }
}

void IrrlichtEngine3D::applyActorMaterials(ActorSlot& a) {
    // Texture handle 0 keeps whatever texture the node's materials already have.
    const TextureSlot* tex = a.texture ? textureSlot(a.texture) : nullptr;
    for (u32 i = 0; i < a.node->getMaterialCount(); ++i) {
        video::SMaterial& m = a.node->getMaterial(i);
        applyCommon(m, settings_.filterB, settings_.cullActors);
        m.Lighting = settings_.lit && !a.fullBright;
        if (tex) m.setTexture(0, tex->texture);
        const bool keyed = tex && tex->keyed;
        // Translucency wins over a colour key. A translucent actor draws additively even when its
        // texture is keyed.
        m.MaterialType = a.translucent ? video::EMT_TRANSPARENT_ADD_COLOR
                         : keyed       ? video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF
                                       : video::EMT_SOLID;
        m.FogEnable = fogOn_ && !a.translucent;
        // Tiling scales the texture coordinates. For example, tileU 2 repeats the picture twice
        // across.
        m.getTextureMatrix(0).setTextureScale(a.tileU, a.tileV);
    }
}

void IrrlichtEngine3D::applySpriteMaterial(SpriteSlot& s) {
    const TextureSlot* tex = textureSlot(s.texture);
    video::SMaterial& m = s.node->getMaterial(0);
    // Sprites never cull back faces and are never lit.
    applyCommon(m, settings_.filterB, false);
    m.Lighting = false;
    // A missing or deleted texture clears the texture layer.
    m.setTexture(0, tex ? tex->texture : nullptr);
    const bool keyed = tex && tex->keyed;
    m.MaterialType = s.alpha ? video::EMT_TRANSPARENT_ADD_COLOR
                     : keyed ? video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF
                             : video::EMT_SOLID;
    m.FogEnable = fogOn_ && !s.alpha;
}

void IrrlichtEngine3D::applyFaceMaterials() {
    if (!facesNode_) return;
    // The loop stops at the shorter of the material and group counts.
    for (u32 i = 0; i < facesNode_->getMaterialCount() && i < faceGroups_.size(); ++i) {
        const FaceMesh::Group& g = faceGroups_[i];
        const TextureSlot* tex = textureSlot(g.texture);
        video::SMaterial& m = facesNode_->getMaterial(i);
        // Back faces are culled only when culling is on for faces and the group is not two-sided.
        applyCommon(m, settings_.filterA, settings_.cullFaces && !g.twoSided);
        m.Lighting = settings_.lit && !g.fullBright;
        m.setTexture(0, tex ? tex->texture : nullptr);
        m.MaterialType = tex && tex->keyed ? video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF : video::EMT_SOLID;
    }
}

void IrrlichtEngine3D::applyMapMaterials(MapSlot& map) {
    if (!map.node) return;
    // Light maps are drawn only when both the global multitexturing setting and the map's own flag
    // allow them.
    const bool lightMaps = settings_.multitexturing && map.lightMaps;
    for (u32 i = 0; i < map.node->getMaterialCount(); ++i) {
        video::SMaterial& m = map.node->getMaterial(i);
        applyCommon(m, settings_.filterA, settings_.cullFaces);
        const video::E_MATERIAL_TYPE own = i < map.ownTypes.size() ? map.ownTypes[i] : video::EMT_SOLID;
        // This relies on Irrlicht's light-map material types being contiguous in its enum.
        const bool hasLightMap = own >= video::EMT_LIGHTMAP && own <= video::EMT_LIGHTMAP_LIGHTING_M4;
        if (hasLightMap && !lightMaps) {
            m.MaterialType = video::EMT_SOLID;
            // Without its light map the material draws solid and takes the dynamic lighting
            // instead.
            m.Lighting = settings_.lit;
        } else {
            m.MaterialType = own;
            // A light-mapped material carries its own lighting, so dynamic lighting is off.
            m.Lighting = hasLightMap ? false : settings_.lit;
        }
    }
}

void IrrlichtEngine3D::refreshMaterials() {
    // Every actor, sprite, map and the faces are reapplied together once the flag is set.
    // Otherwise this does nothing.
    if (!materialsChanged_) return;
    materialsChanged_ = false;
    for (auto& a : actors_)
        if (a) applyActorMaterials(*a);
    for (auto& s : sprites_)
        if (s) applySpriteMaterial(*s);
    for (auto& m : maps_)
        if (m) applyMapMaterials(*m);
    applyFaceMaterials();
}

// --- what collides ---

void IrrlichtEngine3D::rebuildSelectorsIfChanged() {
    // This runs first because it can replace faceSelector_ and set selectorsChanged_.
    rebuildFacesIfChanged();
    if (!selectorsChanged_ || !smgr_) return;
    selectorsChanged_ = false;
    if (worldSelector_) worldSelector_->drop();
    if (cameraSelector_) cameraSelector_->drop();
    // The world selector holds the faces, solid maps and non-animated, non-ghost actors. The
    // camera selector holds all of these plus the animated actors.
    worldSelector_ = smgr_->createMetaTriangleSelector();
    cameraSelector_ = smgr_->createMetaTriangleSelector();
    auto addToBoth = [&](scene::ITriangleSelector* s) {
        worldSelector_->addTriangleSelector(s);
        cameraSelector_->addTriangleSelector(s);
    };
    if (faceSelector_) addToBoth(faceSelector_);
    for (auto& m : maps_)
        if (m && m->solid && m->selector) addToBoth(m->selector);
    // Ghosts take part in no collision. Animated actors block the camera; actors walk
    // against the world only, so an actor never bumps into itself.
    for (auto& a : actors_) {
        if (!a || a->ghost || !a->selector) continue;
        if (a->animated)
            cameraSelector_->addTriangleSelector(a->selector);
        else
            addToBoth(a->selector);
    }
}

}  // namespace tv
