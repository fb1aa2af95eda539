#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "replay/Journal.h"

namespace tv::replay {

// The checkpoints of a session: written into the journal while recording, compared with
// it while replaying. A checkpoint is taken whenever the node in play changes.
class CheckpointLog {
public:
    enum class Mode { Record, Replay };
    CheckpointLog(Journal& journal, Mode mode) : journal_(journal), mode_(mode) {}

    // After each turn, with the node in play ("" before any) and the player's figures.
    // Returns false once a replay has left the recording (see divergence).
    bool observe(const Checkpoint& now);
    // At the end, with the game as it stands after the last turn: a recording writes it
    // down as its last checkpoint, a replay must end there too. False when a replay did
    // not.
    bool finish(const Checkpoint& last);
    // What went wrong, naming the node and turn; "" while the replay keeps to the recording.
    const std::string& divergence() const { return divergence_; }
    // The checkpoints met so far.
    std::size_t reached() const { return next_; }

private:
    Journal& journal_;
    Mode mode_;
    std::string node_;
    std::size_t next_ = 0;
    std::string divergence_;
};

// "node forest at turn 1234: level 3, 120 experience, 40 jades, standing at 12, -40"
std::string Describe(const Checkpoint& c);

}  // namespace tv::replay
