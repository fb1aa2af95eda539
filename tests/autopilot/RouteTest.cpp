// Route files: every step as written, and the lines the reader refuses with their place.
#include <gtest/gtest.h>

#include "Route.h"
#include "common/DataError.h"

namespace tv::autopilot {
namespace {

using K = RouteStep::Kind;

TEST(Route, ReadsEveryStepWithItsLine) {
    const auto steps = ParseRoute("# a comment\n"
                                  "click strt Command3   # Main Quest\n"
                                  "type  Alda the Bold \n"
                                  "\n"
                                  "key Escape\nnode village.lvl\nscreen frd\nturns 30\nplay\n"
                                  "go 244 -318.5\ngo 1 2 16\nface 244 -332\nuse\nfight 120\n",
                                  "r.route");
    ASSERT_EQ(steps.size(), 12u);
    EXPECT_EQ(steps[0].kind, K::Click);
    EXPECT_EQ(steps[0].words, (std::vector<std::string>{"strt", "Command3"}));
    EXPECT_EQ(steps[0].line, 2);
    // The type step keeps inner spaces but trims the ends.
    EXPECT_EQ(steps[1].text, "Alda the Bold");
    EXPECT_EQ(steps[1].line, 3);
    EXPECT_EQ(steps[5].count, 30);
    EXPECT_EQ(steps[7].kind, K::Go);
    EXPECT_FLOAT_EQ(steps[7].z, -318.5f);
    // A go step without a third number gets radius 6. With one, as in step 8, it takes that value.
    EXPECT_FLOAT_EQ(steps[7].radius, 6.0f);  // near enough, unless the step says
    EXPECT_FLOAT_EQ(steps[8].radius, 16.0f);
    EXPECT_EQ(steps[9].kind, K::Face);
    EXPECT_EQ(steps[11].kind, K::Fight);
    // The fight step's single number is stored as its radius.
    EXPECT_FLOAT_EQ(steps[11].radius, 120.0f);
}

// Only the first two cases check the file-and-line prefix. The rest match the message text, which
// covers too many or too few arguments, words, values out of range and nan.
TEST(Route, RefusesWhatItCannotFlyNamingTheLine) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"walk 1 2\n", "r.route, line 1: unknown step \"walk\""},
        {"use\nclick strt\n", "r.route, line 2: \"click\" takes 2 arguments"},
        {"go 1\n", "\"go\" takes 2 or more arguments"},
        {"go 1 2 3 4\n", "\"go\" takes 2 or more arguments"},
        {"go north 2\n", "\"north\" is not a number"},
        {"go 1e30 2\n", "\"1e30\" is not a number"},
        {"turns nan\n", "\"nan\" is not a number"},
        {"use now\n", "\"use\" takes 0 arguments"},
    };
    for (const auto& c : cases) {
        try {
            ParseRoute(c.text, "r.route");
            ADD_FAILURE() << c.text << " was read";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    // A file that cannot be read throws the same DataError type as bad content.
    EXPECT_THROW(ReadRoute("/nonexistent/route"), DataError);
}

}  // namespace
}  // namespace tv::autopilot
