#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/Font.h"

namespace tv::ui {

// An editable text field. Typing always goes in at the end (the caret stays there).
class TextBox : public Control {
public:
    TextBox(std::string name, Rect rect, FontSpec font = {}) : Control(std::move(name), rect), font(std::move(font)) {}

    std::string text;  // UTF-8
    FontSpec font;
    Colour colour = colours::black;
    Colour background = colours::white;
    bool border = true;
    int maxLength = 0;  // characters; 0 means no limit
    bool multiLine = false;
    bool readOnly = false;
    bool password = false;
    // Decides whether a typed character is taken; unset takes every printable character.
    std::function<bool(char32_t)> keyFilter;
    // Raised when Enter is pressed in a single-line box, and after every change.
    std::function<void()> onEnter;
    std::function<void()> onChange;

    bool hasFocus() const { return focused_; }
    void draw(Painter& painter, Point origin) override;
    bool takesFocus() const override { return true; }
    void keyDown(const InputEvent& e) override;
    void focusChanged(bool focused) override { focused_ = focused; }

private:
    // The wrapped lines of the text as last drawn, and what they were laid out for: the
    // layout is made again only when the text, the font, the width or the painter changes.
    struct Layout {
        std::string text;
        FontSpec font;
        int width = -1;
        bool multiLine = false;
        bool password = false;
        const Painter* painter = nullptr;
        std::vector<std::u32string> lines;
        std::vector<int> widths;
    };
    const Layout& layout(Painter& painter, int width);

    bool focused_ = false;
    Layout layout_;
};

}  // namespace tv::ui
