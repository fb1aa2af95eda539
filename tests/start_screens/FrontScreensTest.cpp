// The start-up screens driven by clicks: backdrop, title, video, message popup, game over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

#include "common/DataError.h"
#include "start/screens/Cr.h"
#include "start/screens/Frb.h"
#include "start/screens/Go.h"
#include "start/screens/Pop.h"
#include "start/screens/Strt.h"
#include "support/TestGame.h"

namespace tv {
namespace {

// The members used below that this class does not declare come from its bases: the screen stack,
// the navigator, the game state and the fake devices and dialogs.
class FrontScreens : public ::testing::Test, protected TestGame {
protected:
    // Clicks the middle of a control as the player would.
    void click(ui::Screen& screen, const ui::Control& control) {
        ui::InputEvent e;
        // Control rects are added to their screen's origin, so the press lands on the control's
        // centre: a 50x20 control at (10,10) on a screen at (100,100) is clicked at (135,120).
        e.pos = {screen.rect.x + control.rect.x + control.rect.w / 2, screen.rect.y + control.rect.y + control.rect.h / 2};
        e.kind = ui::InputEvent::Kind::MouseDown;
        screens.handleInput(e);
        e.kind = ui::InputEvent::Kind::MouseUp;
        screens.handleInput(e);
        // Run after both events, so that a screen the click closed is already gone when the test
        // calls find.
        screens.collectUnloaded();
    }
    void runTurns(int turns) {
        for (int i = 0; i < turns; ++i) {
            // Each turn advances the clock 16 ms and then runs timers before ticks: from 5000,
            // three turns reach 5048.
            now += 16;
            screens.runTimers(now);
            screens.tick(now);
            screens.collectUnloaded();
        }
    }
    // Start-up from the backdrop to the title screen.
    Strt& start() {
        navigator.open(screen_ids::frb);
        // Three turns give the backdrop's one-shot timer time to open the title, which is not
        // there before any turn.
        runTurns(3);
        Strt* strt = screens.find<Strt>("strt");
        EXPECT_NE(strt, nullptr);
        return *strt;
    }
    // A stand-in custom-quest screen that reports the path it was opened with.
    void registerCustomQuest(std::function<void(const std::string&)> opened) {
        navigator.registerScreen(screen_ids::cust, [this, opened](const std::any& path) {
            opened(std::any_cast<std::string>(path));
            // A plain 640x480 screen under the cust id, so the navigator sees the screen opened
            // after the path is reported.
            return std::make_unique<ui::Screen>(screen_ids::cust, ui::Rect{0, 0, 640, 480});
        });
    }
    std::uint32_t now = 5000;
};

// Settings files reset at start-up are told once, at the title, and the popup goes back to it.
TEST_F(FrontScreens, TheTitleTellsWhichSettingsWereReset) {
    // Both notices are expected in one popup's Label2, and closing it must not bring a second
    // popup.
    game.frontEnd.startNotices = {"options.cfg, line 3: expected a Boolean; using the default settings",
                                  "controls.cfg: key codes out of range: 0 (backward)"};
    Strt& strt = start();
    runTurns(2);
    Pop* pop = screens.find<Pop>("pop");
    ASSERT_NE(pop, nullptr);
    EXPECT_NE(pop->Label2.text.find("options.cfg, line 3"), std::string::npos) << pop->Label2.text;
    EXPECT_NE(pop->Label2.text.find("0 (backward)"), std::string::npos) << pop->Label2.text;
    EXPECT_FALSE(strt.enabled);
    click(*pop, pop->Command1);
    runTurns(2);
    EXPECT_EQ(screens.find<Pop>("pop"), nullptr) << "told once";
    EXPECT_TRUE(strt.enabled);
    EXPECT_EQ(screens.focused(), &strt);
}

TEST_F(FrontScreens, BackdropFillsTheSoundSlotsAndItsOneShotTimerShowsTheTitleOnce) {
    Frb& frb = *navigator.open<Frb>(screen_ids::frb);
    // Opening the backdrop records the desktop size and switches to a single 640x480 mode.
    EXPECT_EQ(settings.desktopWidth, 1920);
    EXPECT_EQ(settings.desktopHeight, 1080);
    ASSERT_EQ(system.modes.size(), 1u);
    EXPECT_EQ(system.modes[0], std::make_pair(640, 480));
    // Slots 0 to 13 all get the same sound at volume -6000; slots 14 and 15 get the two other
    // files.
    for (int slot = 0; slot <= 13; ++slot) {
        EXPECT_EQ(audio.loaded[slot], "/game/snd/a.wav");
        EXPECT_EQ(audio.volume[slot], -6000);
    }
    EXPECT_EQ(audio.loaded[15], "/game/snd/w1.wav");
    EXPECT_EQ(audio.loaded[14], "/game/snd/w2.wav");
    EXPECT_EQ(screens.find("strt"), nullptr);  // not before the timer

    // Twenty turns (320 ms) let the timer fire; exactly one title and a timer left disabled with
    // interval 0 show it fired once only.
    runTurns(20);
    int titles = 0;
    for (ui::Screen* s : screens.order()) titles += s->name() == "strt";
    EXPECT_EQ(titles, 1);
    EXPECT_FALSE(frb.Timer1.enabled());
    EXPECT_EQ(frb.Timer1.interval(), 0);
    Strt* strt = screens.find<Strt>("strt");
    ASSERT_NE(strt, nullptr);
    EXPECT_TRUE(strt->visible);
    EXPECT_EQ(screens.focused(), strt);
    EXPECT_EQ(game.frontEnd.currentForm, "strt");
    FakeMediaPlayer* music = media.playing("/game/snd/rc.mp3");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->volume(), -600);
}

TEST_F(FrontScreens, WithoutSoundTheBackdropSaysSoAndEndsTheProgram) {
    // Without sound the backdrop opens a message box instead of the title, and its OK ends the
    // program once.
    game.frontEnd.soundStarted = false;
    navigator.open(screen_ids::frb);
    runTurns(5);
    EXPECT_EQ(screens.find("strt"), nullptr);
    ui::Screen* box = screens.find("msgbox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(static_cast<ui::Label*>(box->find("text"))->text, "Thornvale is unable to start DirectSound");
    click(*box, *box->find("ok"));
    EXPECT_EQ(system.ends, 1);
}

TEST_F(FrontScreens, ExitStopsTheMusicRestoresTheDesktopAndEnds) {
    Strt& strt = start();
    // Command1 is the title's exit: it plays the click, stops the title music, switches back to
    // the recorded desktop mode, unlocks once and ends once.
    click(strt, strt.Command1);
    EXPECT_EQ(media.playing("/game/snd/rc.mp3"), nullptr);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"click.wav"});
    EXPECT_EQ(system.modes.back(), std::make_pair(1920, 1080));
    EXPECT_EQ(system.unlocks, 1);
    EXPECT_EQ(system.ends, 1);
}

TEST_F(FrontScreens, PopupDisablesCurrentFormAndASecondMessageReplacesBothLabels) {
    Strt& strt = start();
    messages.dispt("First message");
    Pop* pop = screens.find<Pop>("pop");
    ASSERT_NE(pop, nullptr);
    EXPECT_FALSE(strt.enabled);
    EXPECT_TRUE(pop->visible);
    // The 270x150 popup is centred on the 640x480 screen: (185, 165).
    EXPECT_EQ(pop->rect.x, (640 - 270) / 2);
    EXPECT_EQ(pop->rect.y, (480 - 150) / 2);
    EXPECT_EQ(pop->Label1.text, "First message");
    EXPECT_EQ(pop->Label2.text, "First message");

    // A second message reuses the same Pop, with both labels overwritten, rather than stacking
    // another.
    messages.dispt("Second message");
    int pops = 0;
    for (ui::Screen* s : screens.order()) pops += s->name() == "pop";
    EXPECT_EQ(pops, 1);
    EXPECT_EQ(screens.find<Pop>("pop"), pop);
    EXPECT_EQ(pop->Label1.text, "Second message");
    EXPECT_EQ(pop->Label2.text, "Second message");
    EXPECT_FALSE(strt.enabled);
    EXPECT_EQ(game.frontEnd.currentForm, "strt");  // the popup never becomes the form it disables

    // While the popup shows, the title's buttons are dead.
    click(strt, strt.Command1);
    // The click on the disabled title is ignored, so the program does not end.
    EXPECT_EQ(system.ends, 0);

    // Closing the popup plays no click of its own: only the one from the ignored exit click was
    // played.
    click(*pop, pop->Command1);
    EXPECT_EQ(screens.find("pop"), nullptr);
    EXPECT_TRUE(strt.enabled);
    EXPECT_EQ(screens.focused(), &strt);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"click.wav"});
    EXPECT_EQ(system.ends, 0);
}

TEST_F(FrontScreens, PopupInExitModeEndsTheProgramWithTheDesktopRestored) {
    start();
    // Set after the title is up, so only this popup's OK ends the program, with the desktop
    // restored like Exit.
    game.frontEnd.exitAfterMessage = true;
    messages.dispt("The connection was lost.");
    Pop* pop = screens.find<Pop>("pop");
    ASSERT_NE(pop, nullptr);
    click(*pop, pop->Command1);
    EXPECT_EQ(system.ends, 1);
    EXPECT_EQ(system.modes.back(), std::make_pair(1920, 1080));
    EXPECT_EQ(system.unlocks, 1);
}

// A screen that counts the times it gets the focus back.
class FocusCounter : public ui::Screen {
public:
    FocusCounter(Game& game, int& focused) : ui::Screen("cc", {0, 0, 640, 480}), game_(game), focused_(focused) {}
    // Counts 1 when the screen opens and 2 once the popup gives the focus back.
    void onGotFocus() override {
        game_.frontEnd.currentForm = name();
        ++focused_;
    }

private:
    Game& game_;
    int& focused_;
};

TEST_F(FrontScreens, PopupGivesCurrentFormItsFocusBackWhenItCloses) {
    start();
    int focused = 0;
    navigator.registerScreen("cc", [&](const std::any&) { return std::make_unique<FocusCounter>(game, focused); });
    ui::Screen* cc = navigator.open("cc");
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(focused, 1);
    messages.dispt("Please enter a name.");
    EXPECT_FALSE(cc->enabled);
    click(*screens.find("pop"), *screens.find("pop")->find("Command1"));
    EXPECT_TRUE(cc->enabled);
    EXPECT_EQ(screens.focused(), cc);
    EXPECT_EQ(focused, 2);
}

// Only the game's own main quest is refused, however the dialog reached it; a quest of
// another folder may be called main.qst too.
TEST_F(FrontScreens, CustomQuestDialogRefusesOnlyTheMainQuestItself) {
    namespace fs = std::filesystem;
    // The three paths tried below differ from the main quest's path only in letter case or by
    // going through the symlink, and all three are expected to be refused.
    const fs::path dir = fs::temp_directory_path() / ("tv_main_quest_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "game");
    fs::create_directories(dir / "quests");
    std::ofstream(dir / "game" / "main.qst") << "x";
    std::ofstream(dir / "quests" / "Main.QST") << "y";
    fs::create_symlink(dir / "game", dir / "link");
    game.settings.dataFolder = (dir / "game").string() + "/";
    Strt& strt = start();
    std::vector<std::string> opened;
    registerCustomQuest([&](const std::string& path) { opened.push_back(path); });
    for (const fs::path& mainQuest : {dir / "game" / "main.qst", dir / "game" / "MAIN.QST", dir / "link" / "main.qst"}) {
        // The answer pairs the full path with the bare file name.
        dialogs.answer = {mainQuest.string(), mainQuest.filename().string()};
        click(strt, strt.Command2);
        Pop* pop = screens.find<Pop>("pop");
        ASSERT_NE(pop, nullptr) << mainQuest;
        EXPECT_EQ(pop->Label2.text, "Please run the Main Quest throught its own menu.");
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(character.questFile, "");
        click(*pop, pop->Command1);
        EXPECT_TRUE(strt.enabled);
    }
    // The dialog's title and filter are fixed, and it opens with no file name filled in.
    EXPECT_EQ(dialogs.last.title, "Open Custom Quest");
    EXPECT_EQ(dialogs.last.filter, "Thornvale Quest File (*.qst)|*.qst");
    EXPECT_EQ(dialogs.last.fileName, "");

    const std::string other = (dir / "quests" / "Main.QST").string();
    // A Main.QST in another folder is accepted: its full path goes to the cust screen and only its
    // name to questFile.
    dialogs.answer = {other, "Main.QST"};
    click(strt, strt.Command2);
    EXPECT_EQ(opened, std::vector<std::string>{other});
    EXPECT_EQ(character.questFile, "Main.QST");
    fs::remove_all(dir);
}

TEST_F(FrontScreens, CancellingTheCustomQuestDialogChangesNothing) {
    Strt& strt = start();
    int opened = 0;
    registerCustomQuest([&](const std::string&) { ++opened; });
    character.questFile = "main.qst";
    // An empty answer is a cancel: the dialog is shown once and the title, popups and questFile
    // stay as they were.
    dialogs.answer = {};
    click(strt, strt.Command2);
    EXPECT_EQ(dialogs.shown, 1);
    EXPECT_TRUE(strt.enabled);
    EXPECT_EQ(screens.find("pop"), nullptr);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(character.questFile, "main.qst");
}

TEST_F(FrontScreens, ChoosingACustomQuestHandsItsPathOnAndDisablesTheTitle) {
    Strt& strt = start();
    std::string handed;
    registerCustomQuest([&](const std::string& path) { handed = path; });
    dialogs.answer = {"/quests/dark/dark.qst", "dark.qst"};
    click(strt, strt.Command2);
    EXPECT_EQ(handed, "/quests/dark/dark.qst");
    EXPECT_EQ(character.questFile, "dark.qst");
    // The title stays disabled while the cust screen it opened is up.
    EXPECT_FALSE(strt.enabled);
}

TEST_F(FrontScreens, ButtonsOfScreensNotBuiltYetSaySoAndLeaveTheTitleUsable) {
    Strt& strt = start();
    // Gives Command2 a file, so it gets past its dialog to the screen it tries to open.
    dialogs.answer = {"/quests/dark.qst", "dark.qst"};
    const std::pair<ui::PictureButton*, const char*> buttons[] = {
        {&strt.Command2, "cust"}, {&strt.Command3, "mnc"}, {&strt.mpb, "Form1"}, {&strt.opb, "opt"}};
    for (auto [button, id] : buttons) {
        click(strt, *button);
        Pop* pop = screens.find<Pop>("pop");
        ASSERT_NE(pop, nullptr) << id;
        // Each id is expected to yield the popup "<id> is not available yet", and closing it gives
        // the title back its focus.
        EXPECT_EQ(pop->Label2.text, std::string(id) + " is not available yet");
        EXPECT_FALSE(strt.enabled) << id;
        click(*pop, pop->Command1);
        EXPECT_TRUE(strt.enabled) << id;
        EXPECT_EQ(screens.focused(), &strt) << id;
    }
    EXPECT_EQ(character.questFile, "");
}

TEST_F(FrontScreens, VideoScreenSwapsTheMusicAndItsOkReturnsToTheTitle) {
    Strt& strt = start();
    // crb opens the video screen at (75, -12) over the title and swaps the title music for e.mp3
    // while c.avi plays.
    click(strt, strt.crb);
    Cr* cr = screens.find<Cr>("cr");
    ASSERT_NE(cr, nullptr);
    EXPECT_FALSE(strt.enabled);
    EXPECT_EQ(screens.focused(), cr);
    EXPECT_EQ(cr->rect.x, 75);
    EXPECT_EQ(cr->rect.y, -12);
    EXPECT_NE(media.playing("/game/video/c.avi"), nullptr);
    EXPECT_NE(media.playing("/game/snd/e.mp3"), nullptr);
    EXPECT_EQ(media.playing("/game/snd/rc.mp3"), nullptr);
    runTurns(2);
    // Every turn updates the playing video, so two turns give at least two updates.
    EXPECT_GE(media.playing("/game/video/c.avi")->updates, 2);

    // Image1 is the video screen's OK: both media stop and the title music comes back.
    click(*cr, cr->Image1);
    EXPECT_EQ(screens.find("cr"), nullptr);
    EXPECT_TRUE(strt.enabled);
    EXPECT_EQ(screens.focused(), &strt);
    EXPECT_EQ(media.playing("/game/snd/e.mp3"), nullptr);
    EXPECT_EQ(media.playing("/game/video/c.avi"), nullptr);
    EXPECT_NE(media.playing("/game/snd/rc.mp3"), nullptr);
}

TEST_F(FrontScreens, ShapedMenusMakeThePopupAndVideoScreenSeeThrough) {
    // The shaped-menus option is read when each screen opens, so both the video screen and the
    // popup come up shaped.
    settings.options[OPT_SHAPED_MENUS] = true;
    Strt& strt = start();
    click(strt, strt.crb);
    EXPECT_TRUE(screens.find("cr")->shaped);
    messages.dispt("x");
    EXPECT_TRUE(screens.find("pop")->shaped);
}

TEST_F(FrontScreens, GameOverEndsTheGameAndItsOkResetsToTheTitle) {
    start();
    int resets = 0;
    // The reset step counts how often Go's OK runs the reset.
    navigator.addResetStep([&] { ++resets; });
    navigator.registerScreen(screen_ids::Form3, [](const std::any&) {
        return std::make_unique<ui::Screen>(screen_ids::Form3, ui::Rect{0, 0, 640, 480});
    });
    navigator.open(screen_ids::Form3);
    // mnu is not registered here, so its popup is open when the game-over screen comes; after OK
    // no popup may be left.
    navigator.open("mnu");  // a menu over the game, not built yet: its popup shows
    sound.musicPath = "/game/snd/boss.mp3";
    sound.PlayMusic();
    // Opening game over closes the game screen and stops the music; its OK runs the reset once,
    // clears the music path and returns to an enabled, focused title.
    Go& go = *navigator.open<Go>(screen_ids::go);
    EXPECT_EQ(screens.find("Form3"), nullptr);
    EXPECT_FALSE(audio.musicPlaying);
    click(go, go.Command1);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(sound.musicPath, "");
    EXPECT_EQ(screens.find("go"), nullptr);
    EXPECT_EQ(screens.find("pop"), nullptr);
    Strt* strt = screens.find<Strt>("strt");
    ASSERT_NE(strt, nullptr);
    EXPECT_TRUE(strt->enabled);
    EXPECT_EQ(screens.focused(), strt);
}

// A screen whose button, timer or tick runs into a broken data file.
class Broken : public ui::Screen {
public:
    // Click, Timer and Tick throw a DataError at that point; OtherError throws a plain
    // runtime_error from the click instead.
    enum class Where { Click, Timer, Tick, OtherError };
    explicit Broken(Where where) : ui::Screen("broken", {100, 100, 200, 200}), where_(where) {
        auto& b = add<ui::PictureButton>("Command1", ui::Rect{10, 10, 50, 20}, "", "");
        b.onClick = [this] { fail(Where::Click); };
        ui::Timer& t = addTimer("Timer1", 10, true);
        t.onTimer = [this] { fail(Where::Timer); };
    }
    void onTick(std::uint32_t) override { fail(Where::Tick); }

private:
    void fail(Where at) {
        if (where_ == Where::OtherError && at == Where::Click) throw std::runtime_error("out of memory");
        // The popup is expected to show only the file's name and the line, without the folder or
        // the column 3.
        if (at == where_) throw DataError("/game/lvl/lvl2.lvl", 14, 3, "expected a number");
    }
    Where where_;
};

TEST_F(FrontScreens, AnErrorFromAHandlerReturnsToTheTitleAndThePopupNamesFileAndLine) {
    using W = Broken::Where;
    const std::pair<W, const char*> cases[] = {{W::Click, "lvl2.lvl, line 14: expected a number"},
                                               {W::Timer, "lvl2.lvl, line 14: expected a number"},
                                               {W::Tick, "lvl2.lvl, line 14: expected a number"},
                                               {W::OtherError, "out of memory"}};
    Strt& strt = start();
    for (auto [where, message] : cases) {
        // Each case registers a factory capturing its own Where before opening a new broken
        // screen.
        navigator.registerScreen("broken", [where](const std::any&) { return std::make_unique<Broken>(where); });
        ui::Screen* broken = navigator.open("broken");
        ASSERT_NE(broken, nullptr);
        // The title is disabled by hand, so each case checks that the error path enables it again.
        screens.setEnabled(strt, false);
        click(*broken, *broken->find("Command1"));
        // Two turns reach the timer and the tick; in the click and other-error cases the error has
        // already happened.
        runTurns(2);
        EXPECT_EQ(screens.find("broken"), nullptr) << message;
        Pop* pop = screens.find<Pop>("pop");
        ASSERT_NE(pop, nullptr) << message;
        EXPECT_EQ(pop->Label2.text, message);
        click(*pop, pop->Command1);
        EXPECT_TRUE(strt.enabled) << message;
        EXPECT_EQ(screens.focused(), &strt) << message;
    }
}

}  // namespace
}  // namespace tv
