/*
 * Draws a screen in layers (fill, picture, hosted view, controls, highlight frame, then overlays)
 * and routes canvas input to the controls as screen-local positions. A press captures the control
 * under it, so the following moves and release go to that control. Keys pass through onKeyDown,
 * Escape, the focused control, then button navigation; focus, capture and highlight are plain
 * pointers to owned controls.
 */
#include "ui/Screen.h"

#include <algorithm>

#include "ui/Painter.h"
#include "ui/SceneView.h"
#include "ui/ScreenStack.h"

namespace tv::ui {

Timer& Screen::addTimer(std::string name, int intervalMs, bool enabled) {
    timers_.push_back(std::make_unique<Timer>(std::move(name), intervalMs, enabled));
    // Timers run while their screen is loaded.
    if (stack_ && stack_->isLoaded(this)) stack_->timers().add(*timers_.back());
    return *timers_.back();
}

Control* Screen::find(const std::string& name) const {
    for (const auto& c : controls_)
        if (c->name() == name) return c.get();
    return nullptr;
}

void Screen::focusControl(Control* control) {
    // Refocusing the focused control sends no focusChanged calls.
    if (control == focused_) return;
    if (focused_) focused_->focusChanged(false);
    focused_ = control;
    if (focused_) focused_->focusChanged(true);
}

void Screen::draw(Painter& painter) {
    Rect canvas{0, 0, kCanvasWidth, kCanvasHeight};
    // A screen that reaches past the canvas is clipped to it.
    Rect area = rect.intersect(canvas);
    Point origin{rect.x, rect.y};
    painter.setClip(area);
    // Shaped screens skip the fill, so the see-through pixels of their picture show what lies
    // beneath.
    if (!shaped) painter.fillRect(area, backColour);
    if (!background.empty()) painter.drawPicture(background, origin, {rect.w, rect.h}, shaped);
    if (sceneView) {
        painter.drawSceneView(*sceneView);
        // Controls need the screen clip set again once the hosted view has drawn.
        painter.setClip(area);
    }
    for (const auto& c : controls_) {
        if (!c->visible) continue;
        painter.setClip(c->rect.movedBy(origin).intersect(area));
        c->draw(painter, origin);
    }
    if (highlighted_ && highlighted_->visible) {
        painter.setClip(area);
        painter.frameRect(highlighted_->rect.movedBy(origin), colours::white);
    }
    // Overlays come after every control and are clipped only to the canvas, so an open overlay
    // lies above later controls and may reach past the screen.
    for (const auto& c : controls_) {
        if (!c->visible || c->overlayRect().empty()) continue;
        painter.setClip(canvas);
        c->drawOverlay(painter, origin);
    }
    painter.setClip(canvas);
}

Control* Screen::controlAt(Point local) const {
    // An open drop-down covers what lies under it.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        Control* c = it->get();
        if (c->visible && c->enabled && c->overlayRect().contains(local)) return c;
    }
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        Control* c = it->get();
        if (c->visible && c->enabled && c->rect.contains(local)) return c;
    }
    return nullptr;
}

static InputEvent toLocal(const InputEvent& e, const Rect& rect) {
    InputEvent local = e;
    local.pos = {e.pos.x - rect.x, e.pos.y - rect.y};
    return local;
}

void Screen::mouseDown(const InputEvent& e) {
    InputEvent local = toLocal(e, rect);
    Control* c = controlAt(local.pos);
    // Clicking elsewhere closes an open drop-down.
    if (focused_ && focused_ != c) focusControl(nullptr);
    if (!c) {
        backgroundPressed_ = true;
        onBackgroundMouseDown(local);
        return;
    }
    if (c->takesFocus()) focusControl(c);
    // Capture does not depend on focus: the release goes to the pressed control wherever it
    // happens.
    captured_ = c;
    c->mouseDown(local);
}

void Screen::mouseUp(const InputEvent& e) {
    InputEvent local = toLocal(e, rect);
    Control* c = captured_;
    captured_ = nullptr;
    if (backgroundPressed_) {
        backgroundPressed_ = false;
        onBackgroundMouseUp(local);
    }
    if (!c) return;
    // Inside is tested against the control's own rectangle, not its overlay.
    c->mouseUp(local, c->rect.contains(local.pos));
}

void Screen::mouseMove(const InputEvent& e) {
    InputEvent local = toLocal(e, rect);
    if (captured_) captured_->mouseMove(local);
}

void Screen::mouseWheel(const InputEvent& e) {
    InputEvent local = toLocal(e, rect);
    if (Control* c = controlAt(local.pos)) c->wheel(local);
}

void Screen::keyDown(const InputEvent& e) {
    if (onKeyDown(e)) return;
    // Tab leaves a text box or list for the buttons.
    if (navigable && e.key == keys::Tab) focusControl(nullptr);
    const bool controlHasKeys = focused_ && focused_->visible && focused_->enabled;
    // Escape closes the screen from a text box too; only an open drop-down keeps it to fold up.
    if (e.key == keys::Escape && !(controlHasKeys && !focused_->overlayRect().empty()) && pressClose()) return;
    if (controlHasKeys) {
        focused_->keyDown(e);
        return;
    }
    if (navigable) navigate(e);
}

bool Screen::pressClose() {
    Control* close = closeButton.empty() ? nullptr : find(closeButton);
    if (!close || !close->visible || !close->enabled) return false;
    press(*close);
    return true;
}

bool Screen::navigate(const InputEvent& e) {
    std::vector<Control*> buttons;
    for (const auto& c : controls_)
        if (c->pressable() && c->visible && c->enabled && c->onClick) buttons.push_back(c.get());
    auto at = std::find(buttons.begin(), buttons.end(), highlighted_);
    switch (e.key) {
        case keys::Tab: case keys::Right: case keys::Down: case keys::Left: case keys::Up: {
            if (buttons.empty()) return false;
            const bool back = e.key == keys::Left || e.key == keys::Up || (e.key == keys::Tab && e.shift);
            const auto count = static_cast<std::ptrdiff_t>(buttons.size());
            // With no highlight, forward starts at -1 and back at 0: with 4 buttons, forward gives
            // (-1+1)%4 = 0 and back gives (0+3)%4 = 3. Steps wrap at both ends.
            std::ptrdiff_t index = at == buttons.end() ? (back ? 0 : -1) : at - buttons.begin();
            index = (index + (back ? count - 1 : 1)) % count;
            highlighted_ = buttons[static_cast<std::size_t>(index)];
            return true;
        }
        case keys::Return: case keys::Space:
            // A highlight that is now hidden, disabled or without a handler is not in the list, so
            // nothing is pressed.
            if (at == buttons.end()) return false;
            press(**at);
            return true;
        default:
            return false;
    }
}

void Screen::press(Control& button) {
    // As a click at its middle would: the picture goes down and up, then the click.
    InputEvent e;
    e.kind = InputEvent::Kind::MouseDown;
    // A screen-local middle point, as a real press would give; the release counts as inside.
    e.pos = {button.rect.x + button.rect.w / 2, button.rect.y + button.rect.h / 2};
    button.mouseDown(e);
    e.kind = InputEvent::Kind::MouseUp;
    button.mouseUp(e, true);
}


}  // namespace tv::ui
