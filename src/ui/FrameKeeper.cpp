/*
 * Decides each drawing turn whether to draw the whole frame, only the moving views over the kept
 * frame, or nothing. mustDraw runs a signature pass over the stack and compares it with the last
 * frame shown. idleWait lets the loop sleep once the picture has been still long enough.
 */
#include "ui/FrameKeeper.h"

#include <algorithm>

#include "ui/FrameSignature.h"
#include "ui/Host.h"
#include "ui/ScreenStack.h"
#include "ui/Timer.h"
#include "ui/ViewsOnlyPainter.h"

namespace tv::ui {

void FrameKeeper::drawTurn(Host& host, ScreenStack& stack, Painter& painter, std::uint32_t nowMs) {
    FrameChange change = FrameChange::Whole;
    // A host that cannot keep frames always draws everything, and the keeper forgets what it had
    // shown.
    if (host.keepsFrames())
        change = mustDraw(stack, painter, nowMs);
    else
        forget();  // what this frame puts on screen is not a frame the keeper knows
    switch (change) {
    case FrameChange::Whole:
        host.beginFrame();
        stack.draw(painter);
        host.endFrame();
        break;
    case FrameChange::Views: {
        host.beginFrameOverKept();
        ViewsOnlyPainter views(painter);
        stack.draw(views);
        host.endFrame();
        break;
    }
    case FrameChange::None:
        // An unchanged frame is shown again at most once every kRepresentMs.
        if (mustShowAgain(nowMs)) host.showKeptFrame();
        break;
    }
}

FrameChange FrameKeeper::mustDraw(ScreenStack& stack, Painter& measuring, std::uint32_t nowMs) {
    FrameSignature signature(measuring);
    stack.draw(signature);
    const bool sameAround = shown_ && *shown_ == signature.value();
    if (sameAround && !signature.moving() && !shownMoving_) return FrameChange::None;
    // Only the views are redrawn when the surroundings match, views move now and moved before, and
    // nothing is drawn over them.
    const bool viewsOnly = sameAround && signature.moving() && shownMoving_ && !signature.overdrawn();
    shown_ = signature.value();
    shownMoving_ = signature.moving();
    stillSince_ = shownAt_ = nowMs;
    return viewsOnly ? FrameChange::Views : FrameChange::Whole;
}

bool FrameKeeper::mustShowAgain(std::uint32_t nowMs) {
    // Unsigned subtraction keeps the elapsed time right when the millisecond counter wraps.
    if (nowMs - shownAt_ < kRepresentMs) return false;
    shownAt_ = nowMs;
    return true;
}

std::uint32_t FrameKeeper::idleWait(std::uint32_t nowMs, const TimerService& timers) const {
    // No wait before a frame is known, while views move, or before the picture has been still for
    // kStillBeforeIdleMs. Otherwise it waits the shorter of kIdleTurnMs and the time to the next
    // due timer.
    if (!shown_ || shownMoving_ || nowMs - stillSince_ < kStillBeforeIdleMs) return 0;
    return std::min(kIdleTurnMs, timers.untilNextDue(nowMs).value_or(kIdleTurnMs));
}

}  // namespace tv::ui
