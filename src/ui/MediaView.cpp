/*
 * Paints the box black, then the player's current frame stretched over it when there is a player
 * with a frame.
 */
#include "ui/MediaView.h"

#include "ui/Painter.h"

namespace tv::ui {

void MediaView::draw(Painter& painter, Point origin) {
    Rect box = rect.movedBy(origin);
    painter.fillRect(box, colours::black);
    if (const VideoFrame* frame = player ? player->frame() : nullptr) painter.drawVideoFrame(*frame, box);
}

}  // namespace tv::ui
