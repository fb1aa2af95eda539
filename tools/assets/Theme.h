#pragma once
// The shared look of the interface: dark carved stone, tarnished bronze trim, parchment text,
// ember-red accents.
#include "Canvas.h"

#include <string>

namespace tv::assets::theme {

inline const Rgb kStone{0.20, 0.18, 0.17};
inline const Rgb kBronze{0.55, 0.40, 0.20};
inline const Rgb kGold{0.93, 0.76, 0.38};
inline const Rgb kParchment{0.90, 0.84, 0.70};
inline const Rgb kEmber{0.95, 0.35, 0.08};
inline const Rgb kBlood{0.55, 0.05, 0.04};

// Full background: textured stone, a vignette and, when framed, a bronze border.
void panel(Canvas& c, uint32_t seed, bool framed = true, Rgb base = kStone);
// Rounded panel whose outside is pure white, so that shaped screens take the panel's outline.
void shapedPanel(Canvas& c, uint32_t seed, Rgb base = kStone);
// A big gold title with a dark outline and an ember glow.
void title(Canvas& c, const std::string& text, double x, double y, double w, double h, double points);
// A smaller parchment caption with a shadow.
void caption(Canvas& c, const std::string& text, double x, double y, double w, double h, double points,
             Align align = Align::Left, Rgb colour = kParchment);
// A sunken area where a list, text box or picture of the screen sits.
void well(Canvas& c, double x, double y, double w, double h, Rgb inside = {0.05, 0.045, 0.04});
// A thin horizontal rule with a diamond in the middle.
void rule(Canvas& c, double x, double y, double w);
// A picture button: a stone plaque with a bronze rim and an engraved label; the pressed one is
// sunken, darker and its label glows.
void button(Canvas& c, const std::string& label, bool pressed, double points, Rgb accent = kBronze);

} // namespace tv::assets::theme
