#pragma once
#include <string_view>
#include <vector>

#include "lobby/RichText.h"

namespace tv::lobby {

// Reads the rich text that a news writer uses into paragraphs of styled
// runs: paragraphs (\par, \line), alignment (\ql \qc \qr, reset by \pard),
// bold (\b, \b0), colours (\cfN through \colortbl), font size (\fsN, half
// points), \plain, \'hh as Windows-1252, \uN with its \ucN fallback skipped,
// \tab and the usual symbol words. Other control words are skipped, and so
// are the groups of other destinations (\fonttbl, \stylesheet, \info, \pict,
// \*\...). Text of colour index 0 (or none) takes defaultColour. Never
// fails: broken input gives what could be read.
std::vector<RichParagraph> ReadNewsRtf(std::string_view rtf, Rgb defaultColour = {255, 255, 255});

}  // namespace tv::lobby
