#pragma once
#include <memory>

#include "dialog/ScrollLogic.h"
#include "dialog/screens/ScrollFrame.h"
#include "platform/video/MediaPlayer.h"
#include "quest/QuestScreens.h"
#include "ui/MediaView.h"
#include "ui/PictureButton.h"
#include "ui/Screen.h"
#include "ui/Timer.h"

namespace tv {

struct Game;

// The scroll screen `scr`: an optional video, then the story text (or the credits)
// scrolling up its frame with the story music, and the continue button, usable at any
// time. It reads its scroll file when it loads; no level is loaded under it.
class Scr : public ui::Screen {
public:
    Scr(Game& game, NodeFile scroll);

    ScrollFrame& picScroolContainer;  // the frame, with picCredits and Label1 inside
    ui::MediaView& m1view;            // the video, over the frame while it plays
    ui::PictureButton& Command1;      // continue
    ui::Timer& timFireScroll;

    void onLoad() override;
    void onUnload() override;
    void onGotFocus() override;
    void onTick(std::uint32_t nowMs) override;
    void Command1_Click();

    const ScrollLogic& logic() const { return logic_; }
    MediaPlayer& m1() { return *m1_; }

private:
    void videoEnded();
    void startScrollTimer();
    void leave(const ScrollExit& exit);
    void backToLevel();

    Game& game_;
    NodeFile scroll_;
    std::unique_ptr<MediaPlayer> m1_;
    ScrollLogic logic_;
    bool unreadable_ = false;  // the file could not be read: nothing shows, continue goes back
};

}  // namespace tv
