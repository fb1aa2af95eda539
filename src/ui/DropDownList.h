/*
 * Declares a drop-down control whose items pair a text with a long value. The selected index is -1
 * when nothing is chosen. The open list is drawn and hit-tested through Control's overlay hooks,
 * and the list closes when the control loses the focus.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/Font.h"

namespace tv::ui {

// A fixed drop-down list: a box showing the chosen line; clicking it opens the lines
// below it, clicking a line chooses it. Nothing can be typed.
class DropDownList : public Control {
public:
    DropDownList(std::string name, Rect rect, FontSpec font = {})
        : Control(std::move(name), rect), font(std::move(font)) {}

    FontSpec font;
    Colour colour = colours::black;
    Colour background = colours::white;
    // Caps the lines the open list shows; the rows shown are the ones around the selection.
    int maxVisible = 8;
    std::function<void()> onSelect;

    void addItem(std::string text, long data = 0) { items_.push_back({std::move(text), data}); }
    void clear();
    int count() const { return static_cast<int>(items_.size()); }
    // at() throws std::out_of_range for an index outside the items, -1 included.
    const std::string& itemText(int index) const { return items_.at(static_cast<std::size_t>(index)).text; }
    long itemData(int index) const { return items_.at(static_cast<std::size_t>(index)).data; }
    int selectedIndex() const { return selected_; }
    void select(int index);
    bool isOpen() const { return open_; }

    void draw(Painter& painter, Point origin) override;
    Rect overlayRect() const override;
    void drawOverlay(Painter& painter, Point origin) override;
    bool takesFocus() const override { return true; }
    void mouseDown(const InputEvent& e) override;
    void keyDown(const InputEvent& e) override;
    void focusChanged(bool focused) override {
        if (!focused) open_ = false;
    }

private:
    struct Item {
        std::string text;
        long data;
    };
    // The line height is the box height less 4, or 14 when the box is 4 pixels high or less.
    int lineHeight() const { return rect.h > 4 ? rect.h - 4 : 14; }

    std::vector<Item> items_;
    int selected_ = -1;
    bool open_ = false;
};

}  // namespace tv::ui
