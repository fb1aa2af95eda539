/*
 * Puts a fake engine on screen for tests. A FakeView owns one FakeEngine3D and the FakeSceneView
 * that paints its drawn text at the view's corner and passes it left and right clicks as buttons 1
 * and 2. A gone view's entry in the factory's list turns null instead of being removed, so
 * positions in the list stay put.
 */
#include "platform/fake/FakeEngineView.h"

#include <algorithm>

#include "ui/Painter.h"

namespace tv {

void FakeSceneView::draw(ui::Painter& painter) {
    painter.setClip(rect_);
    for (const auto& t : engine_.drawnText())
        painter.drawText(ui::FontSpec{t.font, t.size, t.bold}, ui::toU32(t.text),
                         ui::Point{rect_.x + static_cast<int>(t.x), rect_.y + static_cast<int>(t.y)},
                         ui::Colour::fromWindows(t.colour));
}

bool FakeSceneView::handleEvent(const ui::InputEvent& e) {
    using K = ui::InputEvent::Kind;
    if ((e.kind != K::MouseDown && e.kind != K::MouseUp) || e.button == ui::MouseButton::Middle) return false;
    // Middle clicks were refused above, so every button that is not left reaches the engine as 2;
    // held_ is indexed by 1 and 2 only.
    const int button = e.button == ui::MouseButton::Left ? 1 : 2;
    if (e.kind == K::MouseDown) {
        if (!rect_.contains(e.pos)) return false;
        held_[button] = true;
        engine_.pressMouse(button);
        return true;
    }
    // A button pressed in the view is released to it wherever the mouse went meanwhile.
    if (!held_[button]) return false;
    held_[button] = false;
    engine_.releaseMouse(button);
    return true;
}

namespace {

class FakeView : public ui::EngineView {
public:
    FakeView(ui::Rect rect, Engine3DEvents* events, std::vector<FakeEngine3D*>& registry)
        : engine_(events), host_(engine_, rect), registry_(registry) {
        registry_.push_back(&engine_);
    }
    ~FakeView() override { std::replace(registry_.begin(), registry_.end(), &engine_, static_cast<FakeEngine3D*>(nullptr)); }
    Engine3D& engine() override { return engine_; }
    ui::SceneView& sceneView() override { return host_; }

private:
    // Declared before host_, which keeps a reference to it, so the engine is built before the view
    // that uses it and outlives it.
    FakeEngine3D engine_;
    FakeSceneView host_;
    std::vector<FakeEngine3D*>& registry_;
};

}  // namespace

std::unique_ptr<ui::EngineView> FakeEngineViews::create(ui::Rect rect, Engine3DEvents* events) {
    return std::make_unique<FakeView>(rect, events, engines_);
}

}  // namespace tv
