/*
 * Draws picture buttons and boxes offset by the screen's origin, and tracks a left press so that a
 * later release inside the button counts as a click.
 */
#include "ui/PictureButton.h"

#include "ui/Painter.h"

namespace tv::ui {

void PictureButton::draw(Painter& painter, Point origin) {
    if (stretch)
        painter.drawPictureStretched(currentPicture(), rect.movedBy(origin), false);
    else
        painter.drawPicture(currentPicture(), {origin.x + rect.x, origin.y + rect.y}, {rect.w, rect.h}, false);
}

void PictureButton::mouseDown(const InputEvent& e) {
    if (e.button == MouseButton::Left) down_ = true;
    Control::mouseDown(e);
}

void PictureButton::mouseUp(const InputEvent& e, bool inside) {
    // Read before clearing: a click needs a left press on this button and then a left release
    // inside it, while onMouseUp fires on every release.
    bool wasDown = down_;
    if (e.button == MouseButton::Left) down_ = false;
    if (onMouseUp) onMouseUp(e);
    if (wasDown && inside && e.button == MouseButton::Left && onClick) onClick();
}

void PictureBox::draw(Painter& painter, Point origin) {
    if (picture.empty()) return;
    painter.drawPicture(picture, {origin.x + rect.x, origin.y + rect.y}, {rect.w, rect.h}, false);
}

}  // namespace tv::ui
