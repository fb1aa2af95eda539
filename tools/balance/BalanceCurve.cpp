/*
 * Checks a measured QuestBalance against the rules a quest's economy and experience curve must
 * give a new player, and prints the same figures as a table. CurveProblems walks the levels in
 * order with their shop visits, then the class runs, adding one sentence per failed rule, each
 * prefixed with the answer style measured. FormatBalance reads the same data and relies on each
 * class run's perLevel lining up with levels and shop visits by position. Neither function changes
 * the balance it is given.
 */
#include "BalanceCurve.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

namespace tv::balance {

namespace {

std::string Whole(double v) { return std::to_string(static_cast<long>(std::floor(v + 1e-9))); }

std::string ClassName(CharacterClass id) { return std::string(ClassInfoOf(id).name); }

}  // namespace

// An empty result means every rule holds. Each entry starts with the answer style, e.g. "bold
// answers: ...".
std::vector<std::string> CurveProblems(const QuestBalance& b) {
    std::vector<std::string> problems;
    const std::string how = std::string(AnswersName(b.answers)) + ": ";
    auto problem = [&](const std::string& text) { problems.push_back(how + text); };
    // Every later check reads front() or back(), so nothing more is checked without levels.
    if (b.levels.empty()) {
        problem("the quest reaches no level");
        return problems;
    }

    const LevelFigures& first = b.levels.front();
    // The first level's experience must strictly pass the threshold. With a threshold of 100, a
    // total of exactly 100 is reported.
    if (first.totalExperience <= b.firstThreshold)
        problem(first.node + ": its hostiles give " + std::to_string(first.totalExperience) +
                " experience, not past the first level-up at " + std::to_string(b.firstThreshold));

    // The index of the last level that has any shop visit, or -1 when no level has one.
    int lastShopLevel = -1;
    for (size_t i = 0; i < b.levels.size(); ++i) {
        const LevelFigures& l = b.levels[i];
        // A shop may stand at its level's entry: the player has the level the earlier ones gave.
        const int arrivingLevel = i == 0 ? 1 : b.levels[i - 1].levelReached;
        for (const ShopVisit& v : l.shops) {
            lastShopLevel = static_cast<int>(i);
            for (int item : v.goods) {
                const ItemRecord& it = b.items[item];
                // Only level requirements are checked here; items that need other stats pass.
                if (it.reqStat == REC_LEVEL && it.reqValue > arrivingLevel)
                    problem(l.node + ": " + v.shop + " sells " + it.name + ", which needs level " +
                            std::to_string(it.reqValue) + ", but a player may arrive at level " +
                            std::to_string(arrivingLevel));
                // Uses the same floor and margin as Whole, so the figure in the message is the one
                // tested. A least of 29.9999999999 counts as 30, and a price of 30 passes.
                if (it.price > std::floor(v.jadesFound.least + 1e-9))
                    problem(l.node + ": " + v.shop + " sells " + it.name + " for " + std::to_string(it.price) +
                            " jades, but a player may have found only " + Whole(v.jadesFound.least) + " by then");
            }
        }
    }

    // Fires when no shop exists, or shops stand only in the first level, and there are later
    // levels.
    if (lastShopLevel < 1 && b.levels.size() > 1)
        problem(b.levels.front().node + ": no shop can be reached after it, so the jades found later buy nothing");
    Jades after;
    std::string afterWhere;
    // Sums the most jades of every level after the last shop level, or of all levels when there is
    // none. Each level's jadesAtEnd.most, the drop of the death that leads on, is left out.
    // Example: two later levels with most 30 and 25, the second ending on a drop of 5, give 50,
    // which is over 40.
    for (size_t i = static_cast<size_t>(std::max(lastShopLevel + 1, 0)); i < b.levels.size(); ++i) {
        const LevelFigures& l = b.levels[i];
        after.most += l.jades.most - l.jadesAtEnd.most;
        afterWhere += (afterWhere.empty() ? "" : ", ") + l.node;
    }
    if (after.most > MOST_JADES_AFTER_LAST_SHOP)
        problem(afterWhere + ": up to " + Whole(after.most) + " jades are found after the last shop visit with nothing to buy (at most " +
                Whole(MOST_JADES_AFTER_LAST_SHOP) + ")");

    // Armour on sale that a class would see as no better than what it wears from the start.
    for (const ClassRun& run : b.classes)
        for (const auto& [slot, item] : run.startArmour)
            for (const LevelFigures& l : b.levels)
                for (const ShopVisit& v : l.shops)
                    for (int goods : v.goods) {
                        // Skips the class's own starting piece and goods of another slot.
                        // ArmourSlotOf gives 0 for non-armour, which matches no worn slot.
                        if (goods == item || ArmourSlotOf(b, goods) != slot) continue;
                        // Equal defence counts as no better. The same item can be reported once
                        // per class and per shop visit that sells it.
                        if (b.items[goods].defence <= b.items[item].defence)
                            problem(l.node + ": " + v.shop + " sells " + b.items[goods].name + " (defence " +
                                    std::to_string(b.items[goods].defence) + "), no better than the " +
                                    ClassName(run.id) + "'s " + b.items[item].name + " (defence " +
                                    std::to_string(b.items[item].defence) + ")");
                    }

    // Obtainable means dropped by an enemy or sold at any shop visit of any level.
    std::set<int> obtainable(b.droppedItems.begin(), b.droppedItems.end());
    for (const LevelFigures& l : b.levels)
        for (const ShopVisit& v : l.shops) obtainable.insert(v.goods.begin(), v.goods.end());
    // Every spell whose book some class could read by its last shop visit.
    for (int spell = FIRST_SPELL; spell <= LAST_SPELL; ++spell) {
        bool readable = false, book = false;
        // A book teaches the spell whose index equals its potency. Several books may teach one
        // spell, and any one of them obtainable is enough.
        for (int item = FIRST_BOOK; item <= LAST_BOOK; ++item) {
            if (b.items[item].potency != spell) continue;
            // Readable when at least one class meets the book's requirement with the table it held
            // after its last shop visit.
            for (const ClassRun& run : b.classes) readable = readable || RequirementHolds(run.atLastShop, item);
            book = book || obtainable.count(item);
        }
        // Spells are item records too, so the spell's name comes from the item table.
        if (readable && !book) problem("no book of " + b.items[spell].name + " is sold or dropped in the quest");
    }

    const std::string lastNode = b.levels.back().node;
    for (const ClassRun& run : b.classes) {
        const ItemRecord& from = b.items[run.startWeapon];
        const ItemRecord& to = b.items[run.endWeapon];
        switch (run.id) {
            case CharacterClass::Warrior:
                // A warrior who never buys keeps endWeapon equal to startWeapon, so equal potency
                // fails this check. A ranged end weapon fails it too.
                if (to.potency <= from.potency || to.reach >= RANGED_REACH)
                    problem(lastNode + ": the warrior buys no better melee weapon than the " + from.name +
                            " (damage " + std::to_string(from.potency) + ") on the way");
                break;
            case CharacterClass::Ranger:
                // The ranger's start weapon is checked first; an improvement is only judged when
                // both weapons are ranged.
                if (from.reach < RANGED_REACH || to.reach < RANGED_REACH)
                    problem(b.levels.front().node + ": the ranger has no ranged weapon (" + from.name + ", reach " +
                            std::to_string(from.reach) + ")");
                else if (to.potency <= from.potency)
                    problem(lastNode + ": the ranger buys no better bow than the " + from.name + " (damage " +
                            std::to_string(from.potency) + ") on the way");
                break;
            case CharacterClass::Mage: {
                size_t known = 0;
                // Counts only start spells within the spell range, then requires the final known
                // list to be longer.
                for (int s = FIRST_SPELL; s <= LAST_SPELL; ++s) known += run.startSpells.count(s);
                if (run.spellsKnown.size() <= known)
                    problem(lastNode + ": the mage learns no spell beyond its first " + std::to_string(known) +
                            " on the way");
                break;
            }
        }
    }
    return problems;
}

// Prints one line per level, then under each shop visit its goods with prices, then one line per
// class saying what it bought there, and at the end each class's final weapon and spells.
std::string FormatBalance(const QuestBalance& b) {
    std::ostringstream out;
    // Each jades figure prints as least/mean/most, e.g. "10/14/19".
    auto jades = [](const Jades& j) { return Whole(j.least) + "/" + Whole(j.mean) + "/" + Whole(j.most); };
    out << "Answers: " << AnswersName(b.answers) << "; first level-up past " << b.firstThreshold
        << " experience; jades as least/mean/most\n";
    for (size_t i = 0; i < b.levels.size(); ++i) {
        const LevelFigures& l = b.levels[i];
        out << l.node << ": " << l.hostiles << " hostiles, experience +" << l.experience << " = " << l.totalExperience
            << ", level " << l.levelReached << " (next past " << l.nextThreshold << "), jades +" << jades(l.jades)
            << " = " << jades(l.totalJades) << (l.endsQuest ? ", the quest ends here" : "") << "\n";
        for (size_t s = 0; s < l.shops.size(); ++s) {
            const ShopVisit& v = l.shops[s];
            out << "  " << v.shop << " (with " << jades(v.jadesFound) << " found):";
            for (int item : v.goods) out << " " << b.items[item].name << " " << b.items[item].price << ";";
            out << "\n";
            for (const ClassRun& run : b.classes) {
                // Indexed by level and visit position. This works because PlayClass pushes one
                // entry per level and one Purchases per shop visit in the same order.
                const Purchases& p = run.perLevel[i][s];
                out << "    " << ClassName(run.id) << " buys";
                if (p.bought.empty()) out << " nothing";
                for (size_t k = 0; k < p.bought.size(); ++k)
                    out << (k ? ", " : " ") << b.items[p.bought[k]].name;
                // Every visit of a level shows the same jades left, since PlayClass treats the
                // level's shops as one market.
                out << "; " << Whole(p.jadesLeft) << " jades left\n";
            }
        }
    }
    for (const ClassRun& run : b.classes) {
        out << ClassName(run.id) << " ends with " << b.items[run.endWeapon].name << " and spells";
        // Spells are listed in index order, as PlayClass collects them.
        for (int s : run.spellsKnown) out << " " << b.items[s].name << ";";
        out << "\n";
    }
    return out.str();
}

}  // namespace tv::balance
