#include "QuestValueLines.h"

#include "common/DataError.h"
#include "common/FileLimits.h"
#include "common/SeqReader.h"

namespace tv::check {

ValueLines ValueLines::Of(const std::string& path) {
    ValueLines places;
    try {
        SeqReader in = SeqReader::Open(path, limits::kLevelFileBytes);  // the largest any node takes
        while (!in.atEnd()) {
            places.texts_.push_back(in.readString());
            places.lines_.push_back(in.line());
        }
    } catch (const DataError&) {
        // The values read so far keep their places; the game's reader names the fault.
    }
    return places;
}

int ValueLines::line(int ordinal) const {
    if (ordinal < 1 || ordinal > static_cast<int>(lines_.size())) return 0;
    return lines_[static_cast<std::size_t>(ordinal - 1)];
}

}  // namespace tv::check
