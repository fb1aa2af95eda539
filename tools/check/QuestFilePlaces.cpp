/*
 * Works out where values sit in level and scene files from what their readers returned, so
 * problems can be placed on lines. Level sections are laid out one after another from fixed value
 * counts, while scene records are found by scanning for tags.
 */
#include "QuestFilePlaces.h"

#include <map>
#include <string>

namespace tv::check {

namespace {

int SectionEnd(int title, int values, std::size_t records) {
    // A states section titled at 23 with 2 records of 12 values has its end word at 23 + 2*13 + 1
    // = 50, and the next title at 51.
    return title + static_cast<int>(records) * (values + 1) + 1;
}

}  // namespace

LevelPlaces::LevelPlaces(const LevelData& level)
    : statesTitle_(HEADER_VALUES + 1),
      enemiesTitle_(SectionEnd(statesTitle_, STATE_VALUES, level.states.size()) + 1),
      actionTitle_(SectionEnd(enemiesTitle_, ENEMY_VALUES, level.enemies.size()) + 1),
      locationTitle_(SectionEnd(actionTitle_, TRIGGER_VALUES, level.actionTriggers.size()) + 1) {}

std::vector<int> SceneRecordPlaces(const std::vector<std::string>& texts) {
    // How many values follow each tag.
    static const std::map<std::string, int> kValuesAfter = {
        {"T", 3}, {"A", 14}, {"TE", 8}, {"L", 7}, {"B", 7}, {"F", 18}, {"bsp", 4}, {"S", 6},
    };
    std::vector<int> places;
    for (std::size_t i = 0; i < texts.size();) {
        auto tag = kValuesAfter.find(texts[i]);
        // Values that are no known tag are stepped over one at a time, and a tag skips its whole
        // record.
        if (tag == kValuesAfter.end()) {
            ++i;
            continue;
        }
        places.push_back(static_cast<int>(i) + 1);
        i += 1 + static_cast<std::size_t>(tag->second);
    }
    return places;
}

}  // namespace tv::check
