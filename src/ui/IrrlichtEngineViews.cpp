/*
 * Creates each 3D view as an Irrlicht engine on the shared device plus a scene host built over
 * that engine, both owned by the view.
 */
#include "ui/IrrlichtEngineViews.h"

#include "ui/EngineSceneView.h"

namespace tv::ui {

namespace {

class IrrlichtView : public EngineView {
public:
    // The rect becomes Irrlicht corners: at (10,20) sized 100x50 it gives (10,20)-(110,70).
    IrrlichtView(irr::IrrlichtDevice* device, Rect r, Engine3DEvents* events)
        : engine_(device, irr::core::recti(r.x, r.y, r.x + r.w, r.y + r.h), events), host_(engine_) {}
    Engine3D& engine() override { return engine_; }
    SceneView& sceneView() override { return host_; }

private:
    IrrlichtEngine3D engine_;
    // Declared after engine_, so the engine exists before the host is built on it.
    EngineSceneView host_;
};

}  // namespace

std::unique_ptr<EngineView> IrrlichtEngineViews::create(Rect rect, Engine3DEvents* events) {
    return std::make_unique<IrrlichtView>(device_, rect, events);
}

}  // namespace tv::ui
