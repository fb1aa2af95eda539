#pragma once
#include <cstdint>
#include <memory>

#include "platform/video/MediaPlayer.h"

namespace tv {

// The media players that play music outside the game: the title music (`strt`'s `mp1`)
// and the video screen's music (`cr`'s `mp2`). They belong to no screen, so one screen
// can stop or restart the title music without reaching into another. The game's own
// music (levels, dialogs, cutscenes) is the sound service's; the three are independent.
class MusicPlayers {
public:
    explicit MusicPlayers(MediaPlayerFactory& media) : media_(media) {}

    MediaPlayer& title() { return get(title_); }
    MediaPlayer& video() { return get(video_); }
    // Every loop turn: lets the players notice that their music ended.
    void update(std::uint32_t nowMs);
    // Stops both (the program ends).
    void stopAll();

private:
    MediaPlayer& get(std::unique_ptr<MediaPlayer>& player) {
        if (!player) player = media_.create();
        return *player;
    }
    MediaPlayerFactory& media_;
    std::unique_ptr<MediaPlayer> title_;
    std::unique_ptr<MediaPlayer> video_;
};

}  // namespace tv
