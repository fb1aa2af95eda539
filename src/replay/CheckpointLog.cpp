/*
 * Records or checks one checkpoint per change of node. node_ holds the last node seen, so turns
 * spent in the same node are skipped, and next_ indexes the journal's checkpoint list. The first
 * mismatch is kept in divergence_, and from then on every call returns false.
 */
#include "replay/CheckpointLog.h"

namespace tv::replay {

std::string Describe(const Checkpoint& c) {
    return "node " + (c.node.empty() ? std::string("(none)") : c.node) + " at turn " + std::to_string(c.turn) +
           ": level " + std::to_string(c.level) + ", " + std::to_string(c.experience) + " experience, " +
           std::to_string(c.jades) + " jades, standing at " + std::to_string(c.x) + ", " + std::to_string(c.z);
}

bool CheckpointLog::observe(const Checkpoint& now) {
    if (!divergence_.empty()) return false;
    // Only a change of node takes a checkpoint; a first call with "" matches the initially empty
    // node_ and is skipped.
    if (now.node == node_) return true;
    node_ = now.node;
    if (mode_ == Mode::Record) {
        journal_.checkpoints.push_back(now);
        ++next_;
        return true;
    }
    if (next_ >= journal_.checkpoints.size()) {
        divergence_ = "the replay went on past the recording's last checkpoint, to " + Describe(now);
        return false;
    }
    const Checkpoint& recorded = journal_.checkpoints[next_];
    if (!(recorded == now)) {
        divergence_ = "the replay left the recording: recorded " + Describe(recorded) + "; replayed " + Describe(now);
        return false;
    }
    ++next_;
    return true;
}

bool CheckpointLog::finish(const Checkpoint& last) {
    if (!divergence_.empty()) return false;
    if (mode_ == Mode::Record) {
        journal_.checkpoints.push_back(last);
        ++next_;
        return true;
    }
    // In replay, next_ never exceeds the list's size, because observe checks it before stepping,
    // so this subtraction does not wrap.
    const std::size_t left = journal_.checkpoints.size() - next_;
    if (left == 0) return true;  // a journal written without its end
    const Checkpoint& recorded = journal_.checkpoints[next_];
    // With two or more checkpoints left, the replay stopped short; with exactly one left, that one
    // must equal the end state.
    if (left > 1) {
        divergence_ = "the replay ended at " + Describe(last) + ", before the recorded " + Describe(recorded);
        return false;
    }
    if (!(recorded == last)) {
        divergence_ = "the replay ended elsewhere: recorded " + Describe(recorded) + "; replayed " + Describe(last);
        return false;
    }
    ++next_;
    return true;
}

}  // namespace tv::replay
