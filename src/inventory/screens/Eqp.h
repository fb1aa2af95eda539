#pragma once
#include <array>

#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/PictureButton.h"
#include "ui/Screen.h"

namespace tv {

struct Game;

// The equipment screen `eqp`, over the paused game: the weapon and four armour pieces
// over a silhouette, each changed from a list of the owned items that fit its slot.
class Eqp : public ui::Screen {
public:
    explicit Eqp(Game& game);

    ui::Label& Label2;                  // "Defense Rating:"
    ui::PictureBox& Image1;             // weapon
    ui::Label& Label4;                  // shadow of the weapon's caption
    ui::Label& Label1;                  // weapon caption
    std::array<ui::PictureBox*, 4> Image2;
    std::array<ui::Label*, 8> Label3;   // armour captions 0 to 3, their shadows 4 to 7
    ui::ListBox& List1;                 // weapon choices
    std::array<ui::ListBox*, 4> List2;  // armour slots 1 to 4
    ui::PictureButton& Command1;        // close
    ui::Timer& Timer1;                  // list refresh in a two-player game

    void onLoad() override;
    void onGotFocus() override;
    void refitem();
    void refdef();
    // A click on the list of EQUIPMENT_LISTS entry `list` (0 the weapon, 1 to 4 armour).
    void listClicked(int list);
    void Command1_Click();

private:
    ui::ListBox& listBox(int list) { return list == 0 ? List1 : *List2[static_cast<std::size_t>(list - 1)]; }
    // Shows the slot's item in its picture and caption, white or red.
    void showSlot(int list, int item, bool red);
    void selectQuietly(int list, int line);

    Game& game_;
    bool soundsEnabled_ = false;
    bool refreshing_ = false;
    std::array<int, 5> remembered_{};  // the last accepted selection of each list
    int shownDefence_ = 0;
};

}  // namespace tv
