#pragma once
#include <string>

#include "ui/Label.h"
#include "ui/PictureButton.h"
#include "ui/Screen.h"

namespace tv {

struct FrontEnd;

// The message popup `pop`: a grey-shadowed message and an OK button. While it shows,
// `currentForm` is disabled; a second message replaces the text of the same popup.
class Pop : public ui::Screen {
public:
    explicit Pop(FrontEnd& fe);

    ui::Label& Label1;  // the grey shadow, one pixel up and left
    ui::Label& Label2;  // the black text
    ui::PictureButton& Command1;

    void Command1_Click();

private:
    FrontEnd& fe_;
};

// Shows a message in the popup, loading it when it is not loaded yet.
void dispt(FrontEnd& fe, const std::string& message);

}  // namespace tv
