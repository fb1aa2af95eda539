#pragma once
#include <cstddef>
#include <vector>

#include "quest/LevelData.h"

namespace tv::check {

// Ordinals (from 1, in file order) of the values of a level file, worked out from the
// record counts its reader found: a 22-value header, then four sections, each a title,
// records each after a separator line, and an end word.
class LevelPlaces {
public:
    static constexpr int HEADER_VALUES = 22;
    static constexpr int STATE_VALUES = 12;
    static constexpr int ENEMY_VALUES = 41;
    static constexpr int TRIGGER_VALUES = 13;

    explicit LevelPlaces(const LevelData& level);

    // `field` counts from 1 as the record's table does; `record` from 0.
    int header(int field) const { return field; }
    int state(std::size_t record, int field) const { return inSection(statesTitle_, STATE_VALUES, record, field); }
    int enemy(std::size_t record, int field) const { return inSection(enemiesTitle_, ENEMY_VALUES, record, field); }
    int actionTrigger(std::size_t record, int field) const {
        return inSection(actionTitle_, TRIGGER_VALUES, record, field);
    }
    int locationTrigger(std::size_t record, int field) const {
        return inSection(locationTitle_, TRIGGER_VALUES, record, field);
    }

private:
    static int inSection(int title, int values, std::size_t record, int field) {
        return title + static_cast<int>(record) * (values + 1) + 1 + field;
    }

    int statesTitle_, enemiesTitle_, actionTitle_, locationTitle_;
};

// The ordinal of each record's tag in a scene file whose values are `texts`, in the order
// of the records the scene reader returns: a tag is followed by its record's values, and
// anything else where a tag would stand is skipped as the reader skips it.
std::vector<int> SceneRecordPlaces(const std::vector<std::string>& texts);

}  // namespace tv::check
