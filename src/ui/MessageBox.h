#pragma once
#include <functional>
#include <string>

namespace tv::ui {

class ScreenStack;

// A plain modal message with an OK button, drawn by the toolkit (for the few messages
// that come before the game's own popup can be shown). `closed` runs after it closes.
void ShowMessageBox(ScreenStack& stack, const std::string& title, const std::string& text,
                    std::function<void()> closed = {});

}  // namespace tv::ui
