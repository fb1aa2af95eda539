#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tv::lobby {

// Message numbers handled in the last minute or so, so that a record the
// server repeats is handled once. Entries are freed lazily, by the scan of
// RememberMessage, which is why a number can stay "seen" past 60 ticks.
class SeenMessageTable {
public:
    // The table never grows past this many entries: a server (or anyone who
    // gets through) sending endless new numbers reuses the oldest entry
    // instead of growing memory and scan time without end.
    static constexpr std::size_t kMaxEntries = 4096;

    SeenMessageTable() { Reset(); }

    // Back to one free entry.
    void Reset();
    bool IsMessageSeen(std::int32_t number) const;
    void RememberMessage(std::int32_t number, std::int32_t now);

    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::int32_t number = 0;
        std::int32_t tick = 0;
        bool live = false;
    };
    std::vector<Entry> entries_;
};

}  // namespace tv::lobby
