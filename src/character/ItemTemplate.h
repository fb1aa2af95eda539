#pragma once
#include <string>

namespace tv {

// An item's picture template: the picture (relative to the item picture folder) and
// the caption shown with it.
struct ItemTemplate {
    std::string picture;
    std::string caption;
};

// Reads "<index>.tpl" from the template folder. Throws DataError when it is missing or
// malformed; screens show the message and carry on without the picture.
ItemTemplate ReadItemTemplate(const std::string& templateFolder, int index);

}  // namespace tv
