// The start-up screens driven by clicks: backdrop, title, video, message popup, game over.
#include <gtest/gtest.h>

#include "start/screens/Cr.h"
#include "start/screens/Frb.h"
#include "start/screens/Go.h"
#include "start/screens/Pop.h"
#include "start/screens/Strt.h"
#include "FrontEndFixture.h"

namespace tv {
namespace {

class FrontScreens : public ::testing::Test, protected FrontEndFixture {
protected:
    // Clicks the middle of a control as the player would.
    void click(ui::Screen& screen, const ui::Control& control) {
        ui::InputEvent e;
        e.pos = {screen.rect.x + control.rect.x + control.rect.w / 2, screen.rect.y + control.rect.y + control.rect.h / 2};
        e.kind = ui::InputEvent::Kind::MouseDown;
        screens.handleInput(e);
        e.kind = ui::InputEvent::Kind::MouseUp;
        screens.handleInput(e);
        screens.collectUnloaded();
    }
    void runTurns(int turns) {
        for (int i = 0; i < turns; ++i) {
            now += 16;
            screens.tick(now);
            screens.collectUnloaded();
        }
    }
    // Start-up from the backdrop to the title screen.
    Strt& start() {
        Frb& frb = screens.load<Frb>(fe);
        screens.show(frb);
        runTurns(3);
        Strt* strt = screens.find<Strt>("strt");
        EXPECT_NE(strt, nullptr);
        return *strt;
    }
    std::uint32_t now = 5000;
};

TEST_F(FrontScreens, BackdropFillsTheSoundSlotsAndItsOneShotTimerShowsTheTitleOnce) {
    Frb& frb = screens.load<Frb>(fe);
    screens.show(frb);
    EXPECT_EQ(settings.desktopWidth, 1920);
    EXPECT_EQ(settings.desktopHeight, 1080);
    ASSERT_EQ(system.modes.size(), 1u);
    EXPECT_EQ(system.modes[0], std::make_pair(640, 480));
    for (int slot = 0; slot <= 13; ++slot) {
        EXPECT_EQ(audio.loaded[slot], "/game/snd/a.wav");
        EXPECT_EQ(audio.volume[slot], -6000);
    }
    EXPECT_EQ(audio.loaded[15], "/game/snd/w1.wav");
    EXPECT_EQ(audio.loaded[14], "/game/snd/w2.wav");
    EXPECT_EQ(screens.find("strt"), nullptr);  // not before the timer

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
    EXPECT_EQ(fe.currentForm, strt);
    FakeMediaPlayer* music = media.playing("/game/snd/rc.mp3");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->volume(), -600);
}

TEST_F(FrontScreens, WithoutSoundTheBackdropSaysSoAndEndsTheProgram) {
    fe.soundStarted = false;
    Frb& frb = screens.load<Frb>(fe);
    screens.show(frb);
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
    bool released = false;
    fe.releaseLobbyDownloader = [&] { released = true; };
    click(strt, strt.Command1);
    EXPECT_TRUE(released);
    EXPECT_EQ(media.playing("/game/snd/rc.mp3"), nullptr);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"click.wav"});
    EXPECT_EQ(system.modes.back(), std::make_pair(1920, 1080));
    EXPECT_EQ(system.unlocks, 1);
    EXPECT_EQ(system.ends, 1);
}

TEST_F(FrontScreens, PopupDisablesCurrentFormAndASecondMessageReplacesBothLabels) {
    Strt& strt = start();
    dispt(fe, "First message");
    Pop* pop = screens.find<Pop>("pop");
    ASSERT_NE(pop, nullptr);
    EXPECT_FALSE(strt.enabled);
    EXPECT_TRUE(pop->visible);
    EXPECT_EQ(pop->rect.x, (640 - 270) / 2);
    EXPECT_EQ(pop->rect.y, (480 - 150) / 2);
    EXPECT_EQ(pop->Label1.text, "First message");
    EXPECT_EQ(pop->Label2.text, "First message");

    dispt(fe, "Second message");
    int pops = 0;
    for (ui::Screen* s : screens.order()) pops += s->name() == "pop";
    EXPECT_EQ(pops, 1);
    EXPECT_EQ(screens.find<Pop>("pop"), pop);
    EXPECT_EQ(pop->Label1.text, "Second message");
    EXPECT_EQ(pop->Label2.text, "Second message");
    EXPECT_FALSE(strt.enabled);
    EXPECT_EQ(fe.currentForm, &strt);  // the popup never becomes the form it disables

    // While the popup shows, the title's buttons are dead.
    click(strt, strt.Command1);
    EXPECT_EQ(system.ends, 0);

    click(*pop, pop->Command1);
    EXPECT_EQ(screens.find("pop"), nullptr);
    EXPECT_TRUE(strt.enabled);
    EXPECT_EQ(screens.focused(), &strt);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"click.wav"});
    EXPECT_EQ(system.ends, 0);
}

TEST_F(FrontScreens, PopupInExitModeEndsTheProgramWithTheDesktopRestored) {
    start();
    fe.exitAfterMessage = true;
    dispt(fe, "The connection was lost.");
    Pop* pop = screens.find<Pop>("pop");
    ASSERT_NE(pop, nullptr);
    click(*pop, pop->Command1);
    EXPECT_EQ(system.ends, 1);
    EXPECT_EQ(system.modes.back(), std::make_pair(1920, 1080));
    EXPECT_EQ(system.unlocks, 1);
}

TEST_F(FrontScreens, PopupResumesAPausedCreationPreviewOnlyWhileNoCharacterIsNamed) {
    start();
    int resumed = 0;
    fe.creationViewActive = [] { return true; };
    fe.resumeCreationView = [&] { ++resumed; };
    dispt(fe, "Please enter a name.");
    click(*screens.find("pop"), *screens.find("pop")->find("Command1"));
    EXPECT_EQ(resumed, 1);
    character.characterName = "Aldric";
    dispt(fe, "Again.");
    click(*screens.find("pop"), *screens.find("pop")->find("Command1"));
    EXPECT_EQ(resumed, 1);
}

TEST_F(FrontScreens, CustomQuestDialogRefusesTheMainQuestFile) {
    Strt& strt = start();
    int opened = 0;
    fe.openCustomQuest = [&](const std::string&) { ++opened; };
    for (const char* name : {"main.qst", "Main.QST"}) {
        dialogs.answer = {std::string("/game/") + name, name};
        click(strt, strt.Command2);
        Pop* pop = screens.find<Pop>("pop");
        ASSERT_NE(pop, nullptr) << name;
        EXPECT_EQ(pop->Label2.text, "Please run the Main Quest throught its own menu.");
        EXPECT_EQ(opened, 0);
        EXPECT_EQ(character.questFile, "");
        click(*pop, pop->Command1);
        EXPECT_TRUE(strt.enabled);
    }
    EXPECT_EQ(dialogs.last.title, "Open Custom Quest");
    EXPECT_EQ(dialogs.last.filter, "Thornvale Quest File (*.qst)|*.qst");
    EXPECT_EQ(dialogs.last.fileName, "");
}

TEST_F(FrontScreens, CancellingTheCustomQuestDialogChangesNothing) {
    Strt& strt = start();
    int opened = 0;
    fe.openCustomQuest = [&](const std::string&) { ++opened; };
    character.questFile = "main.qst";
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
    fe.openCustomQuest = [&](const std::string& path) { handed = path; };
    dialogs.answer = {"/quests/dark/dark.qst", "dark.qst"};
    click(strt, strt.Command2);
    EXPECT_EQ(handed, "/quests/dark/dark.qst");
    EXPECT_EQ(character.questFile, "dark.qst");
    EXPECT_FALSE(strt.enabled);
}

TEST_F(FrontScreens, ButtonsOfScreensNotBuiltYetLeaveTheTitleUsable) {
    Strt& strt = start();
    dialogs.answer = {"/quests/dark.qst", "dark.qst"};
    for (ui::PictureButton* b : {&strt.Command2, &strt.Command3, &strt.mpb, &strt.opb}) {
        click(strt, *b);
        EXPECT_TRUE(strt.enabled) << b->name();
    }
    EXPECT_EQ(character.questFile, "");
}

TEST_F(FrontScreens, VideoScreenSwapsTheMusicAndItsOkReturnsToTheTitle) {
    Strt& strt = start();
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
    EXPECT_GE(media.playing("/game/video/c.avi")->updates, 2);

    click(*cr, cr->Image1);
    EXPECT_EQ(screens.find("cr"), nullptr);
    EXPECT_TRUE(strt.enabled);
    EXPECT_EQ(screens.focused(), &strt);
    EXPECT_EQ(media.playing("/game/snd/e.mp3"), nullptr);
    EXPECT_EQ(media.playing("/game/video/c.avi"), nullptr);
    EXPECT_NE(media.playing("/game/snd/rc.mp3"), nullptr);
}

TEST_F(FrontScreens, ShapedMenusMakeThePopupAndVideoScreenSeeThrough) {
    settings.options[OPT_SHAPED_MENUS] = true;
    Strt& strt = start();
    click(strt, strt.crb);
    EXPECT_TRUE(screens.find("cr")->shaped);
    dispt(fe, "x");
    EXPECT_TRUE(screens.find("pop")->shaped);
}

TEST_F(FrontScreens, GameOverEndsTheGameAndItsOkResetsToTheTitle) {
    start();
    int cleanups = 0;
    int resets = 0;
    fe.gameOverCleanup = [&] { ++cleanups; };
    fe.resetToTitle = [&] { ++resets; };
    sound.musicPath = "/game/snd/boss.mp3";
    sound.PlayMusic();
    Go& go = screens.load<Go>(fe);
    screens.show(go);
    EXPECT_EQ(cleanups, 1);
    EXPECT_FALSE(audio.musicPlaying);
    click(go, go.Command1);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(sound.musicPath, "");
    EXPECT_EQ(screens.find("go"), nullptr);
}

}  // namespace
}  // namespace tv
