#pragma once
#include "platform/irrlicht/IrrlichtEngine3D.h"
#include "ui/SceneView.h"

namespace tv::ui {

// Hosts an engine view on a screen: the view's overlay text is drawn by the toolkit's
// TrueType painter, clipped to the view, and window focus and restore reach the view.
class EngineSceneView : public SceneView {
public:
    explicit EngineSceneView(IrrlichtEngine3D& view);
    ~EngineSceneView() override;
    EngineSceneView(const EngineSceneView&) = delete;
    EngineSceneView& operator=(const EngineSceneView&) = delete;

    void update(std::uint32_t nowMs) override { view_.update(nowMs); }
    void draw(Painter& painter) override;
    // The toolkit's mouse event, as the Irrlicht event the view reads.
    bool handleEvent(const InputEvent& event) override;
    void restored() override { view_.raiseRestored(); }
    std::optional<std::uint64_t> stillPicture() const override { return view_.stillRevision(); }
    void drawOverlay(Painter& painter) override;
    Rect area() const override;

private:
    IrrlichtEngine3D& view_;
    Painter* painter_ = nullptr;  // set only while the view draws
};

}  // namespace tv::ui
