#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "replay/CheckpointLog.h"
#include "replay/Journal.h"
#include "replay/JournalHosts.h"
#include "replay/TurnClock.h"

namespace tv {

class App;
class Clock;
struct KeyBindings;

// A game session written into a journal or played back from one (the command line's
// --record and --replay). The game around the App takes its host, clock, seed and key
// bindings from here, and reports after every turn.
class JournalSession {
public:
    static std::unique_ptr<JournalSession> Record(std::string path);
    // `paced`: turns come at the game's frame rate, as in a window.
    static std::unique_ptr<JournalSession> Replay(replay::Journal journal, bool paced);

    // The host the App runs on, around the window; the clock it reads.
    ui::Host& host(ui::Host& window, Clock& system);
    Clock& clock() { return clock_; }
    // The seed of the random generator: a fresh one is written down, a replay's is the recorded.
    std::uint32_t seed(std::uint32_t fresh);
    // The key bindings the recording was played with stand for the replay.
    void useBindings(KeyBindings& keys);

    // After each turn: takes the game's checkpoint. False once a replay has left its recording.
    bool afterTurn(App& app);
    // When the loop has ended: writes the journal, or says how the replay ended. Returns
    // the exit status.
    int finish(int appStatus);

private:
    JournalSession(replay::Journal journal, std::string path, replay::CheckpointLog::Mode mode, bool paced);
    std::uint32_t turn() const;

    replay::Journal journal_;
    std::string path_;  // recording: where the journal goes
    replay::CheckpointLog checkpoints_;
    bool paced_;
    replay::TurnClock clock_;
    std::unique_ptr<replay::RecordingHost> recorder_;
    std::unique_ptr<replay::ReplayHost> player_;
    replay::Checkpoint last_;  // the game after the latest turn
};

// The figures a checkpoint holds, read from the running game; the quest-complete screen
// counts as the node "frw".
replay::Checkpoint TakeCheckpoint(App& app, std::uint32_t turn);

}  // namespace tv
