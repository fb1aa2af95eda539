/*
 * Holds the item table's shared helpers: turning a value into a record index, emptying the table,
 * loading records 1 to 130 from the catalogue, testing an item's requirement, and computing the
 * experience curve.
 */
#include "character/ItemTable.h"

#include <algorithm>
#include <cmath>

#include "common/FileLimits.h"
#include "common/FolderNames.h"
#include "common/SeqReader.h"

namespace tv {

int RecordIndexFromValue(Single value) {
    // Under the default rounding mode, 2.5 gives 2 and 3.5 gives 4. A value of -1 or 201 gives
    // ITEM_NONE.
    double index = std::nearbyint(static_cast<double>(value));
    return (index >= 0 && index < ITEM_TABLE_SIZE) ? static_cast<int>(index) : ITEM_NONE;
}

void ClearItemTable(ItemTable& table) {
    for (int i = 1; i < ITEM_TABLE_SIZE; ++i) table[i] = ItemRecord{};
    // Record 0 is only partly reset: apart from its name, defence and sound, its fields keep
    // whatever they held.
    table[ITEM_NONE].name = "None";
    table[ITEM_NONE].defence = 0;
    table[ITEM_NONE].sound = "a.wav";
}

void LoadItemCatalogue(ItemTable& table, const std::string& path) {
    SeqReader reader = SeqReader::Open(path, limits::kCatalogueFileBytes);
    // Read everything first so that a malformed file leaves the table as it was.
    std::array<ItemRecord, CATALOGUE_SIZE + 1> loaded;
    for (int i = 1; i <= CATALOGUE_SIZE; ++i) {
        ItemRecord& r = loaded[i];
        r.value = reader.readSingle("value of item " + std::to_string(i));
        r.name = reader.readString("name", limits::kTitleBytes);
        r.potency = reader.readInteger("potency");
        r.reach = reader.readInteger("reach");
        r.magical = reader.readInteger("magical");
        r.defence = reader.readInteger("defence");
        r.price = reader.readInteger("price");
        r.sound = ReadFileName(reader, "sound");
        r.reqStat = reader.readInteger("reqStat");
        r.reqValue = reader.readInteger("reqValue");
        r.delay = reader.readInteger("delay");
    }
    for (int i = 1; i <= CATALOGUE_SIZE; ++i) table[i] = loaded[i];
}

bool RequirementHolds(const ItemTable& table, int itemIndex) {
    if (!IsItemIndex(itemIndex)) return false;
    const ItemRecord& item = table[itemIndex];
    // A reqStat outside the table is tested against record 0 instead.
    int stat = IsItemIndex(item.reqStat) ? item.reqStat : ITEM_NONE;
    // The test holds at reqValue or above for whole values, and also for fractions just below it.
    // With reqValue 5, a value of 4.5 passes because 4.5 > 4.
    return table[stat].value > static_cast<Single>(item.reqValue - 1);
}

Long NextLevelThreshold(int level) {
    // Past level 3,000,000 or so the threshold would leave the Long range: it stays at the top.
    double threshold = std::floor(std::pow(static_cast<double>(level), 1.44) * 1000.0);
    // A negative base raised to a fractional power gives NaN, which fails this test just as a
    // negative result would.
    if (!(threshold >= 0)) return 0;  // a negative level
    return static_cast<Long>(std::min(threshold, 2147483647.0));
}

}  // namespace tv
