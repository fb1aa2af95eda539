#pragma once
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/PictureButton.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"

namespace tv {

struct Game;

// The give screen `gve`, over the paused co-op game: one piece of an item, or an amount of
// jades, goes to the partner.
class Gve : public ui::Screen {
public:
    explicit Gve(Game& game);

    ui::Label& Label1;
    ui::ListBox& List1;
    ui::Label& Label2;
    ui::TextBox& Text1;           // jades to give
    ui::PictureButton& Command3;  // give jades
    ui::PictureButton& Command1;  // give the selected item
    ui::PictureButton& Command2;  // close

    void onLoad() override;
    void onGotFocus() override;
    void refs();
    void Command1_Click();
    void Command3_Click();
    void Command2_Click();

private:
    // False (with the popup) when the partner has gone.
    bool partnerStillThere();
    Game& game_;
};

}  // namespace tv
