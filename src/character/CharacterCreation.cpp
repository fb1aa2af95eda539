/*
 * Turns the creation screen's actions into item-table changes. The constructor shows the warrior,
 * nextClass swaps one class's bonus for the next, and confirm writes the name and the shown
 * class's start items, then recomputes the equipment numbers.
 */
#include "character/CharacterCreation.h"

#include "character/Equipment.h"
#include "common/NumberFormat.h"

namespace tv {

namespace {

// True for ASCII bytes and UTF-8 lead bytes, and false for continuation bytes of the form
// 10xxxxxx, so each character is counted exactly once.
bool StartsCharacter(unsigned char c) { return (c & 0xC0) != 0x80; }

std::string OfMaximum(const ItemTable& table, const char* caption, int current, int maximum) {
    return caption + NumberText(table[current].value) + " \\" + NumberText(table[maximum].value);
}

}  // namespace

std::string CharacterNameFromText(std::string_view text) {
    std::string name;
    std::size_t characters = 0;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) continue;
        // The count grows only at a character's first byte, so the continuation bytes of the 17th
        // character are still kept. Seventeen two-byte letters give 34 bytes, and the 18th
        // letter's first byte ends the loop.
        if (StartsCharacter(byte) && ++characters > MAX_CHARACTER_NAME) break;
        name += c == '"' ? '\'' : c;
    }
    return name;
}

CharacterCreation::CharacterCreation(CharacterState& character, ClassStartItems startItems, NodeStart questStart)
    : character_(character), startItems_(std::move(startItems)), questStart_(std::move(questStart)) {
    character_.classModel = std::string(shownInfo().classModel);
    ApplyClassBonus(character_.items, shown_, +1);
}

CharacterClass CharacterCreation::nextClass() {
    // The shown class's bonus must be removed before shown_ moves; otherwise the next class's
    // bonus would be subtracted instead.
    ApplyClassBonus(character_.items, shown_, -1);
    shown_ = NextClass(shown_);
    ApplyClassBonus(character_.items, shown_, +1);
    character_.classModel = std::string(shownInfo().classModel);
    return shown_;
}

std::array<std::string, 5> CharacterCreation::statLines() const {
    const ItemTable& t = character_.items;
    return {OfMaximum(t, "HP:", REC_HP, REC_MAX_HP), "Power:" + NumberText(t[REC_POWER].value),
            OfMaximum(t, "MP:", REC_MP, REC_MAX_MP), "Magic Level:" + NumberText(t[REC_SPELL_LEVEL].value),
            OfMaximum(t, "Jades:", REC_JADES, REC_MAX_JADES)};
}

CreationOutcome CharacterCreation::confirm(std::string_view nameText) {
    CreationOutcome outcome;
    character_.characterName = CharacterNameFromText(nameText);
    // The name is stored before this test, so a refused confirmation leaves characterName empty.
    if (character_.characterName.empty()) {
        outcome.message = NAME_MISSING_MESSAGE;
        return outcome;
    }
    // Entries are applied in file order, so a later entry for the same record overwrites an
    // earlier one. The shown class's bonus stays in the table.
    for (const ClassEntry& entry : startItems_[static_cast<std::size_t>(shown_)])
        character_.items[entry.index].value = static_cast<Single>(entry.value);
    RecalcEquipmentStats(character_);
    outcome.accepted = true;
    outcome.start = questStart_;
    return outcome;
}

}  // namespace tv
