#pragma once
#include <string>

namespace tv {

// The shortest decimal text that reads back as the same 32-bit float, written the
// way every data file of the game writes numbers: "." as the point, no leading zero
// below 1 (".5", "-.25"), and an exponent for very large or small values ("1E+20").
std::string FormatSingle(float value);

// A number joined to a caption or list line: a leading blank when not negative
// (" 40", " 2.5"), the minus sign otherwise ("-3").
std::string NumberText(float value);

// The same text without the leading blank, for file names built from numbers ("45").
std::string PlainNumberText(float value);

}  // namespace tv
