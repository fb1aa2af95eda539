#pragma once
#include <random>
#include <vector>

#include <irrlicht.h>

namespace tv {

// Bursts of glowing sparks: each spark flies out from the burst's centre in a random
// direction, falls a little and fades to nothing over the burst's life. Time is the view's
// scene time, so sparks stand still while the view is paused.
class SparkNode : public irr::scene::ISceneNode {
public:
    static constexpr int kMaxSparks = 16000;  // 4 vertices each within 16-bit indices

    SparkNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* smgr);

    // spread sets the speed: sparks leave at 5 to 5 + 2 x |spread| units a second.
    void addBurst(const irr::core::vector3df& centre, int count, float spread, irr::video::SColorf colour,
                  double lifeMs, double nowMs);
    void advance(double nowMs);
    int liveCount() const { return static_cast<int>(sparks_.size()); }

    void OnRegisterSceneNode() override;
    void render() override;
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override { return box_; }
    irr::u32 getMaterialCount() const override { return 1; }
    irr::video::SMaterial& getMaterial(irr::u32) override { return material_; }

private:
    struct Spark {
        irr::core::vector3df position, velocity;
        irr::video::SColorf colour;
        double bornMs = 0, lifeMs = 0;
    };

    std::vector<Spark> sparks_;
    double lastMs_ = 0;
    double nowMs_ = 0;
    std::minstd_rand rng_{12345};
    irr::video::SMaterial material_;
    irr::core::aabbox3d<irr::f32> box_;
    irr::core::array<irr::video::S3DVertex> vertices_;
    irr::core::array<irr::u16> indices_;
};

}  // namespace tv
