#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/Font.h"

namespace tv::ui {

// A list of text lines, each with a number of its own (item data). One line may be selected.
class ListBox : public Control {
public:
    ListBox(std::string name, Rect rect, FontSpec font = {}) : Control(std::move(name), rect), font(std::move(font)) {}

    struct Item {
        std::string text;
        long data = 0;
    };

    FontSpec font;
    Colour colour = colours::black;
    Colour background = colours::white;
    Colour selectedColour = colours::white;
    Colour selectedBackground{0, 0, 128, 255};
    bool border = true;

    std::function<void()> onSelect;       // the selection changed
    std::function<void()> onDoubleClick;  // Enter, or a second click on the selected line

    void addItem(std::string text, long data = 0) { items_.push_back({std::move(text), data}); }
    void removeItem(int index);
    void clear();
    int count() const { return static_cast<int>(items_.size()); }
    const Item& item(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    Item& item(int index) { return items_.at(static_cast<std::size_t>(index)); }
    int selectedIndex() const { return selected_; }
    // -1 clears the selection; an index out of range is ignored.
    void select(int index);
    int topIndex() const { return top_; }

    void draw(Painter& painter, Point origin) override;
    bool takesFocus() const override { return true; }
    void mouseDown(const InputEvent& e) override;
    void wheel(const InputEvent& e) override;
    void keyDown(const InputEvent& e) override;

    // Line height in pixels, known after the first draw (a fair guess before).
    int lineHeight() const { return lineH_; }
    // Whole lines the box shows at once.
    int visibleLines() const;

private:
    void scrollTo(int index);

    std::vector<Item> items_;
    int selected_ = -1;
    int top_ = 0;
    int lineH_ = 14;
};

}  // namespace tv::ui
