#pragma once
#include <vector>

#include "platform/fake/FakeEngine3D.h"
#include "ui/EngineView.h"

namespace tv {

// The fake engine hosted on a screen: each turn runs a turn of the fake, its drawn text
// goes to the painter at the view's place, clicks inside the view reach it.
class FakeSceneView : public ui::SceneView {
public:
    FakeSceneView(FakeEngine3D& engine, ui::Rect rect) : engine_(engine), rect_(rect) {}
    void update(std::uint32_t nowMs) override { engine_.runTurn(nowMs); }
    void draw(ui::Painter& painter) override;
    bool handleEvent(const ui::InputEvent& event) override;
    void restored() override { engine_.restore(); }

private:
    FakeEngine3D& engine_;
    ui::Rect rect_;
    bool held_[3] = {false, false, false};
};

// Makes views on the fake engine and keeps a pointer to each engine made, so tests can
// look at the scene a screen built.
class FakeEngineViews : public ui::EngineViews {
public:
    std::unique_ptr<ui::EngineView> create(ui::Rect rect, Engine3DEvents* events) override;
    // Every engine made, oldest first (null once its view is gone).
    const std::vector<FakeEngine3D*>& engines() const { return engines_; }

private:
    std::vector<FakeEngine3D*> engines_;
};

}  // namespace tv
