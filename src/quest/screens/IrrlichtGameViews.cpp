/*
 * Makes Irrlicht-backed 3D views: the factory keeps only the device, and each view it creates owns
 * an engine drawing into the view's rectangle plus the scene-view host wrapped around that engine.
 */
#include "quest/screens/IrrlichtGameViews.h"

#include "platform/irrlicht/IrrlichtEngine3D.h"
#include "ui/EngineSceneView.h"

namespace tv {

namespace {

class IrrlichtGameView : public GameView {
public:
    IrrlichtGameView(irr::IrrlichtDevice* device, ui::Rect r, Engine3DEvents& events)
        : engine_(device, irr::core::recti(r.x, r.y, r.x + r.w, r.y + r.h), &events), host_(engine_) {}
    Engine3D& engine() override { return engine_; }
    ui::SceneView& host() override { return host_; }

private:
    IrrlichtEngine3D engine_;
    ui::EngineSceneView host_;
};

class IrrlichtGameViews : public GameViews {
public:
    explicit IrrlichtGameViews(irr::IrrlichtDevice* device) : device_(device) {}
    std::unique_ptr<GameView> create(ui::Rect rect, Engine3DEvents& events) override {
        return std::make_unique<IrrlichtGameView>(device_, rect, events);
    }

private:
    irr::IrrlichtDevice* device_;
};

}  // namespace

std::shared_ptr<GameViews> MakeIrrlichtGameViews(irr::IrrlichtDevice* device) {
    return std::make_shared<IrrlichtGameViews>(device);
}

}  // namespace tv
