#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/Input.h"

namespace tv::replay {

// One input at the host boundary: an event the window gave, or the window losing the
// keyboard or coming back.
struct JournalInput {
    enum class Source { Event, FocusLost, Restored };
    std::uint32_t turn = 0;  // 1 for the first turn of the frame loop
    Source source = Source::Event;
    ui::InputEvent event;
};

// Where the player stood when the game entered a node: a replay that reaches the node
// with other figures, or at another turn, has left the recording.
struct Checkpoint {
    std::uint32_t turn = 0;
    std::string node;
    std::int32_t level = 0;
    std::int32_t experience = 0;
    std::int32_t jades = 0;
    std::int32_t x = 0, z = 0;  // where the player stands, in whole units
    bool operator==(const Checkpoint&) const = default;
};

// A played session: everything from outside that decides what the game does, so that
// feeding it back plays the same game.
struct Journal {
    static constexpr std::size_t kBindings = 7;
    std::uint32_t seed = 0;                    // the random generator's seed
    std::array<std::int32_t, kBindings> keys{};  // the key bindings in play
    std::uint32_t startMs = 0;                 // the clock before the first turn
    std::vector<std::uint32_t> turnMs;         // each turn's clock, the first turn first
    std::vector<JournalInput> inputs;          // in the order they came
    std::vector<Checkpoint> checkpoints;       // in the order they were reached
};

}  // namespace tv::replay
