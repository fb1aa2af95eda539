#pragma once
#include <memory>

#include "cutscene/CutscenePlayer.h"
#include "level/LevelContext.h"
#include "level/LevelRuntime.h"
#include "level/LevelSetup.h"
#include "quest/screens/GameLevelScreen.h"
#include "quest/screens/GameNodes.h"
#include "ui/EngineView.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/PictureButton.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"

namespace tv {

struct Game;

// The game screen `Form3`: the 3D view of the level with the statistics, bars, spell list,
// message box and side buttons around it. The rules are the level runtime's; the screen
// passes the engine's events and its controls' clicks on and shows what the runtime reports.
class Form3 : public ui::Screen,
              public GameLevelScreen,
              public LevelCutscenes,
              public LevelScreen,
              public Engine3DEvents {
public:
    explicit Form3(Game& game);
    ~Form3() override;

    static constexpr ui::Rect VIEW_RECT{126, 28, 379, 287};

    ui::Label& Label1;
    ui::Label& Label2;
    ui::Label& Label3;
    ui::Label& Label4;
    ui::Label& Label5;
    ui::Label& Label7;
    ui::Label& Label8;
    ui::Label& Label9;
    ui::Label& Label6;
    ui::PictureButton& Command1;  // level up, hidden until offered
    ui::PictureButton& Command3;  // cast
    ui::ListBox& List1;
    ui::PictureButton& Image3;    // menu
    ui::PictureButton& Image1;    // equipment
    ui::PictureButton& Image2;    // items
    ui::PictureButton& Image4;    // give
    ui::PictureBox& Shape2;       // recharge bar
    ui::PictureBox& Image6;       // HP bar
    ui::PictureBox& Image5;       // MP bar
    ui::TextBox& text1;           // message box
    ui::TextBox& Text2;           // multiplayer chat line, hidden

    // GameLevelScreen
    void ld() override;
    void stopLevelView() override;
    void endLevelView() override;
    void resumeFromScreen() override;
    Engine3D& engine() override { return view_->engine(); }

    LevelRuntime& runtime() { return runtime_; }

    // LevelCutscenes
    void loadCutScript(const NodeFile& script) override { cutscene_.LoadCutScript(script.node, script.path); }

    // Engine3DEvents
    void Ready() override;
    void Frame() override;
    void DrawOverlay() override;
    void CameraCollision(int) override { runtime_.cameraCollision(); }
    void MouseDown(int button) override { runtime_.mouseDown(button); }
    void MouseUp(int button) override { runtime_.mouseUp(button); }
    void Restored() override { runtime_.restored(); }

    // LevelScreen
    void messageAdded(const std::string& line) override;
    void labelsChanged(const StatisticsLabels& labels) override;
    void spellsChanged() override { fillSpellList(); }
    void barChanged(HudBar bar, int twips) override;
    void showLevelUpButton() override { Command1.visible = true; }
    void showGameOver() override;

    // Screen
    void onLoad() override;
    void onUnload() override;
    void onGotFocus() override;
    bool onKeyDown(const ui::InputEvent& e) override;
    void onTick(std::uint32_t nowMs) override;
    // Presses on the screen's picture hold the mouse keys as presses in the view do.
    void onBackgroundMouseDown(const ui::InputEvent& e) override;
    void onBackgroundMouseUp(const ui::InputEvent& e) override;

private:
    void openOverLevel(SideButton button, const char* screenId);
    void fillSpellList();
    void passMouseToRuntime(ui::Control& control);
    void stopEngine();

    Game& game_;
    std::unique_ptr<ui::EngineView> view_;
    GameNodes nodes_;
    CutscenePlayer cutscene_;
    LevelRuntime runtime_;
    LevelSetup setup_;
    // The death countdown ended inside an engine event: the game-over screen, which ends
    // the engine, opens on the next loop turn, outside the engine's own update.
    bool gameOverDue_ = false;
};

}  // namespace tv
