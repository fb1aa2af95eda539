#include "QuestHandOvers.h"

#include <algorithm>

namespace tv::check {

void CutHandOvers::add(const std::string& from, const Place& loadFile, const std::string& to,
                       const std::string& toNode) {
    const std::string key = SameFileKey(from);
    if (byFrom_.count(key)) return;  // only a script's first LOADFILE runs
    byFrom_[key] = handOvers_.size();
    handOvers_.push_back({key, loadFile, SameFileKey(to), toNode});
}

std::vector<QuestProblem> CutHandOvers::rings() const {
    std::vector<QuestProblem> found;
    // Each script hands over to one other at most: following the hand-overs from each
    // script either ends or runs into a ring. 0: not yet followed, 1: on the way being
    // followed, 2: done.
    std::vector<int> state(handOvers_.size(), 0);
    for (std::size_t start = 0; start < handOvers_.size(); ++start) {
        std::vector<std::size_t> way;
        std::size_t at = start;
        bool ring = false;
        for (;;) {
            ring = state[at] == 1;
            if (state[at] != 0) break;
            state[at] = 1;
            way.push_back(at);
            auto next = byFrom_.find(handOvers_[at].to);
            if (next == byFrom_.end()) break;
            at = next->second;
        }
        if (ring) {
            // The ring is the end of the way, from `at` on; it is told at its first-checked script.
            const auto ringStart = std::find(way.begin(), way.end(), at);
            const std::size_t first = *std::min_element(ringStart, way.end());
            const HandOver& h = handOvers_[first];
            const bool itself = h.to == h.from;
            std::string message =
                itself ? "LOADFILE hands this script over to itself"
                       : "LOADFILE hands over to \"" + h.toNode + "\", and the scripts hand back to this one";
            message +=
                " with no positive WAIT or waiting move on the way: the game would hand over again and again in "
                "one frame";
            found.push_back({h.loadFile.file, h.loadFile.line, message});
        }
        for (std::size_t i : way) state[i] = 2;
    }
    return found;
}

}  // namespace tv::check
