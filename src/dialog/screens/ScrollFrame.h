#pragma once
#include <string>

#include "ui/Control.h"
#include "ui/Font.h"

namespace tv {

// The scroll screen's frame `picScroolContainer` with the text's box `picCredits` inside
// it: the box is drawn `textTop` pixels below the frame's top and whatever leaves the
// frame is cut off, so moving the box up scrolls the text. Light parchment on a near-black
// panel, so the story reads at a glance.
class ScrollFrame : public ui::Control {
public:
    static constexpr ui::Rect CREDITS{10, 0, 497, 773};  // picCredits, its top moving
    static constexpr ui::Rect LABEL{4, 1, 481, 769};     // Label1 inside picCredits

    using ui::Control::Control;

    std::string text;
    int textTop = 0;
    ui::FontSpec font{"Verdana", 14.25f, true};
    ui::Colour colour{236, 224, 196, 255};
    ui::Colour background{18, 15, 12, 255};

    // The height of the text's lines as last drawn (0 before the first drawing).
    int textHeight() const { return textHeight_; }

    void draw(ui::Painter& painter, ui::Point origin) override;

private:
    void measure(ui::Painter& painter);

    int textHeight_ = 0;
    std::string measuredText_;
    const ui::Painter* measurer_ = nullptr;
};

}  // namespace tv
