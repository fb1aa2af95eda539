#include "app/App.h"
#include "common/InstallLayout.h"
#include "common/Paths.h"

// No setlocale here on purpose: Irrlicht's X11 device reads the bytes of each key press as
// one wide character, right only for the Latin-1 bytes X gives in the "C" locale; a UTF-8
// locale would turn "ü" into garbage.
int main(int, char** argv) { return tv::RunThornvale(tv::GameDataFolder(tv::ProgramFolder(argv[0]))); }
