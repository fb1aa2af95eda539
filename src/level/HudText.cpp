/*
 * Turns the character's item table into the text and bar widths for the heads-up display and the
 * message box. Every value comes from fixed records of the table. Bars are clamped to their full
 * widths, and the zero and negative cases are settled before any division.
 */
#include "level/HudText.h"

#include <algorithm>

#include "common/NumberFormat.h"
#include "level/WholeNumbers.h"

namespace tv {

namespace {

std::string OutOf(const std::string& caption, Single value, Single maximum) {
    // Both numbers go through NumberText and are joined by a space and a backslash. OverlayFigure
    // instead uses "/" and PlainNumberText.
    return caption + NumberText(value) + " \\" + NumberText(maximum);
}

}  // namespace

StatisticsLabels MakeStatisticsLabels(const CharacterState& character) {
    const ItemTable& t = character.items;
    StatisticsLabels labels;
    labels.name = character.characterName + "'s Stats:";
    labels.hp = OutOf("HP:", t[REC_HP].value, t[REC_MAX_HP].value);
    labels.mp = OutOf("MP:", t[REC_MP].value, t[REC_MAX_MP].value);
    // The weapon slot stores a value, not an index; RecordIndexFromValue turns it into the record
    // whose name is shown.
    labels.weapon = "W: " + t[static_cast<std::size_t>(RecordIndexFromValue(t[SLOT_WEAPON].value))].name;
    labels.jades = OutOf("J:", t[REC_JADES].value, t[REC_MAX_JADES].value);
    labels.experience = OutOf("XP:", t[REC_XP].value, t[REC_NEXT_XP].value);
    labels.level = "Level:" + NumberText(t[REC_LEVEL].value);
    labels.magicLevel = "Magic Level:" + NumberText(t[REC_SPELL_LEVEL].value);
    labels.power = "Physical Power:" + NumberText(t[REC_POWER].value);
    return labels;
}

int HpMpBarTwips(Single value, Single maximum) {
    // Written as !(maximum > 0) so that a NaN maximum also gives an empty bar and no division
    // happens.
    if (!(maximum > 0)) return 0;
    const Single fraction = value / maximum;
    // For example, 30 of 40 gives 0.75 × 2940 = 2205, while 50 of 40 gives 3675, which is clamped
    // to 2940.
    return std::clamp(WholePart(fraction * static_cast<Single>(HP_MP_BAR_FULL_TWIPS)), 0, HP_MP_BAR_FULL_TWIPS);
}

int RechargeBarTwips(Integer charge, Integer delay) {
    // Returning before the division avoids dividing by a zero delay.
    if (delay <= 0) return RECHARGE_BAR_FULL_TWIPS;
    const double fraction = static_cast<double>(charge) / static_cast<double>(delay);
    // For example, a charge of 1 with a delay of 5 gives 0.2 × 2415 = 483.
    return std::clamp(WholePart(fraction * RECHARGE_BAR_FULL_TWIPS), 0, RECHARGE_BAR_FULL_TWIPS);
}

std::string OverlayFigure(const std::string& caption, Single value, Single maximum) {
    return caption + NumberText(value) + "/" + PlainNumberText(maximum);
}

std::string MessageBoxText(const std::vector<std::string>& messages) {
    std::string text;
    // The text starts with a line break: ["a","b"] gives "\r\na\r\nb", and no messages give "".
    for (const std::string& line : messages) text += "\r\n" + line;
    return text;
}

}  // namespace tv
