/*
 * Keeps the level's list of known spell records and the character's selected entry in step. refs
 * rebuilds the list, the readers map entries to names and records, and a guard flag set by a key
 * press makes the next click restore the selection instead of changing it. The selection is an
 * entry index, with -1 meaning none.
 */
#include "level/SpellList.h"

namespace tv {

namespace {

// -1 and any index past the end are not entries.
bool IsEntry(const LevelRuntimeState& level, int index) {
    return index >= 0 && index < static_cast<int>(level.spellRecords.size());
}

}  // namespace

void refs(LevelRuntimeState& level, CharacterState& character) {
    const int selected = character.selectedSpell;
    // The record is read before the list is cleared, so the selection follows the spell, not the
    // position: with [123, 125, 127] and entry 1 selected, learning 124 gives [123, 124, 125, 127]
    // and entry 2.
    const int selectedRecord = IsEntry(level, selected) ? level.spellRecords[static_cast<std::size_t>(selected)] : 0;
    level.spellRecords.clear();
    for (int record = FIRST_SPELL; record <= LAST_SPELL; ++record)
        if (IsKnownSpell(character.items, record)) level.spellRecords.push_back(record);

    if (selectedRecord == 0) {
        // Nothing was listed yet (a loaded game): keep the saved entry when it exists.
        if (!IsEntry(level, selected)) character.selectedSpell = -1;
        return;
    }
    // A spell no longer known leaves nothing selected.
    character.selectedSpell = -1;
    // Records are pushed in ascending order with no repeats, so at most one entry matches.
    for (std::size_t i = 0; i < level.spellRecords.size(); ++i)
        if (level.spellRecords[i] == selectedRecord) character.selectedSpell = static_cast<Integer>(i);
}

std::vector<std::string> SpellListNames(const LevelRuntimeState& level, const CharacterState& character) {
    std::vector<std::string> names;
    // Each entry's name is read from the item table at its record.
    for (int record : level.spellRecords) names.push_back(character.items[static_cast<std::size_t>(record)].name);
    return names;
}

int SelectedSpellRecord(const LevelRuntimeState& level, const CharacterState& character) {
    const int selected = character.selectedSpell;
    return IsEntry(level, selected) ? level.spellRecords[static_cast<std::size_t>(selected)] : 0;
}

void SpellListKeyPressed(LevelRuntimeState& level) { level.listGuard = true; }

// One click spends the guard; the current selection is returned either way, so the list can be put
// back.
Integer SpellListClicked(LevelRuntimeState& level, CharacterState& character, int index) {
    if (level.listGuard) {
        level.listGuard = false;
    } else {
        character.selectedSpell = IsEntry(level, index) ? static_cast<Integer>(index) : Integer{-1};
    }
    return character.selectedSpell;
}

}  // namespace tv
