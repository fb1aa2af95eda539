#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/HeldInput.h"
#include "ui/Input.h"
#include "ui/Screen.h"
#include "ui/Timer.h"

namespace tv::ui {

class Painter;

// The loaded screens in drawing order (last on top). Keyboard input goes to the focused
// screen, mouse input to the topmost visible screen under the pointer; a disabled screen
// gets neither. Unloaded screens are destroyed at the end of the loop turn, so a handler
// may unload its own screen.
//
// Every handler the stack runs (input, timers, ticks, views) runs guarded: an error that
// escapes it (a DataError from a file, any std::exception) goes to the error handler with
// a message naming the file and line, and the loop goes on. The game's handler returns to
// the title and shows the message in the popup; without one a plain message box says it.
class ScreenStack {
public:
    ScreenStack() = default;
    ScreenStack(const ScreenStack&) = delete;
    ScreenStack& operator=(const ScreenStack&) = delete;

    // Takes the screen and raises its Load event; it stays hidden until shown.
    Screen& load(std::unique_ptr<Screen> screen);
    template <class T, class... Args>
    T& load(Args&&... args) {
        return static_cast<T&>(load(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // Shows the screen on top of the others and gives it the focus.
    void show(Screen& screen);
    void hide(Screen& screen);
    void unload(Screen& screen);
    void setEnabled(Screen& screen, bool enabled);
    void setFocus(Screen& screen);

    Screen* find(const std::string& name) const;
    template <class T>
    T* find(const std::string& name) const {
        return dynamic_cast<T*>(find(name));
    }
    bool isLoaded(const Screen* screen) const;
    Screen* focused() const { return focused_; }
    const std::vector<Screen*>& order() const { return order_; }
    bool empty() const { return order_.empty(); }

    using ErrorHandler = std::function<void(const std::string& message)>;
    void setErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }
    // Runs `handler` and reports what escapes it; true when nothing did.
    bool guard(const std::function<void()>& handler);

    // The one way in for input of every source (the window, a gamepad, a replayed
    // journal, tests): takes note of held keys and buttons, passes mouse presses and
    // releases to the hosted 3D view under them, then dispatches to the screens.
    void handleInput(const InputEvent& e);
    // The keys and buttons held now.
    const HeldInput& heldInput() const { return held_; }
    // The window lost the keyboard: nothing stays held.
    void releaseHeld() { held_.releaseAll(); }

    // The timers of loaded screens, and any other timer added to the service.
    TimerService& timers() { return timers_; }
    void runTimers(std::uint32_t nowMs);
    // Every screen's onTick, then the hosted views.
    void tick(std::uint32_t nowMs);
    // Tells every hosted view that the window came back.
    void restoreViews();
    void draw(Painter& painter);
    void collectUnloaded();           // at the end of each loop turn

    // Unloads every screen (the program ends).
    void clear();

private:
    Screen* screenAt(Point p) const;
    Screen* keyboardTarget() const;
    void focusTopmost();
    void dispatchInput(const InputEvent& e);
    // Passes a mouse press or release to the hosted 3D view of the screen under it (a
    // release goes to every view, so the one that got the press gets it); true when a
    // view took it.
    bool forwardToSceneView(const InputEvent& event);
    void report(const std::string& message);

    TimerService timers_;
    HeldInput held_;
    std::vector<std::unique_ptr<Screen>> owned_;
    std::vector<Screen*> order_;
    std::vector<std::unique_ptr<Screen>> unloaded_;
    Screen* focused_ = nullptr;
    Screen* captured_ = nullptr;
    ErrorHandler errorHandler_;
    bool reporting_ = false;
};

}  // namespace tv::ui
