#pragma once
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/PictureButton.h"
#include "ui/Screen.h"

namespace tv {

struct Game;

// The items screen `itm`, over the paused game: the potions, books and charms carried,
// used one at a time.
class Itm : public ui::Screen {
public:
    explicit Itm(Game& game);

    ui::ListBox& List1;
    ui::PictureBox& Image1;
    ui::Label& Label1;            // caption of the selected item
    ui::Label& Label2;            // result message
    ui::PictureButton& Command2;  // use
    ui::PictureButton& Command1;  // close
    ui::Timer& Timer1;            // list refresh in a two-player game

    void onLoad() override;
    void onGotFocus() override;
    void FillUsableList();
    void mpit();
    void List1_Click();
    void Command2_Click();
    void Command1_Click();

private:
    Game& game_;
};

}  // namespace tv
