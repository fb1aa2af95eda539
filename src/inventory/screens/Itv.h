#pragma once
#include <string>

#include "ui/Label.h"
#include "ui/PictureButton.h"
#include "ui/Screen.h"

namespace tv {

struct Game;

// What `itv` shows: the refusal and the refused item.
struct RefusedItem {
    std::string message;
    int item = 0;
};

// The requirement popup `itv`: an item that cannot be worn, with its picture and the reason.
class Itv : public ui::Screen {
public:
    Itv(Game& game, const RefusedItem& refused);

    ui::PictureBox& img1;
    ui::Label& Label4;  // shadow of the caption
    ui::Label& Label2;  // the item's caption
    ui::Label& Label3;  // shadow of the message
    ui::Label& Label1;  // the message
    ui::PictureButton& Command1;

    void onLoad() override;
    void Command1_Click();

private:
    Game& game_;
    std::string parent_;  // the screen disabled while the popup shows
};

}  // namespace tv
