#pragma once
#include "ui/Screen.h"

namespace tv {

struct Game;

// The backdrop window `frb`: black, behind every other screen for the program's whole
// life. Loading it switches the display, starts the sound system and fills the sound
// slots; one timer tick later it shows the title screen.
class Frb : public ui::Screen {
public:
    explicit Frb(Game& game);

    ui::Timer& Timer1;

    void onLoad() override;
    void Timer1_Timer();

private:
    Game& game_;
};

}  // namespace tv
