#pragma once
#include "ObjectPlace.h"
#include "quest/LevelData.h"

namespace tv::levels {

// An enemy record from an "enemy" object: its properties carry the record's field names
// ("hp", "meleeRoll", "noticeRange" ...), usually from a template of its kind.
EnemyRecord EnemyFromObject(const MapObject& object, const Place& place);

// A state record from a "state" object: when its "condition" holds, the enemy that its
// "enemy" property names stands where the state object stands, with the values the
// state gives and the enemy's own for the rest.
LevelStateRecord StateFromObject(const MapObject& object, const Place& place, int enemyNumber,
                                 const EnemyRecord& enemy);

}  // namespace tv::levels
