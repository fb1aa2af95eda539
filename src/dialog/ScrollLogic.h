#pragma once
#include <optional>
#include <string>

#include "character/CharacterState.h"
#include "character/NodeStart.h"
#include "dialog/ScrollFile.h"
#include "start/Settings.h"

namespace tv {

class SoundService;

// Everything a scroll reads and changes; no level is loaded under it.
struct ScrollContext {
    CharacterState& character;  // quest variables, the name, the music playing
    const Settings& settings;   // video and sound folders, the story music option
    SoundService& sound;
};

// Where the text box starts and how tall it is, in pixels of the scroll screen: its top
// starts just below the 386-pixel frame and moves up one pixel a tick until the text's last
// line stands `margin` above the frame's bottom (a text shorter than the frame stops
// `margin` below its top), so the scroll ends on its last words, not on an empty frame.
struct ScrollLayout {
    int startTop = 388;
    int height = 773;       // the text box, for a text whose lines were never measured
    int frameHeight = 386;
    int margin = 12;
};

// Where leaving the scroll leads: the quest-complete screen, or the next node (which the
// screen runs through the quest runner once it has closed).
struct ScrollExit {
    bool questEnd = false;
    NodeStart next;
};

// The logic of the scroll screen `scr`: one object per scroll shown.
class ScrollLogic {
public:
    static constexpr int TICK_MS = 58;  // the scroll timer's interval

    explicit ScrollLogic(ScrollContext ctx, ScrollLayout layout = {}) : ctx_(ctx), layout_(layout), top_(layout.startTop) {}

    // `loadf`: reads the whole file (DataError, and nothing changed, when it cannot), forgets
    // the music that played, makes the variable changes and either starts the video (the
    // scroll waits for its end) or starts the scroll at once.
    void loadf(const std::string& path);

    // What the screen shows.
    const std::string& videoPath() const { return videoPath_; }  // the video to play, "" none
    bool videoPlaying() const { return videoPlaying_; }
    const std::string& text() const { return text_; }
    bool scrolling() const { return scrolling_; }  // the 58 ms timer runs
    int restingTop() const;                        // where the text stops
    int textTop() const { return top_; }           // top of the text box inside the frame
    const ScrollFile& file() const { return file_; }

    // The video's end (or the player losing the focus): the screen halts the player. The
    // text then starts scrolling, or, with no text, the scroll is left at once (the exit is
    // returned; no click, the music goes on). Later calls do nothing.
    std::optional<ScrollExit> videoEnded();

    // The height of the text's lines as the frame lays them out (0: not measured yet).
    void setTextHeight(int pixels) { textHeight_ = pixels; }
    // One tick of the scroll timer: the text moves up a pixel until it has come to rest,
    // then the music is kept going (the timer runs on for it).
    void tick();

    // The continue button, usable at any time: the click, the music stops.
    ScrollExit continueClicked();

private:
    void startScroll();
    void keepMusicGoing();
    bool storyMusic() const { return ctx_.settings.options[OPT_STORY_MUSIC]; }
    ScrollExit exit() const { return ScrollExit{file_.questEnd, file_.next}; }

    ScrollContext ctx_;
    ScrollLayout layout_;
    ScrollFile file_;
    std::string videoPath_;
    std::string text_;
    bool videoPlaying_ = false;
    bool scrolling_ = false;
    bool musicRetried_ = false;
    int textHeight_ = 0;
    int top_;
};

}  // namespace tv
