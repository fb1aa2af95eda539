/*
 * Turns an item index into the picture path, caption and any problem a screen shows for it,
 * without throwing. The template is read first, and its picture name must stay inside the item
 * picture folder before it is joined to that folder and resolved.
 */
#include "inventory/ItemShowing.h"

#include "character/ItemTemplate.h"
#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "platform/formats/FileBytes.h"
#include "quest/QuestNames.h"

namespace tv {

std::optional<DataError> PictureFileError(const std::string& path) {
    std::string problem = formats::PictureFileProblem(path);
    if (problem.empty()) return std::nullopt;
    return DataError(path, 0, 0, problem);
}

ItemShowing ShowItem(const DataFolders& folders, int index) {
    ItemShowing shown;
    // Built before the read so every failure path can point the picture at the template file
    // itself.
    const std::string templatePath = JoinPath(folders.templateFolder, PlainNumberText(static_cast<float>(index)) + ".tpl");
    ItemTemplate tpl;
    try {
        tpl = ReadItemTemplate(folders.templateFolder, index);
    } catch (const DataError& e) {
        shown.picture = templatePath;
        shown.problem = e;
        return shown;
    }
    shown.caption = tpl.caption;
    // Checked before joining, so a name that climbs out of the folder is reported against the
    // template at its first line and column rather than as a missing picture.
    if (!StaysInFolder(tpl.picture)) {
        shown.picture = templatePath;
        shown.problem = DataError(templatePath, 1, 1, "the picture \"" + tpl.picture + "\" must be a file name inside its folder");
        return shown;
    }
    shown.picture = ResolvePath(JoinPath(folders.itemPictureFolder, tpl.picture));
    shown.problem = PictureFileError(shown.picture);
    return shown;
}

}  // namespace tv
