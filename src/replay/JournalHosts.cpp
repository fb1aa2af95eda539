#include "replay/JournalHosts.h"

namespace tv::replay {

RecordingHost::RecordingHost(ui::Host& inner, Clock& source, TurnClock& clock, Journal& journal)
    : ui::HostAround(inner), source_(source), clock_(clock), journal_(journal) {
    journal_.startMs = source_.nowMs();
    clock_.set(journal_.startMs);
}

bool RecordingHost::run() {
    // A turn the loop will not play (the window has closed) is not written down.
    if (!inner_.run()) return false;
    ++turn_;
    const std::uint32_t now = source_.nowMs();
    clock_.set(now);
    journal_.turnMs.push_back(now);
    return true;
}

void RecordingHost::note(JournalInput::Source source, const ui::InputEvent& event) {
    journal_.inputs.push_back(JournalInput{turn_, source, event});
}

bool RecordingHost::nextInput(ui::InputEvent& event) {
    if (!inner_.nextInput(event)) return false;
    note(JournalInput::Source::Event, event);
    return true;
}

bool RecordingHost::takeFocusLost() {
    if (!inner_.takeFocusLost()) return false;
    note(JournalInput::Source::FocusLost);
    return true;
}

bool RecordingHost::takeRestored() {
    if (!inner_.takeRestored()) return false;
    note(JournalInput::Source::Restored);
    return true;
}

ReplayHost::ReplayHost(ui::Host& inner, TurnClock& clock, const Journal& journal, bool paced)
    : ui::HostAround(inner), clock_(clock), journal_(journal), paced_(paced) {
    clock_.set(journal_.startMs);
}

bool ReplayHost::run() {
    // The window still pumps, so a watched replay can be closed.
    if (!inner_.run() || atEnd()) return false;
    clock_.set(journal_.turnMs[turn_]);
    ++turn_;
    // What the window gives meanwhile is not the journal's.
    for (ui::InputEvent dropped; inner_.nextInput(dropped);) {
    }
    inner_.takeFocusLost();
    inner_.takeRestored();
    return true;
}

bool ReplayHost::take(JournalInput::Source source) {
    if (next_ >= journal_.inputs.size()) return false;
    const JournalInput& in = journal_.inputs[next_];
    if (in.turn != turn_ || in.source != source) return false;
    ++next_;
    return true;
}

bool ReplayHost::nextInput(ui::InputEvent& event) {
    // Inputs of a turn the loop has left (a window signal out of its usual order) are
    // passed over rather than let them stall the rest.
    while (next_ < journal_.inputs.size() && journal_.inputs[next_].turn < turn_) ++next_;
    if (!take(JournalInput::Source::Event)) return false;
    event = journal_.inputs[next_ - 1].event;
    return true;
}

void ReplayHost::pace(std::uint32_t) {
    // A watched replay keeps the frame rate; waiting for input the journal does not take
    // would only slow it.
    if (paced_) inner_.pace(0);
}

}  // namespace tv::replay
