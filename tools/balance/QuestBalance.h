#pragma once
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "character/CharacterClasses.h"
#include "character/ItemTable.h"

namespace tv::balance {

// How the measured player answers dialogs. Both must give a quest that can be finished:
// the helpful answers send others to fight (fewer foes, less experience and loot), the
// bold ones fight everything and take every reward offered.
enum class Answers { Helpful, Bold };
const char* AnswersName(Answers answers);

// Jades as the dice can give them: every roll at its lowest, on average, at its highest.
struct Jades {
    double least = 0, mean = 0, most = 0;
    Jades& operator+=(const Jades& other);
};

struct ShopVisit {
    std::string shop;        // the shop node, "smith.shp"
    std::vector<int> goods;  // item records on sale, in the shop's order
    Jades jadesFound;        // start jades and everything found up to the visit
};

// What a new player of a class buys at one shop visit and what is left after it.
struct Purchases {
    std::string shop;
    std::vector<int> bought;
    double jadesLeft = 0;  // of the least jades found, after the purchases of the whole level
};

struct ClassRun {
    CharacterClass id;
    int startWeapon = 0;
    int endWeapon = 0;              // after the last purchases
    std::map<int, int> startArmour;  // armour slot record -> the item worn there from the start
    std::set<int> startSpells;
    std::vector<int> spellsKnown;   // at the end
    ItemTable atLastShop{};         // the class's records at its last shop visit
    std::vector<std::vector<Purchases>> perLevel;  // one list per level, in quest order
};

// One level in quest order and what a player who kills every hostile there has then.
struct LevelFigures {
    std::string node;
    int hostiles = 0;
    long experience = 0;       // from this level's hostiles
    long totalExperience = 0;  // since the start of the quest
    int levelReached = 1;      // taking every level-up as soon as it is offered
    long nextThreshold = 0;    // experience that must be passed for the next level-up
    Jades jades;               // found in this level: drops, pickups, rewards
    Jades totalJades;          // the start jades and everything found so far
    std::vector<ShopVisit> shops;  // reachable from this level, visited after its fights
    bool endsQuest = false;    // a death here ends the quest
    Jades jadesAtEnd;          // of `jades`, what the death that ends the quest gives
};

// The whole measurement of a quest under one way of answering.
struct QuestBalance {
    Answers answers = Answers::Helpful;
    ItemTable items{};                 // the catalogue with the quest's start values
    long firstThreshold = 0;           // experience to pass for the first level-up
    std::vector<LevelFigures> levels;  // in the order the quest reaches them
    std::vector<ClassRun> classes;     // warrior, mage, ranger
    std::vector<int> droppedItems;     // item records enemies drop anywhere in the quest
    // The quest file's slot ranges: entries 1 to 4 the armour slots, 5 the weapon.
    std::array<Integer, 6> slotRangeFirst{}, slotRangeLast{};
};

// The armour slot record (15, 16, 14 or 18) whose range holds `item`, 0 for none.
int ArmourSlotOf(const QuestBalance& balance, int item);

// Measures the quest in a content folder laid out as the main quest's source is: the
// quest file `questFile`, items.dat, maps/*.tmj (compiled here), dlg/, cut/, scr/ (with
// classes.cls) and shops/. Throws DataError or MapError when a file does not read.
QuestBalance MeasureQuest(const std::string& contentFolder, const std::string& questFile, Answers answers);

// Weapons whose reach is at least this shoot: bows and the like.
constexpr int RANGED_REACH = 50;

}  // namespace tv::balance
