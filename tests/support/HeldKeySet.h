#pragma once
#include <map>
#include <set>

#include "platform/HeldKeys.h"

namespace tv {

// Held keys for tests of the logic alone: the test presses and releases codes itself.
class HeldKeySet : public HeldKeys {
public:
    void set(int virtualKey, bool down) {
        if (down && down_.insert(virtualKey).second) ++presses_[virtualKey];
        if (!down) down_.erase(virtualKey);
    }
    // Down and up again before anyone looks.
    void tap(int virtualKey) {
        set(virtualKey, true);
        set(virtualKey, false);
    }
    bool isKeyDown(int virtualKey) const override { return down_.count(virtualKey) > 0; }
    unsigned pressCount(int virtualKey) const override {
        auto at = presses_.find(virtualKey);
        return at == presses_.end() ? 0 : at->second;
    }

private:
    std::set<int> down_;
    std::map<int, unsigned> presses_;
};

}  // namespace tv
