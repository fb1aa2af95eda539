/*
 * Copies a quest header's slot ranges into the character and writes its eight start values into
 * the item table. An entry whose record is ITEM_NONE or not an item index is skipped.
 */
#include "character/QuestCharacterStart.h"

namespace tv {

void ApplyQuestCharacterStart(CharacterState& character, const QuestCharacterStart& start) {
    character.slotRangeFirst = start.slotRangeFirst;
    character.slotRangeLast = start.slotRangeLast;
    for (std::size_t k = 0; k < start.startRecord.size(); ++k) {
        int index = start.startRecord[k];
        if (index == ITEM_NONE || !IsItemIndex(index)) continue;
        character.items[index].value = static_cast<Single>(start.startValue[k]);
    }
}

}  // namespace tv
