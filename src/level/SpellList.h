#pragma once
#include <string>
#include <vector>

#include "character/CharacterState.h"
#include "level/LevelState.h"

namespace tv {

// `refs`: refills the spell list with the known spells (records 122 to 130 whose value is
// exactly 1) and keeps the spell that was selected selected, wherever it now stands.
void refs(LevelRuntimeState& level, CharacterState& character);

// The names of the list's entries, in order.
std::vector<std::string> SpellListNames(const LevelRuntimeState& level, const CharacterState& character);

// The record of the selected spell, or 0 when no entry is selected.
int SelectedSpellRecord(const LevelRuntimeState& level, const CharacterState& character);

// A key press in the list: the next click (the list moving its selection) is undone.
void SpellListKeyPressed(LevelRuntimeState& level);

// A click on entry `index` (from 0; -1 none): it becomes the selected spell unless the
// guard is set, which it clears. Returns the entry the list should show selected.
Integer SpellListClicked(LevelRuntimeState& level, CharacterState& character, int index);

}  // namespace tv
