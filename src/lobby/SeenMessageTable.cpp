/*
 * Remembers recent message numbers in a vector of entries that are reused rather than erased.
 */
#include "lobby/SeenMessageTable.h"

#include "lobby/LobbyProtocol.h"

namespace tv::lobby {

void SeenMessageTable::Reset() { entries_.assign(1, Entry{}); }

bool SeenMessageTable::IsMessageSeen(std::int32_t number) const {
    for (const Entry& e : entries_)
        if (e.live && e.number == number) return true;
    return false;
}

void SeenMessageTable::RememberMessage(std::int32_t number, std::int32_t now) {
    // One pass both expires entries older than kSeenTicks and takes the first free entry. Only
    // when none is free does the table grow; at kMaxEntries, the entry with the lowest tick is
    // overwritten.
    for (Entry& e : entries_) {
        // 64-bit difference: the tick counter may wrap without undefined behaviour.
        if (e.live && static_cast<std::int64_t>(now) - e.tick > kSeenTicks) e.live = false;
        if (!e.live) {
            e = Entry{number, now, true};
            return;
        }
    }
    if (entries_.size() < kMaxEntries) {
        entries_.push_back(Entry{number, now, true});
        return;
    }
    Entry* oldest = &entries_.front();
    for (Entry& e : entries_)
        if (static_cast<std::int64_t>(e.tick) < oldest->tick) oldest = &e;
    *oldest = Entry{number, now, true};
}

}  // namespace tv::lobby
