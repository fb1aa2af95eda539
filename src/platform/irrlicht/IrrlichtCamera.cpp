// The camera of a view is the player: an eye on top of a body that walls stop.
#include <algorithm>
#include <cmath>

#include <irrlicht.h>

#include "platform/irrlicht/IrrlichtEngine3D.h"

namespace tv {

using namespace irr;

namespace {

// From the eye down to the centre of the body's ellipsoid.
const core::vector3df kEyeAboveCentre(0, engine3d::kEyeHeight - engine3d::kBodyHalfHeight, 0);
// Radii of the body's ellipsoid: the body radius across, and half the body's height up.
const core::vector3df kBodyRadius(engine3d::kBodyRadius, engine3d::kBodyHalfHeight, engine3d::kBodyRadius);
// A surface this steep or steeper is a wall rather than a floor or a ramp.
constexpr f32 kFloorNormalY = 0.7f;

}  // namespace

void IrrlichtEngine3D::placeCamera() {
    if (!camera_) return;
    const core::vector3df eye(cameraPos_.x, cameraPos_.y, cameraPos_.z);
    // The target is the look direction added to the eye, and up is always +Y. Clamping the pitch
    // to ±89 keeps the view from lining up with up.
    const engine3d::Vec3 look = engine3d::HeadingDirection(heading_, pitch_);
    camera_->setPosition(eye);
    camera_->updateAbsolutePosition();
    camera_->setTarget(eye + core::vector3df(look.x, look.y, look.z));
    camera_->setUpVector({0, 1, 0});
}

core::vector3df IrrlichtEngine3D::collide(scene::ITriangleSelector* world, const core::vector3df& centre,
                                          const core::vector3df& radius, const core::vector3df& move, bool& hitWall,
                                          bool& hitAnything) {
    // hitWall is only ever set to true here, so callers start it as false.
    hitAnything = false;
    // With no world triangles or no movement, the move is applied in full.
    if (!world || world->getTriangleCount() == 0 || move.getLengthSQ() == 0) return centre + move;
    // Irrlicht reports a hit by changing the triangle it is given.
    const core::triangle3df none(core::vector3df(-1e9f), core::vector3df(-1e9f), core::vector3df(-1e9f));
    core::triangle3df hit = none;
    core::vector3df hitPoint;
    bool falling = false;
    scene::ISceneNode* hitNode = nullptr;
    const core::vector3df result = smgr_->getSceneCollisionManager()->getCollisionResultPosition(
        world, centre, radius, move, hit, hitPoint, falling, hitNode, 0.0005f, core::vector3df(0, 0, 0));
    if (hit != none) {
        hitAnything = true;
        core::vector3df normal = hit.getNormal();
        normal.normalize();
        // A normal with |Y| below 0.7 is steeper than about 46 degrees: normal.Y 0.5 is a wall,
        // 0.8 a ramp.
        if (std::fabs(normal.Y) < kFloorNormalY) hitWall = true;
    }
    // Sliding along a wall at a shallow angle still counts when most of the step was lost.
    const core::vector3df wanted(move.X, 0, move.Z), got(result.X - centre.X, 0, result.Z - centre.Z);
    // Example: a wanted step of 10 units that gains only 4 horizontally counts as a wall, even
    // when the triangle hit was a ramp.
    if (wanted.getLengthSQ() > 1e-6f && got.getLength() < 0.5f * wanted.getLength()) hitWall = true;
    return result;
}

bool IrrlichtEngine3D::LineIsClear(float x1, float y1, float z1, float x2, float y2, float z2) {
    // Without a scene or world triangles nothing blocks the line. This uses the world selector,
    // not the camera's.
    if (!smgr_) return true;
    rebuildSelectorsIfChanged();
    if (!worldSelector_ || worldSelector_->getTriangleCount() == 0) return true;
    core::vector3df hitPoint;
    core::triangle3df hit;
    scene::ISceneNode* hitNode = nullptr;
    return !smgr_->getSceneCollisionManager()->getCollisionPoint(core::line3df(x1, y1, z1, x2, y2, z2), worldSelector_,
                                                                 hitPoint, hit, hitNode);
}

void IrrlichtEngine3D::CameraSetPosition(float x, float y, float z) {
    touch();
    cameraPos_ = {x, y, z};
    // A placed camera starts falling from rest.
    fallSpeed_ = 0;
    placeCamera();
}

void IrrlichtEngine3D::CameraGetPosition(float& x, float& y, float& z) {
    x = cameraPos_.x, y = cameraPos_.y, z = cameraPos_.z;
}

void IrrlichtEngine3D::CameraSetRotation(float heading, float pitch) {
    touch();
    heading_ = engine3d::NormaliseHeading(heading);
    // Example: a pitch of 120 becomes 89.
    pitch_ = std::clamp(pitch, -89.0f, 89.0f);
    placeCamera();
}

void IrrlichtEngine3D::CameraGetRotation(float& heading, float& pitch) {
    heading = heading_;
    pitch = pitch_;
}

void IrrlichtEngine3D::CameraLookAt(float x, float y, float z) {
    touch();
    const float dx = x - cameraPos_.x, dy = y - cameraPos_.y, dz = z - cameraPos_.z;
    // Looking at the eye itself gives no direction, so the rotation stays.
    if (dx == 0 && dy == 0 && dz == 0) return;
    CameraSetRotation(engine3d::HeadingTowards(dx, dz), engine3d::PitchTowards(dx, dy, dz));
}

void IrrlichtEngine3D::CameraTurn(float amount, float pitchAmount) {
    touch();
    // Turn amounts are scaled to degrees. CameraSetRotation then wraps the heading and clamps the
    // pitch.
    CameraSetRotation(heading_ + amount * engine3d::kTurnDegreesPerUnit,
                      pitch_ + pitchAmount * engine3d::kTurnDegreesPerUnit);
}

void IrrlichtEngine3D::CameraMove(float speed) {
    touch();
    if (!smgr_) return;
    rebuildSelectorsIfChanged();
    // The body's centre lies below the eye. Collision moves the centre, and the eye is put back on
    // top afterwards.
    core::vector3df centre = core::vector3df(cameraPos_.x, cameraPos_.y, cameraPos_.z) - kEyeAboveCentre;
    bool hitWall = false, hitAnything = false;
    if (speed != 0) {
        const engine3d::Vec3 d = engine3d::HeadingDirection(heading_);
        centre = collide(cameraSelector_, centre, kBodyRadius, {d.x * speed, 0, d.z * speed}, hitWall, hitAnything);
    }
    // Gravity: with nothing in the scene to stand on, the player floats where they are.
    if (cameraSelector_ && cameraSelector_->getTriangleCount() > 0) {
        fallSpeed_ = std::min(fallSpeed_ + engine3d::kFallAcceleration, engine3d::kMaxFallSpeed);
        bool ignoredWall = false, landed = false;
        // Walls met while falling are ignored, so only the walk can raise a camera collision
        // event.
        centre = collide(cameraSelector_, centre, kBodyRadius, {0, -fallSpeed_, 0}, ignoredWall, landed);
        if (landed) fallSpeed_ = 0;
    }
    const core::vector3df eye = centre + kEyeAboveCentre;
    cameraPos_ = {eye.X, eye.Y, eye.Z};
    placeCamera();
    // The event is sent only when events_ is set.
    if (hitWall && events_) events_->CameraCollision(0);
}

}  // namespace tv
