/*
 * Opens screens by id from a registry of factories, reusing the loaded screen of an id when there
 * is one and reporting unregistered ids through the message popup. Loading, showing, enabling and
 * unloading all go through the shared screen stack. resetToTitle runs the reset steps, unloads
 * every non-resident screen other than the title, then opens the title and gives it the input.
 */
#include "ui/Navigator.h"

#include "ui/Messages.h"
#include "ui/ScreenStack.h"

namespace tv::ui {

// Registering an id again replaces its earlier factory.
void Navigator::registerScreen(const ScreenId& id, Factory factory) { factories_[id] = std::move(factory); }

Screen* Navigator::open(const ScreenId& id, const std::any& argument) {
    Screen* screen = find(id);
    if (!screen) {
        auto factory = factories_.find(id);
        if (factory == factories_.end()) {
            messages_.dispt(id + " is not available yet");
            return nullptr;
        }
        std::unique_ptr<Screen> made = factory->second(argument);
        // A factory that returns null opens nothing and shows no message.
        if (!made) return nullptr;
        screen = &stack_.load(std::move(made));
        // Its Load event may have closed it again.
        if (!stack_.isLoaded(screen)) return nullptr;
    }
    // Reached for a fresh screen and for one already loaded, so either way it is brought to the
    // top.
    stack_.show(*screen);
    return screen;
}

void Navigator::close(Screen& screen) { stack_.unload(screen); }

void Navigator::close(const ScreenId& id) {
    if (Screen* s = find(id)) close(*s);
}

Screen* Navigator::find(const ScreenId& id) const { return stack_.find(id); }

void Navigator::enable(const ScreenId& id) {
    Screen* s = find(id);
    if (!s) return;
    stack_.setEnabled(*s, true);
    stack_.setFocus(*s);
}

void Navigator::closeBackTo(Screen& child, const ScreenId& beneath) {
    // The parent is enabled before the child closes, so input goes back to it; a parent that is
    // not loaded is skipped and the child still closes.
    enable(beneath);
    close(child);
}

void Navigator::resetToTitle() {
    // Copy: a step may add steps.
    std::vector<std::function<void()>> steps = resetSteps_;
    for (auto& step : steps) step();
    // The loaded screens are copied into a local vector before any is unloaded.
    std::vector<Screen*> loaded = stack_.order();
    for (Screen* s : loaded)
        if (!s->resident && s->name() != title_) stack_.unload(*s);
    // With no title set the reset ends here, leaving only resident screens.
    if (title_.empty()) return;
    // The title was kept loaded above, so open normally reuses it rather than building it again.
    if (Screen* title = open(title_)) {
        stack_.setEnabled(*title, true);
        stack_.setFocus(*title);
    }
}

}  // namespace tv::ui
