// Actors of a view: animated MD2 models (kind 2) and static meshes (any other kind).
#include <algorithm>
#include <new>

#include <irrlicht.h>

#include "platform/irrlicht/GuardedLoader.h"
#include "platform/irrlicht/IrrlichtEngine3D.h"

namespace tv {

using namespace irr;

// Handles run from 1. A deleted actor's slot stays in actors_ but is empty, so its handle gives
// null and later handles keep their numbers.
scene::ISceneNode* IrrlichtEngine3D::actorNode(int actor) const {
    if (actor < 1 || actor > static_cast<int>(actors_.size())) return nullptr;
    const auto& a = actors_[static_cast<size_t>(actor - 1)];
    return a ? a->node : nullptr;
}

int IrrlichtEngine3D::AddActor(int kind, const std::string& file, float x, float y, float z, float w) {
    // Returns 0 without a scene manager; otherwise the handle is the slot count after the push, so
    // the first actor is 1.
    touch();
    if (!smgr_) return 0;
    ActorSlot a;
    a.kind = kind;
    try {
        placeModel(a, file);
    } catch (const std::bad_alloc&) {
        // The last guard: a loader or node that could not get its memory.
        if (a.node) a.node->remove();
        if (a.selector) a.selector->drop();
        a = ActorSlot{};
        a.kind = kind;
        problem("cannot load the model \"" + file + "\": " + kOutOfMemoryProblem);
    }
    if (!a.node) {
        // The handle still counts, so later handles keep the numbers the scene expects.
        a.node = smgr_->addEmptySceneNode();
        // A zero box gives the placeholder the 0.5 minimum radius in actorRadius and no extent
        // when tested for view.
        a.restBox.reset(core::vector3df(0, 0, 0));
    }
    a.node->setPosition({x, y, z});
    // A width of 0 or less leaves the model's own scale.
    if (w > 0) a.node->setScale({w, w, w});
    a.node->updateAbsolutePosition();
    applyActorMaterials(a);
    actors_.push_back(a);
    // Collision selectors are rebuilt by rebuildSelectorsIfChanged before the next collision test
    // that needs them.
    selectorsChanged_ = true;
    return static_cast<int>(actors_.size());
}

void IrrlichtEngine3D::placeModel(ActorSlot& a, const std::string& file) {
    const ModelLoad load = LoadModelGuarded(smgr_, resolve(file));
    scene::IAnimatedMesh* mesh = load.mesh;
    if (!mesh) {
        problem("cannot load the model \"" + file + "\": " + load.problem);
    } else if (a.kind == 2) {
        a.animated = smgr_->addAnimatedMeshSceneNode(mesh);
        a.node = a.animated;
        // The view sets every frame itself (see updateAnimation), in its own scene time.
        a.animated->setAnimationSpeed(0);
        a.animated->setLoopMode(false);
        // MD2 frames are counted in groups of four: a mesh reporting 160 frames gives frameCount
        // 40 steps, and step n starts at frame 4n.
        a.framesPerStep = mesh->getMeshType() == scene::EAMT_MD2 ? 4 : 1;
        a.frameCount = static_cast<int>(mesh->getFrameCount()) / a.framesPerStep;
        a.animated->setFrameLoop(0, 0);
        a.restBox = mesh->getMesh(0)->getBoundingBox();
        // Animated actors collide as the box around their node, not as their changing triangles.
        a.selector = smgr_->createTriangleSelectorFromBoundingBox(a.node);
    } else {
        scene::IMesh* still = stillMesh(file, *mesh);
        a.node = smgr_->addMeshSceneNode(still);
        a.restBox = still->getBoundingBox();
        // Still actors collide with their real triangles, taken from the shared copy.
        a.selector = smgr_->createTriangleSelector(still, a.node);
    }
    // Tested against the view's planes, not the box around them: of a forest around a
    // turning camera a third fewer trees are drawn.
    if (a.node) a.node->setAutomaticCulling(scene::EAC_FRUSTUM_BOX);
}

scene::IMesh* IrrlichtEngine3D::stillMesh(const std::string& file, scene::IAnimatedMesh& model) {
    // Keyed by the file name as the quest gave it. The reference lets a new copy be stored in the
    // map, so every still actor of one file shares one mesh.
    scene::IMesh*& still = stillMeshes_[file];
    if (!still) {
        // An MD2 model's frames share one buffer that animated actors rewrite, so still
        // actors get a copy of their own.
        still = smgr_->getMeshManipulator()->createMeshCopy(model.getMesh(0));
        still->setHardwareMappingHint(scene::EHM_STATIC);
    }
    return still;
}

void IrrlichtEngine3D::ActorDelete(int actor) {
    touch();
    ActorSlot* a = actorSlot(actor);
    if (!a) return;
    if (a->selector) a->selector->drop();
    // The node leaves the scene and the slot is emptied, but the handle is never handed out again.
    a->node->remove();
    actors_[static_cast<size_t>(actor - 1)].reset();
    selectorsChanged_ = true;
}

void IrrlichtEngine3D::ActorSetPosition(int actor, float x, float y, float z) {
    touch();
    if (ActorSlot* a = actorSlot(actor)) {
        a->node->setPosition({x, y, z});
        a->node->updateAbsolutePosition();
        // A moved actor starts falling from rest again.
        a->fallSpeed = 0;
    }
}

void IrrlichtEngine3D::ActorGetPosition(int actor, float& x, float& y, float& z) {
    const ActorSlot* a = actorSlot(actor);
    // An unknown or deleted handle reads as the origin.
    const core::vector3df p = a ? a->node->getPosition() : core::vector3df();
    x = p.X, y = p.Y, z = p.Z;
}

void IrrlichtEngine3D::ActorSetRotation(int actor, float rx, float ry, float rz) {
    touch();
    if (ActorSlot* a = actorSlot(actor)) {
        // The rotation is kept in the slot, and the getter, ActorLookAt and ActorMoveForward read
        // it from there, not from the node.
        a->rotation.set(rx, ry, rz);
        a->node->setRotation(a->rotation);
        a->node->updateAbsolutePosition();
    }
}

void IrrlichtEngine3D::ActorGetRotation(int actor, float& rx, float& ry, float& rz) {
    const ActorSlot* a = actorSlot(actor);
    const core::vector3df r = a ? a->rotation : core::vector3df();
    rx = r.X, ry = r.Y, rz = r.Z;
}

core::vector3df IrrlichtEngine3D::actorRadius(const ActorSlot& a) const {
    const core::vector3df ext = a.restBox.getExtent() * a.node->getScale();
    // Example: a rest box 40 wide, 56 tall and 20 deep at scale 1 gives radii 10, 28, 10. The 0.5
    // floor keeps a flat or empty box from giving a zero radius.
    const f32 across = std::max(0.5f, std::min(ext.X, ext.Z) * 0.5f);
    return {across, std::max(0.5f, ext.Y * 0.5f), across};
}

// Example: a rest box from y 0 to 56 at scale 2 puts the body's centre 56 above the node's origin.
core::vector3df IrrlichtEngine3D::actorCentreOffset(const ActorSlot& a) const {
    // Models turn about their origin; keep the body's centre above it.
    return {0, a.restBox.getCenter().Y * a.node->getScale().Y, 0};
}

void IrrlichtEngine3D::ActorMoveForward(int actor, float distance) {
    touch();
    ActorSlot* a = actorSlot(actor);
    if (!a) return;
    const engine3d::Vec3 d = engine3d::HeadingDirection(a->rotation.Y);
    // Only the heading turns into motion: the step is horizontal and pitch plays no part.
    const core::vector3df step(d.x * distance, 0, d.z * distance);
    // Grounded animated actors walk: walls stop them and they fall onto floors. Ghosts,
    // free actors and static meshes move straight.
    if (a->mode != 1 || a->ghost || !a->animated) {
        a->node->setPosition(a->node->getPosition() + step);
        a->node->updateAbsolutePosition();
        return;
    }
    rebuildSelectorsIfChanged();
    // Collision moves the body's ellipsoid, whose centre sits offset above the node's origin; the
    // offset is taken away again when the node is placed.
    const core::vector3df offset = actorCentreOffset(*a), radius = actorRadius(*a);
    core::vector3df centre = a->node->getPosition() + offset;
    bool wall = false, hit = false;
    if (distance != 0) centre = collide(worldSelector_, centre, radius, step, wall, hit);
    if (worldSelector_ && worldSelector_->getTriangleCount() > 0) {
        // Each call adds one acceleration up to the maximum, so an actor walking off a ledge falls
        // faster with each step until it lands and the speed is reset.
        a->fallSpeed = std::min(a->fallSpeed + engine3d::kFallAcceleration, engine3d::kMaxFallSpeed);
        bool landed = false;
        centre = collide(worldSelector_, centre, radius, {0, -a->fallSpeed, 0}, wall, landed);
        if (landed) a->fallSpeed = 0;
    }
    a->node->setPosition(centre - offset);
    a->node->updateAbsolutePosition();
}

void IrrlichtEngine3D::ActorLookAt(int actor, float x, float, float z) {
    touch();
    ActorSlot* a = actorSlot(actor);
    if (!a) return;
    const core::vector3df p = a->node->getPosition();
    // Standing on the target's x and z gives no heading, so the rotation stays. The target's y is
    // ignored, since only the heading turns.
    if (x == p.X && z == p.Z) return;
    ActorSetRotation(actor, a->rotation.X, engine3d::HeadingTowards(x - p.X, z - p.Z), a->rotation.Z);
}

void IrrlichtEngine3D::ActorSetTexture(int actor, int texture) {
    touch();
    if (ActorSlot* a = actorSlot(actor)) {
        // Stored in the slot so that applyActorMaterials can reapply texture, tiling and flags
        // together.
        a->texture = texture;
        applyActorMaterials(*a);
    }
}

void IrrlichtEngine3D::ActorSetTextureTiling(int actor, float a, float b) {
    touch();
    if (ActorSlot* act = actorSlot(actor)) {
        act->tileU = a;
        act->tileV = b;
        applyActorMaterials(*act);
    }
}

void IrrlichtEngine3D::ActorSetVisible(int actor, bool on) {
    touch();
    if (ActorSlot* a = actorSlot(actor)) {
        a->visible = on;
        a->node->setVisible(on);
    }
}

void IrrlichtEngine3D::ActorSetGhost(int actor, bool on) {
    touch();
    // Nothing happens when the flag already has this value, so the selectors are not marked for
    // rebuilding.
    if (ActorSlot* a = actorSlot(actor); a && a->ghost != on) {
        a->ghost = on;
        // Irrlicht's picking skips debug objects.
        a->node->setIsDebugObject(on);
        selectorsChanged_ = true;
    }
}

void IrrlichtEngine3D::ActorSetRenderFlags(int actor, bool fullBright, bool translucent) {
    touch();
    if (ActorSlot* a = actorSlot(actor)) {
        a->fullBright = fullBright;
        a->translucent = translucent;
        applyActorMaterials(*a);
    }
}

void IrrlichtEngine3D::ActorSetMode(int actor, int mode) {
    touch();
    // Read by ActorMoveForward: mode 1 makes an animated actor walk with collision and gravity.
    if (ActorSlot* a = actorSlot(actor)) a->mode = mode;
}

void IrrlichtEngine3D::ActorPrepareAnimation(int actor) {
    touch();
    if (ActorSlot* a = actorSlot(actor)) {
        a->clip.prepare();
        // Also runs for actors that are not animated, because updateAnimation returns at once for
        // them.
        updateAnimation(*a);
    }
}

void IrrlichtEngine3D::ActorPlayAnimation(int actor, int first, int last, bool loop) {
    touch();
    if (ActorSlot* a = actorSlot(actor); a && a->animated) {
        // The clip is measured in steps (frameCount) and starts at the current scene time.
        a->clip.play(first, last, loop, a->frameCount, sceneMs_);
        updateAnimation(*a);
    }
}

bool IrrlichtEngine3D::ActorIsAnimating(int actor) {
    const ActorSlot* a = actorSlot(actor);
    return a && a->clip.animating(sceneMs_);
}

void IrrlichtEngine3D::updateAnimation(ActorSlot& a) {
    if (!a.animated) return;
    const int k = a.framesPerStep;
    const std::tuple<int, int, bool, bool> range{a.clip.first(), a.clip.last(), a.clip.looping(), a.clip.playing()};
    // Irrlicht's frame loop is set again only when the clip's range or state changes, while the
    // current frame is set on every call.
    if (range != a.shownRange) {
        a.shownRange = range;
        // Example with four frames per step: looping steps 2 to 5 gives frames 8 to 23. A single
        // play gives frames 8 to 20, ending on step 5's first frame.
        if (!a.clip.playing())
            a.animated->setFrameLoop(0, 0);
        else if (a.clip.looping())
            a.animated->setFrameLoop(a.clip.first() * k, a.clip.last() * k + (k - 1));
        else
            a.animated->setFrameLoop(a.clip.first() * k, a.clip.last() * k);
    }
    // The shown frame is always the first frame of a step: frameAt's step times framesPerStep.
    a.animated->setCurrentFrame(static_cast<f32>(a.clip.frameAt(sceneMs_) * k));
}

bool IrrlichtEngine3D::ActorIsInView(int actor) {
    ActorSlot* a = actorSlot(actor);
    if (!a || !a->visible || !camera_) return false;
    // The camera node is brought up to date and the view matrix is built from it here, so the test
    // works between renders.
    placeCamera();
    core::matrix4 view;
    view.buildCameraLookAtMatrixLH(camera_->getAbsolutePosition(), camera_->getTarget(), camera_->getUpVector());
    const scene::SViewFrustum frustum(camera_->getProjectionMatrix() * view);
    a->node->updateAbsolutePosition();
    // The rest box (frame 0 for animated actors) is moved into world space by the node's
    // transformation.
    core::aabbox3df box = a->restBox;
    a->node->getAbsoluteTransformation().transformBoxEx(box);
    core::vector3df corners[8];
    box.getEdges(corners);
    // Outside when every corner lies beyond one of the frustum's planes.
    for (int p = 0; p < scene::SViewFrustum::VF_PLANE_COUNT; ++p) {
        bool anyInside = false;
        for (const core::vector3df& c : corners)
            if (frustum.planes[p].classifyPointRelation(c) != core::ISREL3D_FRONT) {
                anyInside = true;
                break;
            }
        if (!anyInside) return false;
    }
    return true;
}

}  // namespace tv
