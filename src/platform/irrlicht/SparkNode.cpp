/*
 * Keeps a list of sparks that advance() moves under gravity and ages out. render() draws them each
 * frame as camera-facing quads on one additive, textured material. addBurst() appends sparks with
 * random directions, speeds and lifetimes. The caller supplies the clock to both calls, and
 * render() fades each spark by the time of the last advance().
 */
#include "platform/irrlicht/SparkNode.h"

#include <algorithm>
#include <cmath>

namespace tv {

using namespace irr;

namespace {
constexpr float kGravity = 20.0f;     // units per second squared
constexpr float kSparkSize = 0.6f;    // units across
// Bursts start at the player's eye: a spark this close would fill the view, so sparks fade
// in between these distances from the camera.
constexpr float kNearHidden = 1.0f, kNearShown = 4.0f;
constexpr u32 kDotSize = 32;          // pixels across the spark's picture

// A round dot, bright at its middle and fading to nothing at its rim: with additive blending
// black adds nothing, so the quad's corners vanish.
video::ITexture* MakeDotTexture(video::IVideoDriver* driver) {
    if (!driver) return nullptr;
    if (video::ITexture* made = driver->getTexture("tv-spark-dot")) return made;
    video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(kDotSize, kDotSize));
    if (!image) return nullptr;
    const float half = kDotSize / 2.0f;
    for (u32 y = 0; y < kDotSize; ++y)
        for (u32 x = 0; x < kDotSize; ++x) {
            // d is the pixel centre's distance from the image centre in half-widths, so the rim is
            // d = 1. k = (1 - d)^1.5 is near 255 at the middle and 0 for d >= 1, and the same
            // value goes into all four channels.
            const float d = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
            const float k = std::pow(std::clamp(1.0f - d, 0.0f, 1.0f), 1.5f);
            const auto v = static_cast<u32>(std::lround(k * 255.0f));
            image->setPixel(x, y, video::SColor(v, v, v, v));
        }
    video::ITexture* texture = driver->addTexture("tv-spark-dot", image);
    image->drop();
    return texture;
}
}  // namespace

SparkNode::SparkNode(scene::ISceneNode* parent, scene::ISceneManager* smgr) : scene::ISceneNode(parent, smgr, -1) {
    material_.MaterialType = video::EMT_TRANSPARENT_ADD_COLOR;
    material_.Lighting = false;
    material_.ZWriteEnable = false;
    material_.BackfaceCulling = false;
    material_.setTexture(0, MakeDotTexture(smgr->getVideoDriver()));
    // The bounding box stays a point at the origin, so automatic culling would hide sparks
    // anywhere else.
    setAutomaticCulling(scene::EAC_OFF);
    box_.reset(core::vector3df(0, 0, 0));
}

void SparkNode::addBurst(const core::vector3df& centre, int count, float spread, video::SColorf colour,
                         double lifeMs, double nowMs) {
    // Caps the list at kMaxSparks; when the list is full, count is zero or less and the loop adds
    // nothing.
    count = std::min(count, kMaxSparks - static_cast<int>(sparks_.size()));
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f), zeroOne(0.0f, 1.0f);
    const float maxSpeed = 5.0f + 2.0f * std::fabs(spread);
    for (int i = 0; i < count; ++i) {
        core::vector3df dir;
        // Keeping only points inside the unit ball spreads the directions evenly once they are
        // normalized. Points near zero are thrown out because they cannot be normalized well.
        do {
            dir.set(unit(rng_), unit(rng_), unit(rng_));
        } while (dir.getLengthSQ() > 1.0f || dir.getLengthSQ() < 1e-4f);
        dir.normalize();
        // Example: spread 10 gives maxSpeed 25, so speeds fall evenly between 5 and 25.
        const float speed = 5.0f + (maxSpeed - 5.0f) * zeroOne(rng_);
        // Each spark lives between two thirds of the burst's life and all of it.
        const double life = lifeMs * (0.66 + 0.34 * zeroOne(rng_));
        sparks_.push_back(Spark{centre, dir * speed, colour, nowMs, life});
    }
    // The list was empty before this burst, so the clock restarts here and the next advance() does
    // not move the new sparks through the idle time since the last one.
    if (sparks_.size() == static_cast<size_t>(count)) lastMs_ = nowMs;
}

void SparkNode::advance(double nowMs) {
    // A clock that goes backwards gives dt 0 rather than running sparks in reverse.
    const float dt = static_cast<float>(std::max(0.0, nowMs - lastMs_) / 1000.0);
    lastMs_ = nowMs;
    nowMs_ = nowMs;
    sparks_.erase(std::remove_if(sparks_.begin(), sparks_.end(),
                                 [&](const Spark& s) { return nowMs - s.bornMs >= s.lifeMs; }),
                  sparks_.end());
    for (Spark& s : sparks_) {
        s.velocity.Y -= kGravity * dt;
        s.position += s.velocity * dt;
    }
}

void SparkNode::OnRegisterSceneNode() {
    // These sparks write no depth, so the transparent pass draws them after solid geometry, and
    // the depth test still hides them behind it.
    if (IsVisible && !sparks_.empty()) SceneManager->registerNodeForRendering(this, scene::ESNRP_TRANSPARENT);
    ISceneNode::OnRegisterSceneNode();
}

void SparkNode::render() {
    scene::ICameraSceneNode* camera = SceneManager->getActiveCamera();
    if (!camera || sparks_.empty()) return;
    // Quads face the camera: build them from the view's right and up directions.
    const core::matrix4& view = camera->getViewMatrix();
    // Elements 0, 4, 8 and 1, 5, 9 of the view matrix are the camera's x and y axes in world
    // space. Scaled to half a spark, they give each quad's corner offsets.
    core::vector3df right(view[0], view[4], view[8]), up(view[1], view[5], view[9]);
    right.normalize();
    up.normalize();
    right *= kSparkSize * 0.5f;
    up *= kSparkSize * 0.5f;

    const core::vector3df eye = camera->getAbsolutePosition();

    vertices_.set_used(0);
    indices_.set_used(0);
    for (const Spark& s : sparks_) {
        // Example: a spark 2.5 units from the eye gets (2.5 - 1) / 3 = 0.5. Halfway through its
        // life it also gets 0.5 from age, so fade is 0.25.
        const float near = std::clamp((s.position.getDistanceFrom(eye) - kNearHidden) / (kNearShown - kNearHidden), 0.0f, 1.0f);
        const float fade = near * static_cast<float>(std::clamp(1.0 - (nowMs_ - s.bornMs) / s.lifeMs, 0.0, 1.0));
        if (fade <= 0) continue;
        const video::SColor c = video::SColorf(s.colour.r * fade, s.colour.g * fade, s.colour.b * fade).toSColor();
        // This fits in 16 bits because kMaxSparks quads use at most 64000 vertices.
        const u16 base = static_cast<u16>(vertices_.size());
        vertices_.push_back(video::S3DVertex(s.position - right + up, core::vector3df(0, 0, -1), c, {0, 0}));
        vertices_.push_back(video::S3DVertex(s.position + right + up, core::vector3df(0, 0, -1), c, {1, 0}));
        vertices_.push_back(video::S3DVertex(s.position + right - up, core::vector3df(0, 0, -1), c, {1, 1}));
        vertices_.push_back(video::S3DVertex(s.position - right - up, core::vector3df(0, 0, -1), c, {0, 1}));
        const u16 order[6] = {0, 1, 2, 0, 2, 3};
        for (u16 i : order) indices_.push_back(static_cast<u16>(base + i));
    }
    if (indices_.empty()) return;
    video::IVideoDriver* driver = SceneManager->getVideoDriver();
    driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
    driver->setMaterial(material_);
    driver->drawIndexedTriangleList(vertices_.const_pointer(), vertices_.size(), indices_.const_pointer(),
                                    indices_.size() / 3);
}

}  // namespace tv
