/*
 * Runs the real game screens against test doubles, each driver in a fresh temporary copy of a
 * quest folder that its settings point at. The constructor wires the recording views into the game
 * and registers the screen families before any screen opens. Tests advance a manual clock with
 * turn and feed input through screens.handleInput. click turns a screen and control id into canvas
 * pixels. The destructor clears the screens, then deletes the copied folder.
 */
#include "GameDriver.h"

#include <gtest/gtest.h>

#include "start/screens/Pop.h"

namespace tv::testing {

namespace fs = std::filesystem;

GameDriver::GameDriver(const fs::path& questFolder) {
    // The process id and object address keep parallel drivers and test processes from sharing a
    // folder.
    folder = fs::temp_directory_path() / ("thornvale-game-" + std::to_string(::getpid()) + "-" +
                                          std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    // Clears a leftover folder of the same name so the copy starts empty.
    fs::remove_all(folder);
    fs::copy(questFolder, folder, fs::copy_options::recursive);
    const std::string root = folder.string() + "/";
    settings.dataFolder = root;
    settings.folders.gameFolder = root;
    settings.keys = DefaultKeyBindings();
    settings.options[OPT_GAME_MUSIC] = true;
    game.services.views = &views;
    RegisterCharacterScreens(game);
    RegisterLevelScreens(game);
    RegisterPersistenceScreens(game);
}

GameDriver::~GameDriver() {
    screens.clear();
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(folder, ignored);
}

void GameDriver::turn(std::uint32_t ms) {
    clock.now += ms;
    // Timers run before the tick, and screens closed during either are collected last.
    screens.runTimers(clock.now);
    screens.tick(clock.now);
    screens.collectUnloaded();
}

void GameDriver::turns(int count, std::uint32_t ms) {
    for (int i = 0; i < count; ++i) turn(ms);
}

void GameDriver::clickAt(ui::Point at) {
    mouseAt(at, ui::InputEvent::Kind::MouseDown);
    mouseAt(at, ui::InputEvent::Kind::MouseUp);
    // Drops any screen the click closed before the next call looks up screens.
    screens.collectUnloaded();
}

void GameDriver::click(const std::string& screenId, const std::string& control) {
    ui::Screen* s = screens.find(screenId);
    // A failed ASSERT only returns from click, so the test carries on.
    ASSERT_NE(s, nullptr) << screenId << " is not open";
    ui::Control* c = s->find(control);
    ASSERT_NE(c, nullptr) << screenId << " has no " << control;
    // The control's middle in canvas pixels, e.g. screen x 100, control x 20 and w 40 give x 140.
    clickAt({s->rect.x + c->rect.x + c->rect.w / 2, s->rect.y + c->rect.y + c->rect.h / 2});
}

void GameDriver::mouseAt(ui::Point at, ui::InputEvent::Kind kind, ui::MouseButton button) {
    ui::InputEvent e;
    e.pos = at;
    e.kind = kind;
    e.button = button;
    screens.handleInput(e);
}

void GameDriver::pressKey(int key) {
    ui::InputEvent e;
    e.key = key;
    e.kind = ui::InputEvent::Kind::KeyDown;
    screens.handleInput(e);
    e.kind = ui::InputEvent::Kind::KeyUp;
    screens.handleInput(e);
}

void GameDriver::holdKey(int key, bool down) {
    ui::InputEvent e;
    e.key = key;
    e.kind = down ? ui::InputEvent::Kind::KeyDown : ui::InputEvent::Kind::KeyUp;
    screens.handleInput(e);
}

void GameDriver::type(const std::string& text) {
    for (char ch : text) {
        ui::InputEvent e;
        e.kind = ui::InputEvent::Kind::KeyDown;
        // Only a KeyDown carrying the character is sent, with no key code and no KeyUp.
        e.ch = static_cast<char32_t>(ch);
        screens.handleInput(e);
    }
}

void GameDriver::startToTitle() {
    navigator.open(screen_ids::frb);
    turns(100);
}

ui::Screen* GameDriver::top() const { return screens.focused(); }

FakeEngine3D& GameDriver::levelEngine() const {
    return dynamic_cast<FakeEngine3D&>(gameScreen()->engine());
}

std::string GameDriver::popupText() const {
    Pop* pop = screens.find<Pop>(screen_ids::pop);
    // Empty when no popup is open.
    return pop ? pop->Label2.text : "";
}

}  // namespace tv::testing
