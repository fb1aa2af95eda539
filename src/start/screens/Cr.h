#pragma once
#include <memory>

#include "platform/video/MediaPlayer.h"
#include "ui/MediaView.h"
#include "ui/PictureButton.h"
#include "ui/Screen.h"

namespace tv {

struct Game;

// The video screen `cr`: plays the introductory video with its own music in place of
// the title music; OK goes back to the title.
class Cr : public ui::Screen {
public:
    explicit Cr(Game& game);

    ui::MediaView& mp1view;       // the visible player `mp1`
    ui::PictureButton& Image1;    // OK

    void onLoad() override;
    void onUnload() override;
    void onTick(std::uint32_t nowMs) override;
    void Image1_Click();

    MediaPlayer& mp1() { return *mp1_; }

private:
    Game& game_;
    std::unique_ptr<MediaPlayer> mp1_;  // the video; its music (`mp2`) is a music player
};

}  // namespace tv
