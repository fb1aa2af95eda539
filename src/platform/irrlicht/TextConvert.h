#pragma once
#include <string>

#include <irrString.h>

namespace tv {

// Text of the game is UTF-8 where it is valid; other bytes are taken as Latin-1 (files made
// on old Windows systems), so no text is ever lost.
irr::core::stringw Utf8ToWide(const std::string& text);

}  // namespace tv
