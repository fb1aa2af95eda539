/*
 * Adapts an Irrlicht view to the toolkit. The constructor installs a text drawer that the view
 * calls for its overlay text. That drawer only paints while draw or drawOverlay has stored the
 * current painter. Mouse presses and releases are turned into Irrlicht events. The destructor
 * clears the drawer, so the view holds no callback into this object afterwards.
 */
#include "ui/EngineSceneView.h"

#include <algorithm>
#include <cmath>

#include "ui/Painter.h"

namespace tv::ui {

namespace {

std::uint8_t Channel(float value) {
    // Clamps to 0..1, then scales and rounds: 0.5 gives 127.5, which lround makes 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

EngineSceneView::EngineSceneView(IrrlichtEngine3D& view) : view_(view) {
    view_.setTextDrawer([this](const IrrlichtEngine3D::OverlayText& t) {
        // Outside draw and drawOverlay the painter is null, and the text is dropped.
        if (!painter_) return;
        const auto& c = t.clip;
        // Each text is clipped to the clip rectangle the view gives with it.
        painter_->setClip(Rect{c.UpperLeftCorner.X, c.UpperLeftCorner.Y, c.getWidth(), c.getHeight()});
        FontSpec font{t.font, t.points, t.bold};
        painter_->drawText(font, toU32(t.text), Point{t.x, t.y},
                           Colour{Channel(t.red), Channel(t.green), Channel(t.blue), 255});
    });
}

Rect EngineSceneView::area() const {
    const irr::core::recti r = view_.viewRect();
    return {r.UpperLeftCorner.X, r.UpperLeftCorner.Y, r.getWidth(), r.getHeight()};
}

bool EngineSceneView::handleEvent(const InputEvent& e) {
    using K = InputEvent::Kind;
    irr::SEvent raw{};
    // Only mouse presses and releases are forwarded; any other kind returns false at once.
    if (e.kind != K::MouseDown && e.kind != K::MouseUp) return false;
    bool down = e.kind == K::MouseDown;
    raw.EventType = irr::EET_MOUSE_INPUT_EVENT;
    raw.MouseInput.X = e.pos.x;
    raw.MouseInput.Y = e.pos.y;
    switch (e.button) {
        case MouseButton::Left: raw.MouseInput.Event = down ? irr::EMIE_LMOUSE_PRESSED_DOWN : irr::EMIE_LMOUSE_LEFT_UP; break;
        case MouseButton::Right: raw.MouseInput.Event = down ? irr::EMIE_RMOUSE_PRESSED_DOWN : irr::EMIE_RMOUSE_LEFT_UP; break;
        case MouseButton::Middle: raw.MouseInput.Event = down ? irr::EMIE_MMOUSE_PRESSED_DOWN : irr::EMIE_MMOUSE_LEFT_UP; break;
    }
    return view_.handleEvent(raw);
}

EngineSceneView::~EngineSceneView() { view_.setTextDrawer(nullptr); }

void EngineSceneView::draw(Painter& painter) {
    // The painter is stored only for the length of the view's draw call, so the text drawer can
    // reach it.
    painter_ = &painter;
    view_.draw();
    painter_ = nullptr;
}

void EngineSceneView::drawOverlay(Painter& painter) {
    painter_ = &painter;
    view_.drawOverlay();
    painter_ = nullptr;
}

}  // namespace tv::ui
