#pragma once
#include <cstddef>
#include <cstdint>

#include "replay/Journal.h"
#include "replay/TurnClock.h"
#include "ui/HostAround.h"

namespace tv::replay {

// Writes down each turn's time (read from `source` when the turn starts) and every input
// the window gives, with its turn.
class RecordingHost : public ui::HostAround {
public:
    RecordingHost(ui::Host& inner, Clock& source, TurnClock& clock, Journal& journal);
    bool run() override;
    bool nextInput(ui::InputEvent& event) override;
    bool takeFocusLost() override;
    bool takeRestored() override;
    std::uint32_t turn() const { return turn_; }

private:
    void note(JournalInput::Source source, const ui::InputEvent& event = {});
    Clock& source_;
    TurnClock& clock_;
    Journal& journal_;
    std::uint32_t turn_ = 0;
};

// Plays a journal back: each turn's recorded time and inputs, whatever the window does
// (its own input is dropped); the run ends after the journal's last turn. With `paced`
// false the turns follow each other without waiting.
class ReplayHost : public ui::HostAround {
public:
    ReplayHost(ui::Host& inner, TurnClock& clock, const Journal& journal, bool paced);
    bool run() override;
    bool nextInput(ui::InputEvent& event) override;
    bool takeFocusLost() override { return take(JournalInput::Source::FocusLost); }
    bool takeRestored() override { return take(JournalInput::Source::Restored); }
    void pace(std::uint32_t idleMs) override;
    std::uint32_t turn() const { return turn_; }
    // Every turn of the journal has been played.
    bool atEnd() const { return turn_ >= journal_.turnMs.size(); }

private:
    bool take(JournalInput::Source source);
    TurnClock& clock_;
    const Journal& journal_;
    bool paced_;
    std::uint32_t turn_ = 0;
    std::size_t next_ = 0;  // the next input to give
};

}  // namespace tv::replay
