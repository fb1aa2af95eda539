#pragma once
#include <string>
#include <vector>

#include "QuestBalance.h"

namespace tv::balance {

// Jades a player may still find after the last shop visit, the death that ends the quest
// aside, before they count as money with nothing to buy.
constexpr double MOST_JADES_AFTER_LAST_SHOP = 40;

// What a quest's economy and experience curve must give a new player, each failure a
// sentence naming the level and the figure:
// - the hostiles of the first level pass the first level-up;
// - everything a shop sells costs no more than the least jades found by the visit;
// - no shop sells armour that is no better than what a class starts wearing;
// - there is a shop to spend the jades found after the first level, and what is found
//   after the last shop visit is little;
// - the warrior buys a better melee weapon, the ranger shoots from the start, every spell
//   a class could read by its last shop visit has a book on sale or dropped, and the mage
//   buys at least one.
std::vector<std::string> CurveProblems(const QuestBalance& balance);

// The figures as a table for people: per level the experience, level reached and jades,
// per shop visit the goods and prices, and what each class buys.
std::string FormatBalance(const QuestBalance& balance);

}  // namespace tv::balance
