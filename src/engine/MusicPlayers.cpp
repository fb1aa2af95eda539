/*
 * Forwards updates and stops to the title and video players, skipping any not yet created.
 */
#include "engine/MusicPlayers.h"

namespace tv {

void MusicPlayers::update(std::uint32_t nowMs) {
    if (title_) title_->update(nowMs);
    if (video_) video_->update(nowMs);
}

void MusicPlayers::stopAll() {
    if (title_) title_->stop();
    if (video_) video_->stop();
}

}  // namespace tv
