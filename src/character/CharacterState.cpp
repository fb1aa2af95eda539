/*
 * Clears the item table, the name, the spell choice, the defence and the music, and restores the
 * starting weapon charge.
 */
#include "character/CharacterState.h"

namespace tv {

void ResetCharacterGlobals(CharacterState& c) {
    ClearItemTable(c.items);
    c.characterName.clear();
    c.weaponCharge = START_WEAPON_CHARGE;
    c.selectedSpell = -1;
    c.defenceRating = 0;
    c.currentMusic.clear();
}

}  // namespace tv
