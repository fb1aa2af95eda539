/*
 * Checks one condition against a record of the item table.
 */
#include "quest/Condition.h"

namespace tv {

bool vartest(const ItemTable& table, Integer variable, Integer test, Integer value) {
    if (!IsItemIndex(variable)) return false;
    Single recordValue = table[variable].value;
    // Both sides are compared as Single, so a record holding 5.5 exceeds 5 under test 2 but does
    // not equal it.
    Single compared = static_cast<Single>(value);
    if (test == 1) return recordValue == compared;
    if (test == 2) return recordValue > compared;
    return recordValue < compared;
}

}  // namespace tv
