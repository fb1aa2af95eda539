#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/Screen.h"

namespace tv::ui {

class Messages;
class ScreenStack;

// Screens are named by the short ids the game gives them ("strt", "mnc", "Form3").
using ScreenId = std::string;

// How screens open each other. Each subsystem registers a factory for the screens it
// builds; a screen opens another by id and never looks at another screen's members.
// One screen per id is loaded at a time: opening an id that is loaded shows that screen
// again. An id that nobody registered says so in the message popup.
class Navigator {
public:
    // Builds the screen; `argument` is what the opener passed (empty when nothing).
    using Factory = std::function<std::unique_ptr<Screen>(const std::any& argument)>;

    Navigator(ScreenStack& stack, Messages& messages) : stack_(stack), messages_(messages) {}
    Navigator(const Navigator&) = delete;
    Navigator& operator=(const Navigator&) = delete;

    void registerScreen(const ScreenId& id, Factory factory);
    bool isRegistered(const ScreenId& id) const { return factories_.count(id) != 0; }

    // Loads the screen (unless it is loaded already), shows it on top and gives it the
    // focus. Null when the id is not available (the popup has said so).
    Screen* open(const ScreenId& id, const std::any& argument = {});
    template <class T>
    T* open(const ScreenId& id, const std::any& argument = {}) {
        return dynamic_cast<T*>(open(id, argument));
    }
    // Unloads the screen at the end of this loop turn.
    void close(Screen& screen);
    void close(const ScreenId& id);
    // The loaded screen of that id, or null.
    Screen* find(const ScreenId& id) const;
    bool isOpen(const ScreenId& id) const { return find(id) != nullptr; }
    // Enables the screen of that id, when loaded, and gives it the focus (a child screen
    // that closes hands the keyboard back to its parent this way).
    void enable(const ScreenId& id);
    // A child screen is done: it closes and the screen beneath it gets the input again.
    void closeBackTo(Screen& child, const ScreenId& beneath);

    // The safe screen: `resetToTitle` runs every reset step the subsystems added (stop
    // the level, clear the game state ...), unloads every screen that is not resident,
    // and shows the title enabled and focused.
    void setTitle(const ScreenId& id) { title_ = id; }
    const ScreenId& title() const { return title_; }
    void addResetStep(std::function<void()> step) { resetSteps_.push_back(std::move(step)); }
    void resetToTitle();

    ScreenStack& screens() const { return stack_; }

private:
    ScreenStack& stack_;
    Messages& messages_;
    std::map<ScreenId, Factory> factories_;
    std::vector<std::function<void()>> resetSteps_;
    ScreenId title_;
};

}  // namespace tv::ui
