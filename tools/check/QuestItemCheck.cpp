/*
 * Checks item data the game loads outside any node: each catalogue item's sound and each item
 * template's picture. Both are read with the game's loaders. A DataError is reported and checking
 * moves on, and ValueLines places each finding on a line of its file.
 */
#include "QuestItemCheck.h"

#include <filesystem>

#include "QuestCheckContext.h"
#include "QuestValueLines.h"
#include "character/ItemTable.h"
#include "character/ItemTemplate.h"
#include "common/DataError.h"
#include "common/NumberFormat.h"
#include "common/Paths.h"

namespace tv::check {

namespace fs = std::filesystem;

namespace {

// Values of each items.dat record, and the sound's among them (from 1).
constexpr int ITEM_VALUES = 11;
constexpr int ITEM_SOUND = 8;
// The template's picture, its first value.
constexpr int TEMPLATE_PICTURE = 1;

}  // namespace

void CheckItemCatalogue(QuestCheckContext& context, const std::string& path) {
    // The catalogue is not read when staysInQuest rejects its path against the game folder.
    if (!context.staysInQuest({path, 0}, "the item catalogue", path, context.folders().gameFolder)) return;
    ItemTable items{};
    try {
        LoadItemCatalogue(items, path);
    } catch (const DataError& error) {
        context.report(error);
        return;
    }
    const ValueLines lines = ValueLines::Of(path);
    // Items are indexed from 1 up to CATALOGUE_SIZE.
    for (int i = 1; i <= CATALOGUE_SIZE; ++i) {
        const std::string& sound = items[static_cast<std::size_t>(i)].sound;
        // Item i's sound is value 8 of its 11, so item 2's sound is at ordinal 1*11 + 8 = 19.
        const Place place{path, lines.line((i - 1) * ITEM_VALUES + ITEM_SOUND)};
        // The catalogue's reader refuses names leading out of the sound folder.
        context.needSound(place, "item " + std::to_string(i) + "'s sound", sound);
    }
}

void CheckItemTemplates(QuestCheckContext& context) {
    const DataFolders& folders = context.folders();
    for (int index = 0; index < ITEM_TABLE_SIZE; ++index) {
        const std::string path = JoinPath(folders.templateFolder, PlainNumberText(static_cast<float>(index)) + ".tpl");
        std::error_code ec;
        // The error_code form of symlink_status does not throw; a path that cannot be examined
        // makes exists false and is skipped like a missing one.
        if (!fs::exists(fs::symlink_status(path, ec))) continue;  // an item without a picture
        if (!context.staysInQuest({path, 0}, "the item template", path, folders.templateFolder)) continue;
        ItemTemplate tpl;
        try {
            // The reader builds its own path from the folder and index; path above is used only
            // for the staying check and for placing findings.
            tpl = ReadItemTemplate(folders.templateFolder, index);
        } catch (const DataError& error) {
            context.report(error);
            continue;
        }
        context.needPicture({path, ValueLines::Of(path).line(TEMPLATE_PICTURE)}, "the item picture",
                            folders.itemPictureFolder, tpl.picture);
    }
}

}  // namespace tv::check
