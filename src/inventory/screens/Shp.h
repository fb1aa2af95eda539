#pragma once
#include <string>

#include "inventory/Shop.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/PictureButton.h"
#include "ui/Screen.h"

namespace tv {

struct Game;

// The shop `shp`, a quest node over the paused game: the shopkeeper's portrait and words,
// up to ten goods, one bought per click.
class Shp : public ui::Screen {
public:
    // `node`: the shop file's name in the shop folder.
    Shp(Game& game, std::string node);

    ui::PictureBox& Image1;       // portrait
    ui::Label& Label1;            // the shopkeeper's words
    ui::ListBox& List1;           // goods
    ui::Label& Label2;            // money line
    ui::PictureBox& Image2;       // picture of the selected item
    ui::Label& Label3;            // its caption
    ui::PictureButton& Command2;  // buy
    ui::PictureButton& Command1;  // leave
    ui::Timer& Timer1;            // money line refresh

    void onLoad() override;
    void onGotFocus() override;
    void ldshp(const std::string& path);
    void List1_Click();
    void Command2_Click();
    void Command1_Click();

private:
    Game& game_;
    std::string node_;
};

}  // namespace tv
