#pragma once
#include <array>
#include <memory>

#include "character/CharacterCreation.h"
#include "ui/EngineView.h"
#include "ui/FileDialog.h"
#include "ui/Label.h"
#include "ui/PictureButton.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"

namespace tv {

struct Game;

// Character creation `cc`: a name, the three classes with a 3D preview of each, confirm.
// The rules are CharacterCreation's; opened with the quest's start (a NodeStart).
class Cc : public ui::Screen, public Engine3DEvents {
public:
    Cc(Game& game, const NodeStart& questStart);
    ~Cc() override;

    static constexpr ui::Rect PREVIEW_RECT{337, 124, 197, 231};

    ui::TextBox& Text1;
    ui::Label& Label2;
    ui::Label& Label1;
    ui::Label& Label3;
    ui::Label& Label6;
    ui::Label& Label5;
    ui::PictureBox& Image1;
    ui::PictureButton& Command1;  // next class
    ui::PictureButton& Command2;  // import
    ui::PictureButton& Command3;  // confirm

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    Engine3D& preview() { return view_->engine(); }

    // The preview's Ready: the three class models, the shown one visible.
    void Ready() override;

    void onLoad() override;
    void onGotFocus() override;

private:
    void refst();
    void showClass(CharacterClass shown);
    void importChosen(const ui::FileChoice& choice);
    // Confirmed or imported: the screen goes and the quest starts.
    void startQuest(const NodeStart& start);

    Game& game_;
    CharacterCreation creation_;
    NodeStart questStart_;
    std::unique_ptr<ui::EngineView> view_;
    std::array<int, CLASS_COUNT> actors_{};
};

}  // namespace tv
