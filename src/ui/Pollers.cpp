/*
 * Keeps polls in a map keyed by rising ids, so running them follows the order they were added.
 * Each registration erases its own entry when it is reset, reassigned or destroyed.
 */
#include "ui/Pollers.h"

#include <vector>

namespace tv::ui {

Pollers::Registration& Pollers::Registration::operator=(Registration&& o) noexcept {
    if (this != &o) {
        // The poll this registration already held stops before it takes over the other one.
        reset();
        pollers_ = o.pollers_;
        id_ = o.id_;
        o.pollers_ = nullptr;
    }
    return *this;
}

void Pollers::Registration::reset() {
    if (pollers_) pollers_->polls_.erase(id_);
    pollers_ = nullptr;
}

Pollers::Registration Pollers::add(std::string name, Poll poll) {
    int id = nextId_++;
    polls_[id] = Entry{std::move(name), std::move(poll)};
    return Registration(this, id);
}

void Pollers::run(std::uint32_t nowMs, const Guard& guard) {
    // The ids are copied first because a poll may add or erase entries while the map is being
    // walked; erased ids fail the find and are skipped.
    std::vector<int> ids;
    for (const auto& [id, entry] : polls_) ids.push_back(id);
    for (int id : ids) {
        auto it = polls_.find(id);
        if (it == polls_.end()) continue;
        Poll poll = it->second.poll;  // a copy: the poll may remove itself
        auto call = [&] { poll(nowMs); };
        if (guard)
            guard(call);
        else
            call();
    }
}

}  // namespace tv::ui
