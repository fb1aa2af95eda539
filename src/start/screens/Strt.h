#pragma once
#include <memory>
#include <string>

#include "platform/video/MediaPlayer.h"
#include "ui/FileDialog.h"
#include "ui/Label.h"
#include "ui/PictureButton.h"
#include "ui/Screen.h"

namespace tv {

struct FrontEnd;

// The title screen `strt`: the hub of the front end. It stays loaded while the program
// runs, plays the title music, and leads to the quests, the lobby, the options, the
// introductory video, or out of the program.
class Strt : public ui::Screen {
public:
    explicit Strt(FrontEnd& fe);

    ui::PictureButton& Command2;  // custom quest
    ui::PictureButton& Command3;  // main quest
    ui::PictureButton& Command1;  // exit
    ui::PictureButton& crb;       // video
    ui::PictureButton& mpb;       // online lobby
    ui::PictureButton& opb;       // options
    ui::Label& l1;                // version

    void onLoad() override;
    void onGotFocus() override;
    void onUnload() override;
    void onTick(std::uint32_t nowMs) override;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void crb_Click();
    void mpb_Click();
    void opb_Click();

    // The title music player `mp1`, also stopped and restarted by the video screen.
    void stopTitleMusic();
    void playTitleMusic();
    MediaPlayer& mp1() { return *mp1_; }

    // The open dialog's answer (public so tests can give it).
    void customQuestChosen(const ui::FileChoice& choice);

private:
    FrontEnd& fe_;
    std::unique_ptr<MediaPlayer> mp1_;
};

}  // namespace tv
