#pragma once
#include "ui/PictureButton.h"
#include "ui/Screen.h"

namespace tv {

struct Game;

// The game-over screen `go`: closes the game screen (which ends its engine and a
// multiplayer game as it goes) when it loads; its OK resets the game and returns to the
// title.
class Go : public ui::Screen {
public:
    explicit Go(Game& game);

    ui::PictureButton& Command1;

    void onLoad() override;
    void Command1_Click();

private:
    Game& game_;
};

}  // namespace tv
