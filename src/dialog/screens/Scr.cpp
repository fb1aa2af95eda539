/*
 * Hosts the scroll. ScrollLogic decides what happens, and this screen plays the video, feeds the
 * measured text height into each tick, moves the frame's text and turns the logic's exit into
 * navigation. onTick polls the video only while the logic says it plays. The video's end or error
 * passes through videoEnded, which either leaves or starts the 58 ms scroll timer. An unreadable
 * file sets unreadable_, so continue returns to the level instead of following the scroll.
 */
#include "dialog/screens/Scr.h"

#include "app/Game.h"
#include "common/DataError.h"
#include "engine/SoundService.h"
#include "multiplayer/CoopSession.h"
#include "quest/screens/GameNodes.h"
#include "quest/screens/GameScreenIds.h"
#include "start/screens/MenuPictures.h"
#include "ui/ErrorReport.h"
#include "ui/Navigator.h"

namespace tv {

namespace {

constexpr ui::Rect FRAME{71, 18, 521, 386};

}  // namespace

Scr::Scr(Game& game, NodeFile scroll)
    : ui::Screen(screen_ids::scr, {0, 0, 640, 480}),
      picScroolContainer(add<ScrollFrame>("picScroolContainer", FRAME)),
      m1view(add<ui::MediaView>("m1", FRAME)),
      Command1(AddMenuButton(*this, game.settings, "Command1", {246, 415, 150, 60}, "co")),
      timFireScroll(addTimer("timFireScroll", ScrollLogic::TICK_MS, false)),
      game_(game),
      scroll_(std::move(scroll)),
      m1_(game.media().create()),
      logic_(ScrollContext{game.character, game.settings, game.sound()},
             ScrollLayout{FRAME.h + 2, ScrollFrame::CREDITS.h, FRAME.h}) {
    backColour = ui::colours::black;
    background = MenuPicture(game.settings, "bg_scr.bmp");
    m1view.player = m1_.get();
    m1view.visible = false;
    Command1.onClick = [this] { Command1_Click(); };
    timFireScroll.onTimer = [this] {
        // The frame measures the text only when drawn, so the height stays 0 until the first paint
        // and the logic falls back on 773.
        logic_.setTextHeight(picScroolContainer.textHeight());
        logic_.tick();
        picScroolContainer.textTop = logic_.textTop();
        if (!logic_.scrolling()) timFireScroll.setEnabled(false);
    };
}

void Scr::onLoad() {
    Command1.showReleased();
    try {
        logic_.loadf(scroll_.path);
    } catch (const DataError& e) {
        // Nothing of a broken scroll shows or changes: the player reads why, and continue
        // goes back to the level the scroll was reached from.
        unreadable_ = true;
        game_.frontEnd.currentForm = name();
        game_.dispt(ui::DescribeError(e));
        return;
    }
    picScroolContainer.text = logic_.text();
    picScroolContainer.textTop = logic_.textTop();
    if (logic_.videoPlaying()) {
        m1_->open(logic_.videoPath());
        m1_->play();
        m1view.visible = true;
        return;
    }
    startScrollTimer();
}

void Scr::onUnload() { m1_->stop(); }

void Scr::onGotFocus() { game_.frontEnd.currentForm = name(); }

void Scr::onTick(std::uint32_t nowMs) {
    if (!logic_.videoPlaying()) return;
    m1_->update(nowMs);
    // A video that cannot be played counts as ended: the text follows at once.
    if (m1_->ended() || !m1_->error().empty()) videoEnded();
}

void Scr::videoEnded() {
    m1_->stop();
    m1view.visible = false;
    if (auto exit = logic_.videoEnded()) {
        leave(*exit);
        return;
    }
    startScrollTimer();
}

void Scr::startScrollTimer() { timFireScroll.setEnabled(logic_.scrolling()); }

void Scr::Command1_Click() {
    m1_->stop();
    if (unreadable_) {
        game_.sound().PlaySound("click.wav");
        backToLevel();
        return;
    }
    leave(logic_.continueClicked());
}

void Scr::backToLevel() {
    ui::Navigator& nav = game_.navigator();
    nav.close(*this);
    // When no level can be returned to, the game goes back to the title instead.
    if (!GameNodes(game_).ReturnToLevel()) nav.resetToTitle();
}

void Scr::leave(const ScrollExit& exit) {
    ui::Navigator& nav = game_.navigator();
    // The timer is stopped before close, so no tick reaches a closed screen.
    timFireScroll.setEnabled(false);
    nav.close(*this);
    if (exit.questEnd) {
        nav.open(screen_ids::frw);
        // The co-op session is told the quest was completed after the quest-complete screen opens.
        LeaveCoopGame(game_, session_msg::CompletedQuest{});
        return;
    }
    GameNodes(game_).run(exit.next);
}

}  // namespace tv
