#pragma once
#include <set>

#include "platform/HeldKeys.h"

namespace tv {

// Held keys for tests of the logic alone: the test presses and releases codes itself.
class HeldKeySet : public HeldKeys {
public:
    void set(int virtualKey, bool down) {
        if (down)
            down_.insert(virtualKey);
        else
            down_.erase(virtualKey);
    }
    bool isKeyDown(int virtualKey) const override { return down_.count(virtualKey) > 0; }

private:
    std::set<int> down_;
};

}  // namespace tv
