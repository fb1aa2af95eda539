#pragma once
#include <string>

namespace tv::lobby {

// Starts the program at `path` in a session of its own, so that it outlives the game
// that started it. True once the program is running; false, with the reason in error,
// when it could not be started (not executable, a folder mounted without execution, a
// script whose interpreter is missing).
bool StartLastingProgram(const std::string& path, std::string& error);

}  // namespace tv::lobby
