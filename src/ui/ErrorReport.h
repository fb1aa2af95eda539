#pragma once
#include <exception>
#include <string>

namespace tv::ui {

// What the player is told about an error that reached the screen stack: for a data file
// its name, the line and the problem ("lvl2.lvl, line 14: expected a number"), otherwise
// the error's own text.
std::string DescribeError(const std::exception& error);

}  // namespace tv::ui
