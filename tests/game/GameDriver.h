#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "character/screens/CharacterScreens.h"
#include "level/screens/Form3.h"
#include "level/screens/LevelScreens.h"
#include "persistence/screens/PersistenceScreens.h"
#include "platform/fake/FakeEngine3D.h"
#include "platform/fake/FakeEngineView.h"
#include "quest/screens/GameScreenIds.h"
#include "start/ConfigFiles.h"
#include "support/TestGame.h"

namespace tv::testing {

// The game's 3D views on the fake engine, remembering where each was asked for.
class RecordingViews : public ui::EngineViews {
public:
    std::unique_ptr<ui::EngineView> create(ui::Rect rect, Engine3DEvents* events) override {
        rects.push_back(rect);
        return fake.create(rect, events);
    }
    FakeEngineViews fake;
    std::vector<ui::Rect> rects;
};

// The whole game on test doubles: the real screens, a game folder copied from a fixture
// quest, the fake engine behind every 3D view, a manual clock and a fixed random seed.
// The test plays with clicks at the screens' pixel positions and keys, through the toolkit.
class GameDriver : public TestGame {
public:
    explicit GameDriver(const std::filesystem::path& questFolder);
    ~GameDriver();

    // One loop turn `ms` after the previous one: timers, screens and views, then the
    // screens closed during the turn go.
    void turn(std::uint32_t ms = 20);
    void turns(int count, std::uint32_t ms = 20);
    // Press and release at canvas pixels, and at the middle of a control of an open screen.
    void clickAt(ui::Point at);
    void click(const std::string& screenId, const std::string& control);
    void type(const std::string& text);
    // One mouse press or release at canvas pixels; a key pressed and released.
    void mouseAt(ui::Point at, ui::InputEvent::Kind kind, ui::MouseButton button = ui::MouseButton::Left);
    void pressKey(int key);
    // A key pressed (down) or released, through the toolkit as the window's would be.
    void holdKey(int key, bool down);
    // Start-up to the title screen.
    void startToTitle();

    ui::Screen* top() const;  // the screen that gets input
    bool isOpen(const std::string& id) const { return navigator.isOpen(id); }
    Form3* gameScreen() const { return screens.find<Form3>(screen_ids::Form3); }
    FakeEngine3D& levelEngine() const;
    std::string popupText() const;

    QuestRunnerState& quest = game.quest;
    LevelRuntimeState& level = game.level;
    std::filesystem::path folder;
    RecordingViews views;
};

}  // namespace tv::testing
