#pragma once
#include <string>
#include <vector>

#include "character/CharacterState.h"
#include "level/LevelState.h"

namespace tv {

// Full widths of the bars in twips (15 to a pixel).
constexpr int HP_MP_BAR_FULL_TWIPS = 2940;
constexpr int RECHARGE_BAR_FULL_TWIPS = 2415;

// The statistics captions from the character ("HP: 40 \\ 40", "W: Short Sword" ...).
StatisticsLabels MakeStatisticsLabels(const CharacterState& character);

// HP and MP bars: Int(value / maximum x 2940), kept inside the bar; a maximum of 0 or
// less shows an empty bar.
int HpMpBarTwips(Single value, Single maximum);

// The recharge bar: Int(charge / delay x 2415), kept inside the bar; without a weapon
// (delay 0) the blow is always ready and the bar is full.
int RechargeBarTwips(Integer charge, Integer delay);

// The figure drawn in the view: caption, value in number text, "/", maximum as a plain
// number ("HP: 40/45").
std::string OverlayFigure(const std::string& caption, Single value, Single maximum);

// The message box's text: each message follows a line break, so the newest is last.
std::string MessageBoxText(const std::vector<std::string>& messages);

}  // namespace tv
