#include "ui/FrameKeeper.h"

#include <algorithm>

#include "ui/FrameSignature.h"
#include "ui/ScreenStack.h"
#include "ui/Timer.h"

namespace tv::ui {

bool FrameKeeper::mustDraw(ScreenStack& stack, Painter& measuring, std::uint32_t nowMs) {
    FrameSignature signature(measuring);
    stack.draw(signature);
    const bool same = shown_ && !signature.moving() && *shown_ == signature.value();
    if (same) return false;
    shown_ = signature.moving() ? std::nullopt : std::optional<std::uint64_t>(signature.value());
    stillSince_ = shownAt_ = nowMs;
    return true;
}

bool FrameKeeper::mustShowAgain(std::uint32_t nowMs) {
    if (nowMs - shownAt_ < kRepresentMs) return false;
    shownAt_ = nowMs;
    return true;
}

std::uint32_t FrameKeeper::idleWait(std::uint32_t nowMs, const TimerService& timers) const {
    if (!shown_ || nowMs - stillSince_ < kStillBeforeIdleMs) return 0;
    return std::min(kIdleTurnMs, timers.untilNextDue(nowMs).value_or(kIdleTurnMs));
}

}  // namespace tv::ui
