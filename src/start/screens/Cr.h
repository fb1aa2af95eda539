#pragma once
#include <memory>

#include "platform/video/MediaPlayer.h"
#include "ui/MediaView.h"
#include "ui/PictureButton.h"
#include "ui/Screen.h"

namespace tv {

struct FrontEnd;

// The video screen `cr`: plays the introductory video with its own music in place of
// the title music; OK goes back to the title.
class Cr : public ui::Screen {
public:
    explicit Cr(FrontEnd& fe);

    ui::MediaView& mp1view;       // the visible player `mp1`
    ui::PictureButton& Image1;    // OK

    void onLoad() override;
    void onUnload() override;
    void onTick(std::uint32_t nowMs) override;
    void Image1_Click();

    MediaPlayer& mp1() { return *mp1_; }
    MediaPlayer& mp2() { return *mp2_; }

private:
    FrontEnd& fe_;
    std::unique_ptr<MediaPlayer> mp1_;  // the video
    std::unique_ptr<MediaPlayer> mp2_;  // hidden: the music
};

}  // namespace tv
