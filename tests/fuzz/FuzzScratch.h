#pragma once
// What every driver shares: the shipped game the inputs are played in, copied once per
// process into a scratch folder, and the way an input becomes a file there.
#include <cstddef>
#include <cstdint>
#include <string>

namespace tv::fuzz {

// The input as text.
std::string Text(const std::uint8_t* data, std::size_t size);

// The game folder the drivers play in, ending in "/": a copy of $TV_FUZZ_GAME (the built
// game folder) or else of the test fixtures' small game, made on first use in a folder of
// this process (in memory where /dev/shm exists) and removed at exit.
const std::string& Scratch();

// Writes the input as `relative` in the scratch folder; returns its full path.
std::string WriteInput(const std::string& relative, const std::uint8_t* data, std::size_t size);

}  // namespace tv::fuzz
