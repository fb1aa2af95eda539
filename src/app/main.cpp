#include "app/App.h"
#include "common/Paths.h"

// The game folder is the program's own folder.
int main(int, char** argv) { return tv::RunThornvale(tv::ProgramFolder(argv[0])); }
