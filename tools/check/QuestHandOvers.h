#pragma once
#include <map>
#include <string>
#include <vector>

#include "QuestCheckContext.h"

namespace tv::check {

// The cut scripts that hand over to another cut script through LOADFILE before anything
// has made them wait (a positive WAIT, a waiting move). The game starts a loaded script at
// its first command in the same frame, so scripts that hand over in a ring this way would
// hand over again and again without ever giving the frame back.
class CutHandOvers {
public:
    // `from` reaches its LOADFILE at `loadFile` without waiting and hands over to `to`
    // (both paths as the check found them; `toNode` as the script names it).
    void add(const std::string& from, const Place& loadFile, const std::string& to, const std::string& toNode);

    // One problem for each ring, at the LOADFILE of the script of the ring that was
    // reached first.
    std::vector<QuestProblem> rings() const;

private:
    struct HandOver {
        std::string from;  // the key of the script that hands over
        Place loadFile;
        std::string to;  // the key of the script it hands over to
        std::string toNode;
    };
    std::vector<HandOver> handOvers_;            // in the order the scripts were checked
    std::map<std::string, std::size_t> byFrom_;  // script key -> its hand-over
};

}  // namespace tv::check
