/*
 * Binds one run of the game to a journal, either recording a new one into a path or replaying a
 * loaded one; a non-empty path means recording. The host, seed and bindings calls move values
 * between app and journal in opposite directions in the two modes. Recording copies the app's
 * values into the journal; replaying pushes the journal's values into the app. After each turn,
 * afterTurn takes a checkpoint and hands it to the CheckpointLog. finish then saves the recording,
 * or reports whether the replay kept every checkpoint and reached the journal's end.
 */
#include "app/JournalSession.h"

#include <cmath>
#include <cstdio>

#include "app/App.h"
#include "character/ItemTable.h"
#include "quest/screens/GameScreenIds.h"
#include "replay/JournalFile.h"
#include "start/Settings.h"
#include "ui/ScreenStack.h"

namespace tv {

using replay::CheckpointLog;

JournalSession::JournalSession(replay::Journal journal, std::string path, CheckpointLog::Mode mode, bool paced)
    : journal_(std::move(journal)), path_(std::move(path)), checkpoints_(journal_, mode), paced_(paced) {}

// A recording is always paced.
std::unique_ptr<JournalSession> JournalSession::Record(std::string path) {
    return std::unique_ptr<JournalSession>(
        new JournalSession(replay::Journal{}, std::move(path), CheckpointLog::Mode::Record, true));
}

std::unique_ptr<JournalSession> JournalSession::Replay(replay::Journal journal, bool paced) {
    return std::unique_ptr<JournalSession>(new JournalSession(std::move(journal), {}, CheckpointLog::Mode::Replay, paced));
}

// Chooses the host by mode; turn() reads its count from whichever host was made here.
ui::Host& JournalSession::host(ui::Host& window, Clock& system) {
    if (!path_.empty()) {
        recorder_ = std::make_unique<replay::RecordingHost>(window, system, clock_, journal_);
        return *recorder_;
    }
    player_ = std::make_unique<replay::ReplayHost>(window, clock_, journal_, paced_);
    return *player_;
}

// A replay ignores `fresh` and returns the journal's seed. A recording keeps `fresh` cut to 31
// bits: 0x80000005 becomes 5.
std::uint32_t JournalSession::seed(std::uint32_t fresh) {
    if (path_.empty()) return journal_.seed;
    journal_.seed = fresh & 0x7FFFFFFFu;  // the journal keeps it as a positive Long
    return journal_.seed;
}

// Journal slot i pairs with key[i + 1], so key[0] is never read or written.
void JournalSession::useBindings(KeyBindings& keys) {
    for (std::size_t i = 0; i < replay::Journal::kBindings; ++i) {
        if (path_.empty())
            keys.key[i + 1] = static_cast<Integer>(journal_.keys[i]);
        else
            journal_.keys[i] = keys.key[i + 1];
    }
}

// 0 until host() has made a host.
std::uint32_t JournalSession::turn() const {
    if (recorder_) return recorder_->turn();
    return player_ ? player_->turn() : 0;
}

// While the frw screen is on the stack, the node reads "frw" instead of the quest node. Positions
// are rounded to whole numbers, with halves away from zero: 12.5 gives 13.
replay::Checkpoint TakeCheckpoint(App& app, std::uint32_t turn) {
    const Game& game = app.game();
    const ItemTable& items = game.character.items;
    auto figure = [&](int record) { return static_cast<std::int32_t>(items[static_cast<std::size_t>(record)].value); };
    const bool complete = app.screens().find(screen_ids::frw) != nullptr;
    return replay::Checkpoint{turn,
                              complete ? std::string(screen_ids::frw) : game.quest.currentNode,
                              figure(REC_LEVEL),
                              figure(REC_XP),
                              figure(REC_JADES),
                              static_cast<std::int32_t>(std::lround(game.level.playerX)),
                              static_cast<std::int32_t>(std::lround(game.level.playerZ))};
}

bool JournalSession::afterTurn(App& app) {
    // The figures are read the moment the node changes; a node reached before any
    // character is made (a quest's own title) keeps the ones of the last character.
    last_ = TakeCheckpoint(app, turn());
    return checkpoints_.observe(last_);
}

// A recording that cannot be saved returns 1 whatever the app's status. A replay returns 1 first
// for a divergence, then for ending early; otherwise the app's status passes through.
int JournalSession::finish(int appStatus) {
    const bool kept = checkpoints_.finish(last_);
    if (!path_.empty()) {
        if (!replay::SaveJournal(path_, journal_)) {
            std::fprintf(stderr, "thornvale: cannot write the journal %s\n", path_.c_str());
            return 1;
        }
        std::fprintf(stderr, "thornvale: recorded %zu turns, %zu inputs and %zu checkpoints into %s\n",
                     journal_.turnMs.size(), journal_.inputs.size(), journal_.checkpoints.size(), path_.c_str());
        return appStatus;
    }
    if (!kept) {
        std::fprintf(stderr, "thornvale: %s\n", checkpoints_.divergence().c_str());
        return 1;
    }
    // A replay whose host was never made also counts as ending early.
    if (!player_ || !player_->atEnd()) {
        std::fprintf(stderr, "thornvale: the game ended at turn %u, before the journal's end (turn %zu)\n", turn(),
                     journal_.turnMs.size());
        return 1;
    }
    // The node it ends at, so that a test can hold a playthrough to its end and not only to
    // whatever its journal happens to hold.
    std::fprintf(stderr, "thornvale: replayed %zu turns; all %zu checkpoints kept; ends at %s\n",
                 journal_.turnMs.size(), checkpoints_.reached(), last_.node.c_str());
    return appStatus;
}

}  // namespace tv
