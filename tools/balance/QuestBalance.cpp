/*
 * Measures a quest by playing it on its item table the way a player giving one answer style would.
 * From the start node it walks level after level, recording the hostiles fought, experience, level
 * reached, jades as least/mean/most and the shops visited. It then replays each class's shopping
 * through those figures. MeasureQuest loads the header, the item catalogue and the start values,
 * and runs QuestWalker, which changes the items through dialogs, cut scripts, drops and scrolls.
 * It then restores the start table and calls PlayClass for each class. Within QuestWalker,
 * playLevel, runStory and followScrolls share per-level state that playLevel resets on entry,
 * while the experience and jade totals run across the whole walk and are seeded only by start.
 */
#include "QuestBalance.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>

#include "LevelCompiler.h"
#include "TiledMap.h"
#include "character/ClassesFile.h"
#include "common/DataError.h"
#include "common/Paths.h"
#include "cutscene/CutScriptReader.h"
#include "dialog/DialogFile.h"
#include "dialog/ScrollFile.h"
#include "inventory/Shop.h"
#include "quest/Condition.h"
#include "quest/QuestFile.h"

namespace tv::balance {

namespace fs = std::filesystem;

// Any value other than Helpful is named as bold.
const char* AnswersName(Answers answers) { return answers == Answers::Helpful ? "helpful answers" : "bold answers"; }

Jades& Jades::operator+=(const Jades& other) {
    least += other.least;
    mean += other.mean;
    most += other.most;
    return *this;
}

namespace {

// The last three characters of a node name mark its kind, e.g. "town1lvl" gives "lvl". Names
// shorter than three give "", which matches no kind.
std::string KindOf(const std::string& node) { return node.size() >= 3 ? node.substr(node.size() - 3) : ""; }

// What one kill gives: the game rolls Int((max - min) * r + min) with 0 <= r < 1.
Jades DropOf(const EnemyRecord& e) {
    // With min 10 and max 20, r in [0,1) rolls 10 to 19, giving {10, 14.5, 19}. When max is not
    // above min, the pair is taken the other way round. Equal values give the same amount three
    // times.
    const double lo = e.jadesMin, hi = e.jadesMax;
    if (hi > lo) return {lo, (lo + hi - 1) / 2, hi - 1};
    return {hi, (lo + hi) / 2, lo};
}

// A certain amount: least, mean and most all equal.
Jades Fixed(double amount) { return {amount, amount, amount}; }

// The walk through one quest: the quest's files and the item table a player carries along.
class QuestWalker {
public:
    // Compiles every .tmj map in the maps folder and resolves entries across all of them before
    // storing each level under its node. A later map with the same node replaces the earlier one.
    QuestWalker(const std::string& folder, Answers answers, QuestBalance& out)
        : folder_(folder), answers_(answers), out_(out) {
        std::vector<levels::CompiledLevel> compiled;
        for (const auto& entry : fs::directory_iterator(JoinPath(folder, "maps")))
            if (entry.path().extension() == ".tmj") compiled.push_back(levels::CompileMap(levels::LoadTiledMap(entry.path().string())));
        levels::ResolveEntries(compiled);
        for (auto& l : compiled) levels_[l.node] = std::move(l.level);
    }

    // Keeps playing while the next node is a level not yet played. It stops on "", on a non-level
    // node such as a scroll left after too many hops, or on a revisit, so a cycle of levels is
    // measured once.
    void walk(const std::string& startNode) {
        std::string node = startNode;
        std::set<std::string> seen;
        while (!node.empty() && KindOf(node) == "lvl" && seen.insert(node).second) node = playLevel(node);
    }

private:
    // Plays a level: its talks and scripts, then every fight, then its shops. Returns the
    // level that follows, "" when the quest ends here.
    std::string playLevel(const std::string& node) {
        const auto found = levels_.find(node);
        if (found == levels_.end()) throw DataError(node, 0, 0, "no map of the quest compiles to this level");
        const LevelData& level = found->second;
        // Works on a copy of the level's enemies, so changes during play never touch levels_.
        // Level states whose test holds against the current items set the copy's presence and
        // hostility. Enemy numbers are 1-based.
        enemies_ = level.enemies;
        for (const LevelStateRecord& s : level.states) {
            if (s.enemy < 1 || s.enemy > static_cast<int>(enemies_.size())) continue;
            if (!vartest(out_.items, s.variable, s.test, s.value)) continue;
            enemies_[s.enemy - 1].present = s.present;
            enemies_[s.enemy - 1].hostile = s.hostile;
        }
        LevelFigures figures;
        figures.node = node;
        // The per-level state is cleared here, so runStory and followScrolls only see this level's
        // shops, exit and jades.
        jadesHere_ = {};
        shopsHere_.clear();
        exit_.clear();
        questEnds_ = false;

        // Everything there is to talk to, read or walk into, in file order, each once.
        for (const auto* list : {&level.locationTriggers, &level.actionTriggers})
            for (const TriggerRecord& t : *list)
                if (IsStory(t.targetNode) && vartest(out_.items, t.variable, t.test, t.value)) runStory(t.targetNode, 0);

        // Fights each present hostile enemy once, in file order, and marks it absent. The loop
        // holds references into enemies_, so a death story that turns a later enemy hostile adds
        // that enemy to this pass; one turned earlier in the list is not revisited.
        for (EnemyRecord& e : enemies_) {
            if (!e.present || !e.hostile) continue;
            e.present = false;
            ++figures.hostiles;
            figures.experience += e.xpReward;
            const Jades drop = DropOf(e);
            jadesHere_ += drop;
            // Up to three drop kinds per enemy. Their counts go straight into the item values, and
            // each drop is listed in droppedItems, so repeats are possible.
            for (int k = 0; k < 3; ++k)
                if (IsItemIndex(e.dropItem[k]) && e.dropItem[k] > 0) {
                    out_.items[e.dropItem[k]].value += e.dropCount[k];
                    out_.droppedItems.push_back(e.dropItem[k]);
                }
            if (e.deathNode.empty()) continue;
            if (IsStory(e.deathNode)) runStory(e.deathNode, 0);
            else if (leadsOn(e.deathNode)) {
                figures.jadesAtEnd = drop;
                if (exit_.empty()) exit_ = e.deathNode;
            }
        }
        totalXp_ += figures.experience;
        while (totalXp_ > threshold_) threshold_ = NextLevelThreshold(++level_);

        // Shop visits are priced against totals that already include this level's drops and story
        // gains, because a shop may be reached after them.
        totalJades_ += jadesHere_;
        for (const std::string& shop : shopsHere_) {
            const ShopFile file = ReadShopFile(JoinPath(JoinPath(folder_, "shops"), shop));
            ShopVisit visit{shop, {}, totalJades_};
            for (int item : file.goods)
                if (item > REC_SLOT_LAST_FIXED) visit.goods.push_back(item);
            figures.shops.push_back(std::move(visit));
        }

        // The way on: the first trigger to a level not yet played or a scroll whose
        // condition holds once everything here is done.
        if (exit_.empty())
            for (const auto* list : {&level.locationTriggers, &level.actionTriggers})
                for (const TriggerRecord& t : *list)
                    if (exit_.empty() && leadsOn(t.targetNode) && t.targetNode != node &&
                        vartest(out_.items, t.variable, t.test, t.value))
                        exit_ = t.targetNode;
        // Scrolls are resolved into the next level, or "" when one ends the quest.
        std::string next = followScrolls(exit_);
        figures.endsQuest = questEnds_;
        figures.jades = jadesHere_;
        figures.totalJades = totalJades_;
        figures.totalExperience = totalXp_;
        figures.levelReached = level_;
        figures.nextThreshold = threshold_;
        out_.levels.push_back(std::move(figures));
        return next;
    }

    static bool IsStory(const std::string& node) {
        const std::string kind = KindOf(node);
        return kind == "dlg" || kind == "cut" || kind == "shp";
    }
    static bool leadsOn(const std::string& node) {
        const std::string kind = KindOf(node);
        return kind == "lvl" || kind == "scr";
    }

    // Ignores non-item indexes and ITEM_NONE. The amount may be negative, since CutSetVar passes a
    // difference. Jade changes also count as a certain amount in this level's jades.
    void gain(int record, double amount) {
        if (!IsItemIndex(record) || record == ITEM_NONE) return;
        out_.items[record].value += static_cast<Single>(amount);
        if (record == REC_JADES) jadesHere_ += Fixed(amount);
    }

    void changeEnemy(int number, bool present, bool hostile) {
        if (number < 1 || number > static_cast<int>(enemies_.size())) return;
        enemies_[number - 1].present = present;
        enemies_[number - 1].hostile = hostile;
    }

    // A dialog, cut script or shop run on the level in play, and what it hands on to.
    void runStory(const std::string& node, int depth) {
        // The depth cap of 16 stops dialogs and scripts that lead back into each other.
        if (depth > 16 || node.empty()) return;
        const std::string kind = KindOf(node);
        if (kind == "shp") {
            // Each shop is recorded once per level, in the order it was first reached.
            if (std::find(shopsHere_.begin(), shopsHere_.end(), node) == shopsHere_.end()) shopsHere_.push_back(node);
            return;
        }
        // A level or scroll reached from a story only becomes the exit if none was chosen yet.
        if (leadsOn(node)) {
            if (exit_.empty()) exit_ = node;
            return;
        }
        if (kind == "dlg") {
            const DialogFile d = ReadDialogFile(JoinPath(JoinPath(folder_, "dlg"), node));
            for (const DialogEnemyChange& c : d.enemyChanges) changeEnemy(c.enemy, c.present, c.hostile);
            // A shop behind any answer is visited; the story takes one answer.
            for (const DialogChoice& c : d.choices)
                if (KindOf(c.next.node) == "shp") runStory(c.next.node, depth + 1);
            const DialogChoice* taken = &d.choices[0];
            // Helpful play takes the first choice. Bold play takes the last choice that has text
            // and does not lead to a shop, falling back to the first when none does.
            if (answers_ == Answers::Bold)
                for (const DialogChoice& c : d.choices)
                    if (!c.text.empty() && KindOf(c.next.node) != "shp") taken = &c;
            for (int j = 0; j < 3; ++j) gain(taken->changes.indexes[j], taken->changes.amounts[j]);
            // A shop behind the taken answer was already recorded by the loop above.
            if (KindOf(taken->next.node) != "shp") runStory(taken->next.node, depth + 1);
        } else if (kind == "cut") {
            const CutScript script = ReadCutScriptFile(JoinPath(JoinPath(folder_, "cut"), node), PlayerView{});
            for (const CutCommandEntry& c : script.commands) {
                // Increments are gained as they stand. Sets are turned into the difference from
                // the current value, e.g. setting 50 jades while holding 30 gains 20.
                if (const auto* inc = std::get_if<CutIncrementVar>(&c.params)) gain(inc->variable, inc->amount);
                else if (const auto* set = std::get_if<CutSetVar>(&c.params)) {
                    if (IsItemIndex(set->variable)) gain(set->variable, set->value - out_.items[set->variable].value);
                } else if (const auto* props = std::get_if<CutEnemySetProps>(&c.params))
                    changeEnemy(props->enemy, props->present, props->hostile);
                else if (const auto* load = std::get_if<CutLoadFile>(&c.params)) runStory(load->node, depth + 1);
            }
        }
    }

    // Scrolls between levels: their changes are made and their next node followed.
    std::string followScrolls(std::string node) {
        // Follows up to 16 chained scrolls, applying each one's three changes. A scroll marked as
        // the quest end stops the walk at once.
        for (int hops = 0; KindOf(node) == "scr" && hops < 16; ++hops) {
            const ScrollFile s = ReadScrollFile(JoinPath(JoinPath(folder_, "scr"), node));
            for (int j = 0; j < 3; ++j) gain(s.changes.indexes[j], s.changes.amounts[j]);
            if (s.questEnd) {
                questEnds_ = true;
                return "";
            }
            node = s.next.node;
        }
        // An empty next node also ends the quest.
        if (node.empty()) questEnds_ = true;
        return node;
    }

    static constexpr int REC_SLOT_LAST_FIXED = 18;  // a shop skips indexes up to this

    std::string folder_;
    Answers answers_;
    QuestBalance& out_;
    std::map<std::string, LevelData> levels_;
    std::vector<EnemyRecord> enemies_;
    std::vector<std::string> shopsHere_;
    std::string exit_;
    bool questEnds_ = false;
    Jades jadesHere_;
    Jades totalJades_;
    // Totals carried across levels; playLevel never resets these.
    long totalXp_ = 0;
    int level_ = 1;
    long threshold_ = 0;

public:
    // Seeds the level, threshold, experience and jades from the item table, which already holds
    // the quest's start values, then walks from the start node. Walking before this would count
    // from zero.
    void start(const QuestHeader& header) {
        level_ = static_cast<int>(out_.items[REC_LEVEL].value);
        threshold_ = static_cast<long>(out_.items[REC_NEXT_XP].value);
        totalXp_ = static_cast<long>(out_.items[REC_XP].value);
        totalJades_ = Fixed(out_.items[REC_JADES].value);
        walk(header.startNode);
    }
};

// Ranged means reach of at least RANGED_REACH. Warriors take non-magical melee weapons, mages
// magical melee weapons, and rangers any ranged weapon.
bool Wields(CharacterClass id, const ItemRecord& weapon) {
    const bool ranged = weapon.reach >= RANGED_REACH;
    switch (id) {
        case CharacterClass::Warrior: return !ranged && weapon.magical == 0;
        case CharacterClass::Ranger: return ranged;
        case CharacterClass::Mage: return !ranged && weapon.magical != 0;
    }
    return false;
}

// A new player of one class through the measured levels: the level-ups go to what the
// class lives by, and each shop visit buys spells, then a better weapon, then armour.
ClassRun PlayClass(CharacterClass id, const QuestBalance& b, const ClassStartItems& startItems) {
    // Slots 1 to 4 are armour and slot 5 the weapon, using the quest header's item index ranges.
    auto inSlot = [&](int slot, int item) { return item >= b.slotRangeFirst[slot] && item <= b.slotRangeLast[slot]; };
    // A private copy of the start table, with the class bonus applied and then the class's start
    // items written over it.
    ItemTable t = b.items;
    ApplyClassBonus(t, id, +1);
    for (const ClassEntry& e : startItems[static_cast<int>(id)])
        if (IsItemIndex(e.index)) t[e.index].value = e.value;
    ClassRun run{id, RecordIndexFromValue(t[SLOT_WEAPON].value), 0, {}, {}, {}, t, {}};
    for (int slot : ARMOUR_SLOTS)
        if (const int item = RecordIndexFromValue(t[slot].value)) run.startArmour[slot] = item;
    for (int s = FIRST_SPELL; s <= LAST_SPELL; ++s)
        if (IsKnownSpell(t, s)) run.startSpells.insert(s);
    int level = static_cast<int>(t[REC_LEVEL].value);
    // spent accumulates over all levels, so each level's money is the least jades found so far,
    // minus everything already bought.
    double spent = 0;
    // A shop may be reached before any of its level's fights (one at the entry): the player
    // shops with what the earlier levels made of him, and levels up after.
    auto levelUpTo = [&](int reached) {
        // Each level gained gives a mage one spell level and 5 maximum mana, and any other class 5
        // power. Reaching level 3 from level 1 applies this twice.
        for (; level < reached; ++level) {
            if (id == CharacterClass::Mage) t[REC_SPELL_LEVEL].value += 1, t[REC_MAX_MP].value += 5;
            else t[REC_POWER].value += 5;
        }
        t[REC_LEVEL].value = static_cast<Single>(level);
    };
    for (const LevelFigures& l : b.levels) {
        // The level's shops are one market: spells first, then the weapon, then armour.
        std::vector<Purchases> visits;
        std::vector<std::pair<int, size_t>> goods;  // item, the visit that sells it
        for (const ShopVisit& v : l.shops) {
            visits.push_back({v.shop, {}, 0});
            for (int item : v.goods) goods.push_back({item, visits.size() - 1});
        }
        // A level without shops still gets an empty entry, keeping perLevel aligned with b.levels
        // for FormatBalance.
        if (l.shops.empty()) {
            run.perLevel.push_back(std::move(visits));
            levelUpTo(l.levelReached);
            continue;
        }
        // Money is capped by the most jades that can be carried. With least 120, a cap of 100 and
        // 30 already spent, 70 is left.
        double money = std::min<double>(l.shops.front().jadesFound.least, t[REC_MAX_JADES].value) - spent;
        auto buy = [&](std::pair<int, size_t> g) {
            money -= t[g.first].price;
            spent += t[g.first].price;
            t[g.first].value += 1;
            visits[g.second].bought.push_back(g.first);
        };
        // Requirements are tested against the current table, which still holds the level from
        // before this level's fights.
        auto affordable = [&](int item) { return t[item].price <= money && RequirementHolds(t, item); };
        if (id == CharacterClass::Mage) {
            std::vector<std::pair<int, size_t>> books;
            for (auto g : goods)
                if (g.first >= FIRST_BOOK && g.first <= LAST_BOOK) books.push_back(g);
            // Books go cheapest first, with the stable sort keeping shop order on ties. Buying one
            // marks its spell known by setting the spell's record to 1, so a second book of the
            // same spell is skipped.
            std::stable_sort(books.begin(), books.end(), [&](auto a, auto c) { return t[a.first].price < t[c.first].price; });
            for (auto g : books)
                if (affordable(g.first) && !IsKnownSpell(t, t[g.first].potency)) {
                    buy(g);
                    t[t[g.first].potency].value = 1;
                }
        }
        // Keeps the highest-potency weapon the class can wield and afford, compared against the
        // one worn or the best so far. On equal potency the earlier find stays.
        std::optional<std::pair<int, size_t>> best;
        for (auto g : goods) {
            const int worn = RecordIndexFromValue(t[SLOT_WEAPON].value);
            const int better = best ? best->first : worn;
            if (inSlot(5, g.first) && Wields(id, t[g.first]) && affordable(g.first) && t[g.first].potency > t[better].potency)
                best = g;
        }
        if (best) {
            buy(*best);
            // The weapon slot holds the record index of the weapon as its value.
            t[SLOT_WEAPON].value = static_cast<Single>(best->first);
        }
        // Each armour slot buys at most one piece, the affordable one with the highest defence
        // above what is worn there. Earlier slots spend first.
        for (int slot = 1; slot <= 4; ++slot) {
            const int record = ARMOUR_SLOTS[slot - 1];
            std::optional<std::pair<int, size_t>> bestArmour;
            for (auto g : goods) {
                const int better = bestArmour ? bestArmour->first : RecordIndexFromValue(t[record].value);
                if (inSlot(slot, g.first) && affordable(g.first) && t[g.first].defence > t[better].defence) bestArmour = g;
            }
            if (bestArmour) {
                buy(*bestArmour);
                t[record].value = static_cast<Single>(bestArmour->first);
            }
        }
        // Money is spent across the whole market, so each visit shows what is left after
        // everything bought at this level.
        for (Purchases& p : visits) p.jadesLeft = money;
        // The table after shopping and before this level's level-ups, which is what CurveProblems
        // reads spell requirements from.
        run.atLastShop = t;
        run.perLevel.push_back(std::move(visits));
        levelUpTo(l.levelReached);
    }
    run.endWeapon = RecordIndexFromValue(t[SLOT_WEAPON].value);
    for (int s = FIRST_SPELL; s <= LAST_SPELL; ++s)
        if (IsKnownSpell(t, s)) run.spellsKnown.push_back(s);
    return run;
}

}  // namespace

// Returns the armour record whose index range holds the item, or 0 when the item is no armour.
int ArmourSlotOf(const QuestBalance& b, int item) {
    for (int k = 1; k <= 4; ++k)
        if (item >= b.slotRangeFirst[k] && item <= b.slotRangeLast[k]) return ARMOUR_SLOTS[k - 1];
    return 0;
}

QuestBalance MeasureQuest(const std::string& contentFolder, const std::string& questFile, Answers answers) {
    QuestBalance b;
    b.answers = answers;
    const QuestHeader header = ReadQuestHeader(JoinPath(contentFolder, questFile));
    ClearItemTable(b.items);
    LoadItemCatalogue(b.items, JoinPath(contentFolder, "items.dat"));
    // Quest start values are applied only where the record index is valid.
    for (int k = 0; k < QUEST_START_VALUES; ++k)
        if (IsItemIndex(header.startRecord[k])) b.items[header.startRecord[k]].value = header.startValue[k];
    b.firstThreshold = static_cast<long>(b.items[REC_NEXT_XP].value);
    const ItemTable start = b.items;

    // The walker writes into b: its levels, its dropped items and, along the way, the item values.
    QuestWalker walker(contentFolder, answers, b);
    walker.start(header);
    b.items = start;  // the classes start from the quest's start, not from its end

    const ClassStartItems startItems = ReadClassesFile(JoinPath(JoinPath(contentFolder, "scr"), CLASSES_FILE));
    // The slot ranges must be set before PlayClass runs, since inSlot reads them from b.
    b.slotRangeFirst = header.slotRangeFirst;
    b.slotRangeLast = header.slotRangeLast;
    // Classes are measured and reported in this order.
    for (CharacterClass id : {CharacterClass::Warrior, CharacterClass::Mage, CharacterClass::Ranger})
        b.classes.push_back(PlayClass(id, b, startItems));
    return b;
}

}  // namespace tv::balance
