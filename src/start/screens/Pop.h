#pragma once
#include <string>

#include "ui/Label.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"
#include "ui/Screen.h"

namespace tv {

struct Game;

// The message popup `pop`: a grey-shadowed message and an OK button. While it shows,
// `currentForm` is disabled; a second message replaces the text of the same popup.
class Pop : public ui::Screen {
public:
    explicit Pop(Game& game);

    ui::Label& Label1;  // the grey shadow, one pixel up and left
    ui::Label& Label2;  // the black text
    ui::PictureButton& Command1;

    void Command1_Click();

private:
    Game& game_;
};

// `dispt`: shows a message in the popup, opening it when it is not open yet. Before the
// popup can be shown (no navigator entry for it) the toolkit's plain message box says it.
class PopupMessages : public ui::Messages {
public:
    explicit PopupMessages(Game& game) : game_(game) {}
    void dispt(const std::string& message) override;

private:
    Game& game_;
};

}  // namespace tv
