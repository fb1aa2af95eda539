// Checkpoints: written at each change of node and at the end, and a replay that reaches
// a node with other figures, at another turn, or not at all is named where it left.
#include <gtest/gtest.h>

#include "replay/CheckpointLog.h"

namespace tv::replay {
namespace {

// In Record mode a checkpoint is kept only when its node is non-empty and differs from the last
// one kept; finish keeps the final state whatever its node.
TEST(CheckpointLog, ARecordingKeepsEachNewNodeAndTheEnd) {
    Journal j;
    CheckpointLog log(j, CheckpointLog::Mode::Record);
    EXPECT_TRUE(log.observe({1, "", 0, 0, 0}));  // the title: no node yet
    EXPECT_TRUE(log.observe({40, "village.lvl", 1, 0, 30}));
    EXPECT_TRUE(log.observe({41, "village.lvl", 1, 5, 30}));  // the same node: nothing new
    EXPECT_TRUE(log.observe({90, "forest.lvl", 2, 1100, 52}));
    EXPECT_TRUE(log.finish({95, "forest.lvl", 2, 1100, 60}));
    // The first checkpoint at turn 41 is dropped because its node is the same as before, even
    // though its experience changed.
    EXPECT_EQ(j.checkpoints, (std::vector<Checkpoint>{{40, "village.lvl", 1, 0, 30},
                                                      {90, "forest.lvl", 2, 1100, 52},
                                                      {95, "forest.lvl", 2, 1100, 60}}));
}

// In Replay mode each observed checkpoint is compared in order with the recorded ones, and finish
// compares the last state with the recorded end.
TEST(CheckpointLog, AReplayIsHeldToEveryRecordedCheckpoint) {
    Journal recorded;
    recorded.checkpoints = {{40, "village.lvl", 1, 0, 30}, {90, "forest.lvl", 2, 1100, 52}, {95, "forest.lvl", 2, 1100, 60}};
    struct Case {
        std::vector<Checkpoint> seen;
        Checkpoint last;
        std::string divergence;  // "" when the replay keeps to the recording
    };
    const std::vector<Case> cases = {
        {{{40, "village.lvl", 1, 0, 30}, {90, "forest.lvl", 2, 1100, 52}}, {95, "forest.lvl", 2, 1100, 60}, ""},
        {{{40, "village.lvl", 1, 0, 30}, {90, "forest.lvl", 2, 1000, 52}},
         {95, "forest.lvl", 2, 1000, 60},
         "recorded node forest.lvl at turn 90: level 2, 1100 experience, 52 jades, standing at 0, 0; replayed node "
         "forest.lvl at turn 90: level 2, 1000 experience"},
        {{{40, "village.lvl", 1, 0, 30}, {93, "forest.lvl", 2, 1100, 52}}, {95, "forest.lvl", 2, 1100, 60},
         "replayed node forest.lvl at turn 93"},
        {{{40, "village.lvl", 1, 0, 30}}, {95, "village.lvl", 1, 0, 30},
         "the replay ended at node village.lvl at turn 95: level 1, 0 experience, 30 jades, standing at 0, 0, before "
         "the recorded node forest.lvl at turn 90"},
        {{{40, "village.lvl", 1, 0, 30}, {90, "forest.lvl", 2, 1100, 52}}, {95, "forest.lvl", 2, 1100, 61},
         "the replay ended elsewhere"},
        {{{40, "village.lvl", 1, 0, 30}, {90, "forest.lvl", 2, 1100, 52}, {94, "barrow.lvl", 2, 1100, 52}},
         {95, "barrow.lvl", 2, 1100, 52},
         "replayed node barrow.lvl at turn 94"},
    };
    for (const Case& c : cases) {
        Journal j = recorded;
        CheckpointLog log(j, CheckpointLog::Mode::Replay);
        bool kept = true;
        // && stops calling observe after the first mismatch, so only the first divergence is
        // recorded.
        for (const Checkpoint& seen : c.seen) kept = kept && log.observe(seen);
        // finish runs before && so that it is called even after an earlier mismatch.
        kept = log.finish(c.last) && kept;
        EXPECT_EQ(kept, c.divergence.empty()) << c.divergence;
        // An empty expected divergence is found in any string, so for a replay that keeps to the
        // recording only kept is really checked.
        EXPECT_NE(log.divergence().find(c.divergence), std::string::npos) << log.divergence();
        // The journal is copied for each case, and the copy must still equal the recording
        // afterwards.
        EXPECT_EQ(j.checkpoints, recorded.checkpoints) << "a replay never changes its journal";
    }
}

}  // namespace
}  // namespace tv::replay
