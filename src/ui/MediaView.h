#pragma once
#include "platform/video/MediaPlayer.h"
#include "ui/Control.h"

namespace tv::ui {

// Shows the picture of a media player (a video) stretched over its rectangle; black
// while there is none. The screen owns the player and advances it every turn.
class MediaView : public Control {
public:
    MediaView(std::string name, Rect rect, MediaPlayer* player = nullptr)
        : Control(std::move(name), rect), player(player) {}
    MediaPlayer* player;
    void draw(Painter& painter, Point origin) override;
};

}  // namespace tv::ui
