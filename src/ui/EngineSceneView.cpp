#include "ui/EngineSceneView.h"

#include <algorithm>

#include "ui/Painter.h"

namespace tv::ui {

namespace {

std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

EngineSceneView::EngineSceneView(IrrlichtEngine3D& view) : view_(view) {
    view_.setTextDrawer([this](const IrrlichtEngine3D::OverlayText& t) {
        if (!painter_) return;
        const auto& c = t.clip;
        painter_->setClip(Rect{c.UpperLeftCorner.X, c.UpperLeftCorner.Y, c.getWidth(), c.getHeight()});
        FontSpec font{t.font, t.points, t.bold};
        painter_->drawText(font, toU32(t.text), Point{t.x, t.y},
                           Colour{Channel(t.red), Channel(t.green), Channel(t.blue), 255});
    });
}

EngineSceneView::~EngineSceneView() { view_.setTextDrawer(nullptr); }

void EngineSceneView::draw(Painter& painter) {
    painter_ = &painter;
    view_.draw();
    painter_ = nullptr;
}

}  // namespace tv::ui
