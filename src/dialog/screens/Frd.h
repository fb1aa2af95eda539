#pragma once
#include <string>

#include "dialog/DialogLogic.h"
#include "quest/QuestScreens.h"
#include "quest/screens/GameNodes.h"
#include "ui/Label.h"
#include "ui/PictureButton.h"
#include "ui/Screen.h"
#include "ui/Timer.h"

namespace tv {

struct Game;

// The dialog screen `frd`, over the level, whose engine runs on: a portrait, the text
// spoken and up to three choices, or OK when there are none. It reads its dialog file
// when it loads; one screen is made per dialog node.
class Frd : public ui::Screen {
public:
    Frd(Game& game, DialogState& state, NodeFile dialog);

    ui::PictureBox& Image1;       // portrait
    ui::Label& Label1;            // the text
    ui::Label& Label2;            // choice 1
    ui::Label& Label3;            // choice 2
    ui::Label& Label4;            // choice 3
    ui::PictureButton& Command1;  // OK, when there are no choices
    ui::Timer& Timer1;            // applies the enemy changes once, after the screen shows

    void onLoad() override;
    void onGotFocus() override;
    void choiceClicked(int k);
    void Command1_Click();

    const DialogLogic& logic() const { return logic_; }

private:
    void ldlg();
    void leave(const DialogExit& exit);

    Game& game_;
    NodeFile dialog_;
    GameNodes nodes_;
    DialogLogic logic_;
};

}  // namespace tv
