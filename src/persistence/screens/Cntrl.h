#pragma once
#include <array>

#include "start/Settings.h"
#include "ui/DropDownList.h"
#include "ui/PictureButton.h"
#include "ui/Screen.h"

namespace tv {

struct Game;

// The controls screen `cntrl`, opened from the options: a list of the 79 keys for each of
// the seven actions of controls.cfg; OK binds them and writes the file.
class Cntrl : public ui::Screen {
public:
    static constexpr int LISTS = KEY_ACTION_COUNT;
    // The action each list binds, Combo1 to Combo7.
    static constexpr std::array<KeyAction, LISTS> LIST_ACTION = {KEY_ATTACK, KEY_CAST, KEY_USE, KEY_FORWARD,
                                                                 KEY_BACKWARD, KEY_TURN, KEY_TURN_OTHER};

    explicit Cntrl(Game& game);

    std::array<ui::DropDownList*, LISTS> Combo{};  // Combo[0] is Combo1
    ui::PictureButton& Image6;                     // OK

    void onLoad() override;
    void onGotFocus() override;
    void Image6_Click();

private:
    Game& game_;
};

}  // namespace tv
