/*
 * Keeps the loaded screens in two vectors. owned_ holds ownership, and order_ holds drawing order
 * with the last on top. unloaded_ parks unloaded screens until collectUnloaded destroys them, so a
 * handler can unload its own screen and keep running. Input enters through handleInput, which
 * records held keys, offers mouse presses and releases to scene views, then dispatches to a screen
 * chosen by position, capture or focus. Handlers run through guard, which sends any std::exception
 * to report. tick, restoreViews and forwardToSceneView walk copies of order_ and recheck isLoaded,
 * because handlers may load or unload screens.
 */
#include "ui/ScreenStack.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "ui/ErrorReport.h"
#include "ui/MessageBox.h"
#include "ui/Painter.h"
#include "ui/SceneView.h"

namespace tv::ui {

// Centring splits the spare room evenly and rounds down: a spare width of 441 gives x = 220,
// leaving the odd pixel on the right.
Screen& ScreenStack::load(std::unique_ptr<Screen> screen) {
    Screen& ref = *screen;
    // The back-pointer and ownership are in place before onLoad runs, so onLoad can already reach
    // the stack.
    ref.stack_ = this;
    if (ref.centred) {
        ref.rect.x = (kCanvasWidth - ref.rect.w) / 2;
        ref.rect.y = (kCanvasHeight - ref.rect.h) / 2;
    }
    owned_.push_back(std::move(screen));
    // Appended on top of the drawing order, but the visible flag is left as it is.
    order_.push_back(&ref);
    // The screen's timers join the stack's TimerService and fire only while the screen stays
    // loaded.
    for (const auto& t : ref.timers()) timers_.add(*t);
    // Runs last, after the screen is registered, so onLoad may call show, find or isLoaded on it.
    ref.onLoad();
    return ref;
}

void ScreenStack::show(Screen& screen) {
    // Showing a screen that is not loaded does nothing.
    if (!isLoaded(&screen)) return;
    screen.visible = true;
    auto it = std::find(order_.begin(), order_.end(), &screen);
    // The screen is taken out and put back in, so showing an already visible screen also raises
    // it.
    order_.erase(it);
    // A screen shown while a message box is up goes under the box, which keeps the focus.
    std::size_t index = order_.size();
    // An ordinary screen goes just below the first visible alwaysOnTop screen. For example, with
    // [A, B, Box] and Box on top, showing A gives [B, A, Box], and Box keeps the focus.
    if (!screen.alwaysOnTop)
        index = static_cast<std::size_t>(
            std::find_if(order_.begin(), order_.end(), [](Screen* s) { return s->alwaysOnTop && s->visible; }) -
            order_.begin());
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(index), &screen);
    // The screen takes focus only when it landed at the very top.
    if (index + 1 == order_.size()) setFocus(screen);
}

void ScreenStack::hide(Screen& screen) {
    // The screen stays in order_; only focus moves, and only if this screen held it.
    screen.visible = false;
    if (focused_ == &screen) focusTopmost();
}

void ScreenStack::unload(Screen& screen) {
    auto it = std::find(order_.begin(), order_.end(), &screen);
    // A screen that is not loaded, including one already unloaded, is ignored.
    if (it == order_.end()) return;
    order_.erase(it);
    auto own = std::find_if(owned_.begin(), owned_.end(), [&](const auto& p) { return p.get() == &screen; });
    // The screen is parked rather than destroyed, so callers holding it stay valid until
    // collectUnloaded.
    unloaded_.push_back(std::move(*own));
    owned_.erase(own);
    // Clearing the capture keeps later moves and releases from reaching the unloaded screen.
    if (captured_ == &screen) captured_ = nullptr;
    for (const auto& t : screen.timers()) timers_.remove(*t);
    screen.visible = false;
    // onUnload runs after the screen has left order_, so find and isLoaded no longer see it.
    screen.onUnload();
    // Focus moves to the topmost remaining visible, enabled screen, or to none.
    if (focused_ == &screen) {
        focused_ = nullptr;
        focusTopmost();
    }
}

// Only sets the flag: a disabled focused screen keeps focused_, but keyboardTarget passes it over.
void ScreenStack::setEnabled(Screen& screen, bool enabled) { screen.enabled = enabled; }

void ScreenStack::setFocus(Screen& screen) {
    // Hidden or unloaded screens cannot take focus, but a disabled one can.
    if (!isLoaded(&screen) || !screen.visible) return;
    // Focusing the focused screen again raises no second onGotFocus.
    if (focused_ == &screen) return;
    focused_ = &screen;
    screen.onGotFocus();
}

void ScreenStack::focusTopmost() {
    // Walks from the top down and picks the first screen that is both visible and enabled.
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        if ((*it)->visible && (*it)->enabled) {
            setFocus(**it);
            return;
        }
    }
    focused_ = nullptr;
}

Screen* ScreenStack::find(const std::string& name) const {
    // With duplicate names, the lowest match in drawing order wins.
    for (Screen* s : order_)
        if (s->name() == name) return s;
    return nullptr;
}

bool ScreenStack::isLoaded(const Screen* screen) const {
    return std::find(order_.begin(), order_.end(), screen) != order_.end();
}

Screen* ScreenStack::screenAt(Point p) const {
    // Topmost first, so where screens overlap the one drawn last gets the point.
    for (auto it = order_.rbegin(); it != order_.rend(); ++it)
        if ((*it)->visible && (*it)->enabled && (*it)->rect.contains(p)) return *it;
    return nullptr;
}

Screen* ScreenStack::keyboardTarget() const {
    // Falls back to the topmost usable screen without changing focused_.
    if (focused_ && focused_->visible && focused_->enabled) return focused_;
    for (auto it = order_.rbegin(); it != order_.rend(); ++it)
        if ((*it)->visible && (*it)->enabled) return *it;
    return nullptr;
}

bool ScreenStack::guard(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        report(DescribeError(e));
    }
    return false;
}

void ScreenStack::report(const std::string& message) {
    // Every message is printed to stderr before any box is shown.
    std::fprintf(stderr, "thornvale: %s\n", message.c_str());
    // An error while the error is shown (the title itself cannot load) ends in the
    // toolkit's own message box, which needs nothing of the game.
    if (!errorHandler_ || reporting_) {
        ShowMessageBox(*this, "Thornvale", message);
        return;
    }
    // The flag makes an error raised while the handler runs fall back to the message box instead
    // of re-entering the handler.
    reporting_ = true;
    try {
        errorHandler_(message);
    } catch (const std::exception& e) {
        ShowMessageBox(*this, "Thornvale", message + "\n" + DescribeError(e));
    }
    reporting_ = false;
}

void ScreenStack::handleInput(const InputEvent& e) {
    // Held state is recorded before anything that may throw, so it stays right even when a handler
    // fails.
    held_.update(e);
    // Its result is not used here, so a press handled by a view still reaches the screen.
    forwardToSceneView(e);
    guard([&] { dispatchInput(e); });
}

void ScreenStack::dispatchInput(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::MouseDown: {
            Screen* s = screenAt(e.pos);
            if (!s) return;
            // A press focuses the screen under it and captures it, so moves and the release go
            // there even after the pointer leaves.
            if (s != focused_) setFocus(*s);
            captured_ = s;
            s->mouseDown(e);
            break;
        }
        case K::MouseUp:
            // The release goes where the press went, so a button always pops back up.
            if (captured_) {
                Screen* s = captured_;
                // The capture is cleared before the handler runs, so a throwing mouseUp cannot
                // leave it set.
                captured_ = nullptr;
                s->mouseUp(e);
            }
            break;
        case K::MouseMove:
            // Moves with no button held reach no screen.
            if (captured_) captured_->mouseMove(e);
            break;
        case K::Wheel:
            // The wheel follows the pointer, not the focus.
            if (Screen* s = screenAt(e.pos)) s->mouseWheel(e);
            break;
        case K::KeyDown:
            if (Screen* s = keyboardTarget()) s->keyDown(e);
            break;
        case K::KeyUp:
            // Screens get no key release; only held_ records it.
            break;
    }
}

bool ScreenStack::forwardToSceneView(const InputEvent& event) {
    using K = InputEvent::Kind;
    if (event.kind != K::MouseDown && event.kind != K::MouseUp) return false;
    Screen* s = screenAt(event.pos);
    // A release reaches every view, so a button pressed in a view is released to it
    // wherever the mouse went meanwhile.
    if (event.kind == K::MouseUp && (!s || !s->sceneView)) {
        bool handled = false;
        // Copied, and isLoaded is rechecked, because a view handler may unload screens.
        std::vector<Screen*> screens = order_;
        for (Screen* o : screens)
            if (isLoaded(o) && o->sceneView && o->visible)
                guard([&] { handled = o->sceneView->handleEvent(event) || handled; });
        return handled;
    }
    bool handled = false;
    if (s && s->sceneView) guard([&] { handled = s->sceneView->handleEvent(event); });
    return handled;
}

void ScreenStack::runTimers(std::uint32_t nowMs) {
    // Each firing is guarded separately, so one failing timer does not stop the rest.
    timers_.run(nowMs, [this](const std::function<void()>& fire) { guard(fire); });
}

void ScreenStack::tick(std::uint32_t nowMs) {
    // Copy: handlers load and unload screens.
    std::vector<Screen*> screens = order_;
    for (Screen* s : screens)
        if (isLoaded(s)) guard([&] { s->onTick(nowMs); });
    // A fresh copy, so views of screens loaded during onTick also update this turn.
    screens = order_;
    for (Screen* s : screens)
        if (isLoaded(s) && s->sceneView) guard([&] { s->sceneView->update(nowMs); });
}

void ScreenStack::restoreViews() {
    std::vector<Screen*> screens = order_;  // Restored handlers may load screens
    for (Screen* s : screens)
        if (isLoaded(s) && s->sceneView) guard([&] { s->sceneView->restored(); });
}

void ScreenStack::draw(Painter& painter) {
    // Bottom to top, so each screen paints over those below it.
    for (Screen* s : order_)
        if (s->visible) s->draw(painter);
}

// Destroys the parked screens; pointers to them are invalid afterwards.
void ScreenStack::collectUnloaded() { unloaded_.clear(); }

void ScreenStack::clear() {
    while (!order_.empty()) unload(*order_.back());
    collectUnloaded();
}

}  // namespace tv::ui
