#pragma once
#include <optional>
#include <string>

#include "common/DataError.h"
#include "start/Settings.h"

namespace tv {

// What a screen shows for an item: its picture and caption from the item's template.
struct ItemShowing {
    // Full path of the picture. When the template cannot be used it is the template's own
    // path, so the placeholder drawn in the picture's place names the file at fault.
    std::string picture;
    std::string caption;
    std::optional<DataError> problem;  // a template or picture that cannot be used
};

// Reads the template of item `index` and checks its picture. Nothing is thrown: a missing
// or malformed template, a picture name that climbs out of the item picture folder, or a
// missing or broken picture comes back as `problem`.
ItemShowing ShowItem(const DataFolders& folders, int index);

// The problem of a picture file (missing, not a picture we read), naming the file.
std::optional<DataError> PictureFileError(const std::string& path);

}  // namespace tv
