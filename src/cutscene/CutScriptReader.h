#pragma once
#include <array>
#include <string>
#include <string_view>

#include "cutscene/CutScript.h"

namespace tv {

class SeqReader;

// Where the player stood and looked when a script was loaded: what the markers stand for.
struct PlayerView {
    Single x = 0, y = 0, z = 0;
    Single heading = 0, pitch = 0;
};

// The 35 command words, in the order the format lists them. Words are compared exactly,
// letter case included.
constexpr int CUT_COMMAND_WORD_COUNT = 35;
const std::array<std::string_view, CUT_COMMAND_WORD_COUNT>& CutCommandWords();

// Reads a whole cut script: the header word ("END" there makes the script empty), the
// letterbox switch, then commands until the word "END" where a command word is expected.
// Any other word is skipped by itself. Positions and views given by PLAYER_VIEW_MARKER are
// replaced from `view`. A file that is missing, ends before "END" or holds a value of the
// wrong type throws DataError naming the file and the line.
CutScript ReadCutScript(SeqReader& in, const PlayerView& view);
CutScript ReadCutScriptFile(const std::string& path, const PlayerView& view);

}  // namespace tv
