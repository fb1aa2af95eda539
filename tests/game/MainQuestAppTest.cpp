// The shipped main quest played through the whole program headless: the real App in its
// frame loop, clicks and keys through the headless host at the screens' pixel positions,
// the fake engine behind every 3D view, a manual clock and a fixed random seed.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include "app/App.h"
#include "level/screens/Form3.h"
#include "platform/StdRandom.h"
#include "platform/fake/FakeEngineView.h"
#include "quest/screens/GameNodes.h"
#include "quest/screens/GameScreenIds.h"
#include "start/screens/Pop.h"
#include "support/FakeAudioBackend.h"
#include "support/FakeServices.h"
#include "support/ManualClock.h"
#include "support/ShippedGameCopy.h"
#include "ui/Gamepad.h"
#include "ui/HeadlessHost.h"
#include "ui/RecordingPainter.h"
#include "ui/ScreenStack.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

constexpr int VK_UP = 38;
constexpr std::uint32_t TURN_MS = 16;

class MainQuestApp : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(fs::path(SHIPPED_GAME_FOLDER) / "lvl" / "village.lvl"))
            << "the main quest's levels are missing from " << SHIPPED_GAME_FOLDER;
        folder = fs::temp_directory_path() / ("tv_mainquest_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        tv::testing::CopyShippedGameFolder(SHIPPED_GAME_FOLDER, folder);
        app = std::make_unique<App>(folder.string() + "/");
        app->start(AppParts{padHost, painter, clock, random, audio, true,
                            [](AudioBackend&) { return std::make_unique<FakeMediaFactory>(); }, system, views,
                            &dialogs});
        padHost.setScreens(app->screens());
    }
    void TearDown() override {
        app.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    void turns(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(TURN_MS);
            painter.clear();
            ASSERT_TRUE(app->turn());
        }
    }
    // Turns until `done`, at most `limit`; whether it came.
    template <class Done>
    bool turnsUntil(Done done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) turns(1);
        return done();
    }

    // Title, Main Quest, New, the name "Alda", confirm: the opening cutscene over the village
    // plays out, then the level's warm-up, and the player is in control.
    void startNewGame() {
        ASSERT_TRUE(turnsUntil([&] { return isOpen(screen_ids::strt); }, 200));
        host.click({313, 416});
        turns(1);
        ASSERT_TRUE(isOpen(screen_ids::mnc)) << popupText();
        host.click({321, 164});
        turns(3);
        ASSERT_TRUE(isOpen(screen_ids::cc)) << popupText();
        host.click({109, 127});
        turns(1);
        type("Alda");
        host.click({303, 445});
        ASSERT_TRUE(turnsUntil([&] { return inPlay(); }, 20000)) << popupText();
    }
    // The game screen runs the level with the player in control.
    bool inPlay() {
        return gameScreen() && !game().quest.paused && !game().level.cutsceneActive &&
               game().level.warmUp >= WARM_UP_FRAMES;
    }
    ui::Screen* screen(const char* id) const { return app->screens().find(id); }
    bool isOpen(const char* id) const { return screen(id) != nullptr; }
    Form3* gameScreen() const { return app->screens().find<Form3>(screen_ids::Form3); }
    FakeEngine3D& levelEngine() const { return dynamic_cast<FakeEngine3D&>(gameScreen()->engine()); }
    Game& game() { return app->game(); }
    Single& value(int record) { return game().character.items[static_cast<std::size_t>(record)].value; }
    std::vector<EnemyRecord>& enemies() { return game().quest.level.enemies; }

    // A click at the middle of a control of an open screen, as the player's mouse makes it.
    void click(const char* id, const char* control) {
        ui::Screen* s = screen(id);
        ASSERT_NE(s, nullptr) << id << " is not open; popup: " << popupText();
        ui::Control* c = s->find(control);
        ASSERT_NE(c, nullptr) << id << " has no " << control;
        host.click({s->rect.x + c->rect.x + c->rect.w / 2, s->rect.y + c->rect.y + c->rect.h / 2});
        turns(1);
    }
    void type(const std::string& text) {
        for (char ch : text) host.key(static_cast<unsigned char>(ch), static_cast<char32_t>(ch));
        turns(1);
    }
    void keyEvent(int key, bool down) {
        ui::InputEvent e;
        e.kind = down ? ui::InputEvent::Kind::KeyDown : ui::InputEvent::Kind::KeyUp;
        e.key = key;
        host.queue(e);
    }
    // The left button going down or up at canvas pixels, on the next turn.
    void mouse(ui::Point at, ui::InputEvent::Kind kind) {
        ui::InputEvent e;
        e.pos = at;
        e.kind = kind;
        host.queue(e);
    }
    static constexpr ui::Point VIEW_MIDDLE{126 + 190, 28 + 140};
    // The left button pressed in the 3D view on one turn and released on the next: a blow.
    void strike() {
        mouse(VIEW_MIDDLE, ui::InputEvent::Kind::MouseDown);
        turns(1);
        mouse(VIEW_MIDDLE, ui::InputEvent::Kind::MouseUp);
        turns(1);
    }
    std::string popupText() const {
        const Pop* pop = app->screens().find<Pop>(screen_ids::pop);
        return pop ? pop->Label2.text : "";
    }
    // The first hostile enemy that has noticed the player, or -1.
    int aggroEnemy() {
        for (std::size_t i = 0; i < enemies().size(); ++i)
            if (enemies()[i].present && enemies()[i].hostile && enemies()[i].aggro) return static_cast<int>(i);
        return -1;
    }
    Single distanceTo(const EnemyRecord& e) {
        const LevelRuntimeState& p = game().level;
        return levelEngine().Distance(p.playerX, p.playerY, p.playerZ, e.posX, e.posY, e.posZ);
    }
    std::string messages() { return gameScreen()->text1.text; }

    fs::path folder;
    // A controller driven by the test: its events wait in a queue.
    struct ScriptedPad : ui::PadSource {
        std::deque<ui::PadEvent> events;
        bool nextPad(ui::PadEvent& e) override {
            if (events.empty()) return false;
            e = events.front();
            events.pop_front();
            return true;
        }
    };
    void padButton(ui::PadEvent::Button b, bool down) {
        ui::PadEvent e;
        e.kind = down ? ui::PadEvent::Kind::ButtonDown : ui::PadEvent::Kind::ButtonUp;
        e.button = b;
        pad.events.push_back(e);
        turns(1);
    }
    void padPress(ui::PadEvent::Button b) {
        padButton(b, true);
        padButton(b, false);
    }
    void stick(ui::PadEvent::Axis axis, float value) {
        ui::PadEvent e;
        e.kind = ui::PadEvent::Kind::Axis;
        e.axis = axis;
        e.value = value;
        pad.events.push_back(e);
        turns(1);
    }
    // Moves the highlight down the screen's buttons until it is on the one at a canvas point.
    void highlightAt(const char* id, ui::Point at) {
        ui::Screen* s = screen(id);
        ASSERT_NE(s, nullptr) << id << " is not open; popup: " << popupText();
        const ui::Point local{at.x - s->rect.x, at.y - s->rect.y};
        for (int i = 0; i < 20 && !(s->highlighted() && s->highlighted()->rect.contains(local)); ++i)
            padPress(ui::PadEvent::Button::Down);
        const ui::Screen* keys = app->screens().focused();
        ASSERT_TRUE(s->highlighted() && s->highlighted()->rect.contains(local))
            << id << "; the keyboard is with " << (keys ? keys->name() : "no screen");
    }

    ui::HeadlessHost host;
    ScriptedPad pad;
    ui::PadHost padHost{host, pad};
    ui::RecordingPainter painter;
    ManualClock clock;
    StdRandom random{7};
    FakeAudioBackend audio;
    FakeSystem system;
    FakeEngineViews views;
    FakeFileDialogs dialogs;
    std::unique_ptr<App> app;
};

TEST_F(MainQuestApp, FromTheTitleThroughTheVillageAFightALevelUpASaveALoadAndDeathBackToTheTitle) {
    // Title, Main Quest, New, a name, confirm: the village.
    startNewGame();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(game().quest.currentNode, "village.lvl");
    EXPECT_EQ(game().character.characterName, "Alda");
    EXPECT_EQ(gameScreen()->Label1.text, "Alda's Stats:");
    const float startZ = levelEngine().camera().position.z;

    // Walk up the village road with the forward key held until a goblin sees the player.
    keyEvent(VK_UP, true);
    turns(1);
    ASSERT_TRUE(turnsUntil([&] { return aggroEnemy() >= 0; }, 1500)) << "walked to z " << levelEngine().camera().position.z;
    keyEvent(VK_UP, false);
    turns(1);
    EXPECT_GT(levelEngine().camera().position.z, startZ + 100) << "the forward key walks north";
    const std::size_t foe = static_cast<std::size_t>(aggroEnemy());
    const std::string foeName = enemies()[foe].name;
    EXPECT_NE(messages().find(foeName + " sees you and is ready for battle!"), std::string::npos) << messages();

    // It runs to the player; blows whenever the weapon has recharged until it falls.
    ASSERT_TRUE(turnsUntil([&] { return distanceTo(enemies()[foe]) <= enemies()[foe].meleeRange; }, 600));
    // Earlier fights: the next kill passes the threshold for the second level.
    value(REC_XP) = value(REC_NEXT_XP) - static_cast<Single>(enemies()[foe].xpReward) + 1;
    const Single xpBefore = value(REC_XP), jadesBefore = value(REC_JADES);
    CharacterState& c = game().character;
    for (int blow = 0; blow < 40 && enemies()[foe].present; ++blow) {
        ASSERT_TRUE(turnsUntil([&] { return c.weaponCharge == c.weaponDelay; }, 100));
        strike();
        EXPECT_NE(messages().find(" damage to " + foeName + "!"), std::string::npos) << messages();
    }
    ASSERT_FALSE(enemies()[foe].present) << messages();
    EXPECT_EQ(value(REC_XP), xpBefore + static_cast<Single>(enemies()[foe].xpReward));
    EXPECT_GE(value(REC_JADES), jadesBefore + static_cast<Single>(enemies()[foe].jadesMin));
    EXPECT_NE(messages().find("You killed " + foeName), std::string::npos) << messages();
    EXPECT_LT(value(REC_HP), value(REC_MAX_HP)) << "the goblin fought back";

    // The level-up button shows on the next tick; its screen takes one choice.
    turns(5);
    ASSERT_TRUE(gameScreen()->Command1.visible);
    const Single maxHp = value(REC_MAX_HP), level = value(REC_LEVEL);
    host.click({518 + 56, 139 + 25});
    turns(1);
    ASSERT_TRUE(isOpen(screen_ids::lvl));
    EXPECT_TRUE(game().quest.paused);
    click(screen_ids::lvl, "Command1");  // +5 Max HP
    turns(1);
    EXPECT_FALSE(isOpen(screen_ids::lvl));
    EXPECT_EQ(value(REC_LEVEL), level + 1);
    EXPECT_EQ(value(REC_MAX_HP), maxHp + 5);
    EXPECT_FALSE(game().quest.paused);

    // Save from the game menu and leave to the title.
    turns(5);
    const float savedX = game().level.playerX, savedZ = game().level.playerZ;
    const std::string save = (folder / "alda.tvs").string();
    dialogs.answer = ui::FileChoice{save, "alda.tvs"};
    host.click({11 + 50, 54 + 20});
    turns(1);
    ASSERT_TRUE(isOpen(screen_ids::mnu));
    click(screen_ids::mnu, "Command3");
    ASSERT_TRUE(fs::exists(save)) << popupText();
    click(screen_ids::mnu, "Command2");
    turns(2);
    EXPECT_EQ(gameScreen(), nullptr);
    ASSERT_TRUE(screen(screen_ids::strt)->visible);

    // Load: the village again, where the player stood, the goblin still dead.
    host.click({313, 416});
    turns(1);
    click(screen_ids::mnc, "Command2");
    ASSERT_TRUE(turnsUntil([&] { return inPlay(); }, 200)) << popupText();
    EXPECT_EQ(game().quest.currentNode, "village.lvl");
    EXPECT_EQ(game().character.characterName, "Alda");
    EXPECT_EQ(value(REC_LEVEL), level + 1);
    EXPECT_NEAR(levelEngine().camera().position.x, savedX, 0.01);
    EXPECT_NEAR(levelEngine().camera().position.z, savedZ, 0.01);
    EXPECT_FALSE(enemies()[foe].present);
    EXPECT_FALSE(enemies()[foe].hostile);

    // On up the road to the next raiders, then standing still until they kill the player:
    // the game-over screen, then the title.
    keyEvent(VK_UP, true);
    turns(1);
    ASSERT_TRUE(turnsUntil([&] { return aggroEnemy() >= 0; }, 1500)) << "walked to z " << levelEngine().camera().position.z;
    keyEvent(VK_UP, false);
    ASSERT_TRUE(turnsUntil([&] { return game().level.playerDead; }, 40000)) << messages();
    EXPECT_NE(messages().find(" dealt you"), std::string::npos) << messages();
    EXPECT_TRUE(game().level.actionsDisabled);
    ASSERT_TRUE(turnsUntil([&] { return isOpen(screen_ids::go); }, 200));
    EXPECT_EQ(gameScreen(), nullptr);
    click(screen_ids::go, "Command1");
    turns(2);
    EXPECT_FALSE(isOpen(screen_ids::go));
    EXPECT_TRUE(screen(screen_ids::strt)->visible);
    EXPECT_EQ(app->screens().focused(), screen(screen_ids::strt));
}

TEST_F(MainQuestApp, AGamepadTakesTheTitleToTheFirstLevelThenWalksAndStrikes) {
    using B = ui::PadEvent::Button;
    ASSERT_TRUE(turnsUntil([&] { return isOpen(screen_ids::strt); }, 200));
    highlightAt(screen_ids::strt, {313, 416});  // Main Quest
    padPress(B::A);
    ASSERT_TRUE(isOpen(screen_ids::mnc)) << popupText();
    padPress(B::B);  // B closes the menu: back on the title, the highlight where it was
    turns(1);
    EXPECT_FALSE(isOpen(screen_ids::mnc));
    EXPECT_EQ(app->screens().focused(), screen(screen_ids::strt));
    padPress(B::A);
    ASSERT_TRUE(isOpen(screen_ids::mnc)) << popupText();
    highlightAt(screen_ids::mnc, {321, 164});  // New
    padPress(B::A);
    turns(2);
    ASSERT_TRUE(isOpen(screen_ids::cc)) << popupText();
    host.click({109, 127});
    turns(1);
    type("Pad");  // the name on the keyboard
    highlightAt(screen_ids::cc, {303, 445});
    padPress(B::A);
    ASSERT_TRUE(turnsUntil([&] { return game().level.cutsceneActive || inPlay(); }, 2000)) << popupText();
    if (game().level.cutsceneActive) padPress(B::B);  // B skips the opening cutscene
    ASSERT_TRUE(turnsUntil([&] { return inPlay(); }, 20000)) << popupText();
    EXPECT_EQ(game().character.characterName, "Pad");

    // The stick pushed up walks north; let go, the player stands.
    const float startZ = levelEngine().camera().position.z;
    stick(ui::PadEvent::Axis::LeftY, -1.0f);
    turns(60);
    stick(ui::PadEvent::Axis::LeftY, 0.0f);
    const float walkedZ = levelEngine().camera().position.z;
    EXPECT_GT(walkedZ, startZ + 10);
    turns(10);
    EXPECT_NEAR(levelEngine().camera().position.z, walkedZ, 0.01f);

    // A strikes (the attack binding is the left mouse button over the view).
    CharacterState& c = game().character;
    ASSERT_TRUE(turnsUntil([&] { return c.weaponCharge == c.weaponDelay; }, 200));
    padButton(B::A, true);
    padButton(B::A, false);
    EXPECT_LT(c.weaponCharge, c.weaponDelay) << "the blow used the weapon's charge";
}

// The scroll between the village and the forest: the click on its Continue button (and the
// button's release once the forest has loaded) belongs to the scroll, never to the level.
TEST_F(MainQuestApp, TheClickOnAScrollsContinueIsNoBlowInTheNextLevel) {
    startNewGame();
    ASSERT_FALSE(HasFatalFailure());

    // As the north gate's trigger does, while the player holds the attack button in the view.
    mouse(VIEW_MIDDLE, ui::InputEvent::Kind::MouseDown);
    turns(1);
    GameNodes(game()).RunQuestNode("chapter1.scr", 0, 0, 0, 0);
    turns(1);
    ASSERT_TRUE(isOpen(screen_ids::scr)) << popupText();
    mouse(VIEW_MIDDLE, ui::InputEvent::Kind::MouseUp);
    turns(5);
    CharacterState& c = game().character;
    c.weaponCharge = c.weaponDelay;  // the blow in the village has long recharged

    // Continue: pressed on one turn, released on a later one, as a hand clicks.
    ui::Screen* scr = screen(screen_ids::scr);
    ui::Control* next = scr->find("Command1");
    const ui::Point at{scr->rect.x + next->rect.x + next->rect.w / 2, scr->rect.y + next->rect.y + next->rect.h / 2};
    mouse(at, ui::InputEvent::Kind::MouseDown);
    turns(2);
    mouse(at, ui::InputEvent::Kind::MouseUp);
    turns(1);
    ASSERT_TRUE(turnsUntil([&] { return inPlay(); }, 2000)) << popupText();
    EXPECT_EQ(game().quest.currentNode, "forest.lvl");
    // A blow would empty the recharge.
    EXPECT_FALSE(turnsUntil([&] { return c.weaponCharge < c.weaponDelay; }, 60)) << "the player struck";
    EXPECT_FALSE(game().level.leftHeld);
}

}  // namespace
}  // namespace tv
