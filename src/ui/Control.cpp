/*
 * The base handlers raise the screen's callbacks: onMouseUp on every release, and onClick only for
 * a left-button release inside the control.
 */
#include "ui/Control.h"

namespace tv::ui {

void Control::mouseDown(const InputEvent& e) {
    if (onMouseDown) onMouseDown(e);
}

void Control::mouseUp(const InputEvent& e, bool inside) {
    if (onMouseUp) onMouseUp(e);
    if (inside && e.button == MouseButton::Left && onClick) onClick();
}

}  // namespace tv::ui
