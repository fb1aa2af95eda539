#pragma once
#include <array>

#include "start/Settings.h"
#include "ui/PictureButton.h"
#include "ui/Screen.h"

namespace tv {

struct Game;

// The options screen `opt`: eight toggles over options.cfg (one hidden), OK, and the
// way to the controls screen. A toggle changes the option in memory at once; OK writes
// the file. It reads the file again when it opens, so it shows what is on disk.
class Opt : public ui::Screen {
public:
    static constexpr int TOGGLES = 8;
    // The option each toggle picture switches: pictures 0 to 4 options 1 to 5, picture 5
    // option 7 ("Game Music"), picture 6 option 6 ("Story Music"), picture 7 option 8.
    static constexpr std::array<Option, TOGGLES> TOGGLE_OPTION = {
        OPT_MULTITEXTURING, OPT_ZBUFFER, OPT_BACKCULLING, OPT_RENDER_HIDDEN,
        OPT_HARDWARE_3D,    OPT_GAME_MUSIC, OPT_STORY_MUSIC, OPT_SHAPED_MENUS};

    explicit Opt(Game& game);

    std::array<ui::PictureBox*, TOGGLES> Image1{};  // Image1(k): toggle picture k
    ui::PictureButton& Image6;                      // OK
    ui::PictureButton& Image2;                      // controls

    void onLoad() override;
    void onGotFocus() override;
    void Image1_Click(int index);
    void Image6_Click();
    void Image2_Click();

private:
    void showToggle(int index);

    Game& game_;
};

}  // namespace tv
