#pragma once
#include <string>

#include "platform/formats/Bytes.h"

namespace tv::formats {

// Checks an MD2 model held in memory before any loader sees it: the magic and version,
// every count within the limits of FormatLimits.h and consistent with the frame size,
// every section inside the file, every triangle's vertex and texture-coordinate index
// inside its array, normal indexes inside the normal table, finite frame scales and at
// least one frame. Returns what is wrong, or "" when the model is sound.
std::string Md2Problem(Bytes file);

// True when the bytes start like an MD2 model ("IDP2").
bool LooksLikeMd2(Bytes file);

}  // namespace tv::formats
