#pragma once
#include "ui/PictureButton.h"
#include "ui/Screen.h"

namespace tv {

struct FrontEnd;

// The game-over screen `go`: ends the game screen (and a multiplayer game) when it
// loads; its OK resets the game and returns to the title.
class Go : public ui::Screen {
public:
    explicit Go(FrontEnd& fe);

    ui::PictureButton& Command1;

    void onLoad() override;
    void Command1_Click();

private:
    FrontEnd& fe_;
};

}  // namespace tv
