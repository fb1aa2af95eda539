// The main quest's curve, measured from its source: the first level-up comes from the first
// level's hostiles, shops sell what a player can pay for by each visit, and each class has
// its means. A change that breaks it fails with the level and the figure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "BalanceCurve.h"

namespace tv::balance {
namespace {

namespace fs = std::filesystem;

const std::string CONTENT = THORNVALE_CONTENT;

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

TEST(QuestBalance, TheMainQuestKeepsItsCurveWhateverThePlayerAnswers) {
    // Shipped content must be there: a missing quest fails, it is never skipped.
    ASSERT_TRUE(fs::is_regular_file(CONTENT + "/main.qst")) << CONTENT;
    for (Answers answers : {Answers::Helpful, Answers::Bold}) {
        const QuestBalance b = MeasureQuest(CONTENT, "main.qst", answers);
        ASSERT_GE(b.levels.size(), 5u) << FormatBalance(b);
        EXPECT_EQ(b.levels.front().node, "village.lvl");
        EXPECT_TRUE(b.levels.back().endsQuest) << FormatBalance(b);
        const std::vector<std::string> problems = CurveProblems(b);
        EXPECT_TRUE(problems.empty()) << Joined(problems) << FormatBalance(b);
    }
}

TEST(QuestBalance, FollowsTheStoryTheAnswersChoose) {
    const QuestBalance helpful = MeasureQuest(CONTENT, "main.qst", Answers::Helpful);
    const QuestBalance bold = MeasureQuest(CONTENT, "main.qst", Answers::Bold);
    ASSERT_EQ(helpful.levels.size(), bold.levels.size());
    // Those who fight everything meet more foes and earn more than those who send help.
    EXPECT_GT(bold.levels.back().totalExperience, helpful.levels.back().totalExperience);
    EXPECT_GT(bold.levels.back().totalJades.least, helpful.levels.back().totalJades.least);
    for (const LevelFigures& l : helpful.levels) {
        EXPECT_LE(l.jades.least, l.jades.mean) << l.node;
        EXPECT_LE(l.jades.mean, l.jades.most) << l.node;
    }
}

// A copy of the shipped quest in which one line of one file is replaced.
class ChangedQuest {
public:
    ChangedQuest() : dir_(fs::temp_directory_path() / ("tv_balance_" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::copy(CONTENT, dir_, fs::copy_options::recursive);
    }
    ~ChangedQuest() { fs::remove_all(dir_); }
    void replaceLine(const std::string& file, int line, const std::string& text) {
        std::ifstream in(dir_ / file, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        ASSERT_LT(line - 1, static_cast<int>(lines.size())) << file;
        lines[line - 1] = text + "\r";
        std::ofstream out(dir_ / file, std::ios::binary | std::ios::trunc);
        for (const std::string& l : lines) out << l << "\n";
    }
    std::string folder() const { return dir_.string(); }

private:
    fs::path dir_;
};

// items.dat holds eleven values a record, one a line; the price is the seventh, the
// requirement's value the tenth.
int PriceLine(int item) { return (item - 1) * 11 + 7; }
int RequirementLine(int item) { return (item - 1) * 11 + 10; }

TEST(QuestBalance, AChangeThatBreaksTheCurveNamesTheLevelAndTheFigure) {
    const QuestBalance shipped = MeasureQuest(CONTENT, "main.qst", Answers::Helpful);
    ASSERT_FALSE(shipped.levels.front().shops.empty());
    const int firstGoods = shipped.levels.front().shops.front().goods.front();
    const std::string node = shipped.levels.front().node;
    int longBow = 0;
    for (int i = 0; i < ITEM_TABLE_SIZE; ++i)
        if (shipped.items[static_cast<std::size_t>(i)].name == "Long Bow") longBow = i;
    ASSERT_NE(longBow, 0);
    struct Case {
        const char* what;
        std::string file;
        int line;
        std::string text;
        std::vector<std::string> said;
    };
    const std::vector<Case> cases = {
        {"a price beyond what the first level gives", "items.dat", PriceLine(firstGoods), "9999",
         {node, shipped.items[firstGoods].name, "9999"}},
        // The eight start values follow the eight records; record 9 is the fourth.
        {"a first level-up beyond the first level's hostiles", "main.qst", 26, "30000", {node, "30000", "first level-up"}},
        {"a shop selling armour worse than the warrior's", "shops/smith.shp", 12, "67",
         {"Padded Tunic", "warrior", "Leather Jerkin"}},
        {"a bow asking more level than a player brings to its shop", "items.dat", RequirementLine(longBow), "5",
         {"Long Bow", "needs level 5", "arrive at level"}},
    };
    for (const Case& c : cases) {
        ChangedQuest quest;
        quest.replaceLine(c.file, c.line, c.text);
        const std::string problems = Joined(CurveProblems(MeasureQuest(quest.folder(), "main.qst", Answers::Helpful)));
        for (const std::string& word : c.said) EXPECT_NE(problems.find(word), std::string::npos) << c.what << ": " << word << "\n" << problems;
    }
}

TEST(QuestBalance, AMissingQuestIsAnErrorNotAPass) {
    EXPECT_ANY_THROW(MeasureQuest(CONTENT + "/no-such-folder", "main.qst", Answers::Helpful));
}

}  // namespace
}  // namespace tv::balance
