// The whole program headless: the real screens in the real frame loop, driven by clicks
// at their pixel positions, with a manual clock and a recording painter.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "HeadlessGame.h"
#include "ui/ScreenStack.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

using testing::HeadlessGame;

TEST_F(HeadlessGame, TitleVideoPopupAndExitOnTheRealScreens) {
    startApp();
    ASSERT_TRUE(turns(3));
    EXPECT_TRUE(painter.drewPicture("mnu/bg_strt.bmp"));
    EXPECT_TRUE(painter.drewPicture("mnu/mq1.bmp"));
    EXPECT_TRUE(painter.drewText("V 1.34"));
    const std::string titleMusic = gameFolder() + "snd/rc.mp3";
    ASSERT_NE(media->playing(titleMusic), nullptr);
    EXPECT_TRUE(fs::exists(folder / "options.cfg")) << "a fresh game writes its options";

    clickAt(238 + 75, 386 + 30);  // Main Quest: this folder has no main.qst, and the popup names it
    bool namesQuestFile = false;
    for (const auto& d : painter.draws())
        namesQuestFile |= d.kind == ui::RecordingPainter::Draw::Kind::Text && d.what.find("main.qst") != std::string::npos;
    EXPECT_TRUE(namesQuestFile);
    EXPECT_TRUE(painter.drewPicture("mnu/bg_pop.bmp"));
    EXPECT_TRUE(painter.picture("mnu/bg_pop.bmp")->whiteTransparent) << "Shaped Menus is on in a fresh game";
    clickAt(185 + 77 + 60, 165 + 103 + 15);  // the popup's OK
    EXPECT_FALSE(painter.drewPicture("mnu/bg_pop.bmp"));

    clickAt(156 + 51, 449 + 13);  // the video
    EXPECT_TRUE(painter.drewPicture("mnu/bg_cr.bmp"));
    EXPECT_NE(media->playing(gameFolder() + "snd/e.mp3"), nullptr);
    EXPECT_EQ(media->playing(titleMusic), nullptr);
    clickAt(75 + 181 + 75, -12 + 417 + 30);  // its OK
    EXPECT_FALSE(painter.drewPicture("mnu/bg_cr.bmp"));
    EXPECT_NE(media->playing(titleMusic), nullptr);

    clickAt(391 + 75, 386 + 30);  // Exit
    EXPECT_FALSE(turns(1));
    EXPECT_EQ(system.ends, 1);
    EXPECT_EQ(system.modes.back(), std::make_pair(1920, 1080));
    EXPECT_EQ(app->exitStatus(), 0);
}

// --quest: the quest opens as the title's Custom Quest button would open it, without a
// dialog, once the title has told which settings start-up reset.
TEST_F(HeadlessGame, AQuestNamedOnTheCommandLineOpensFromTheTitle) {
    fs::create_directories(folder / "fen");
    fs::copy_file(fs::path(SHIPPED_CONTENT_DIR) / "main.qst", folder / "fen" / "fen.qst");
    std::ofstream(folder / "options.cfg") << "nonsense\r\n";
    startApp();
    app->openQuestAtTitle((folder / "fen" / "fen.qst").string());
    ASSERT_TRUE(turns(5));
    EXPECT_TRUE(painter.drewPicture("mnu/bg_pop.bmp")) << "the reset options are told first";
    EXPECT_EQ(app->screens().find("cust"), nullptr);
    clickAt(185 + 77 + 60, 165 + 103 + 15);  // the popup's OK
    ASSERT_TRUE(turns(2));
    EXPECT_NE(app->screens().find("cust"), nullptr);
    EXPECT_EQ(app->game().character.questFile, "fen.qst");
    EXPECT_EQ(dialogs.shown, 0);
}

TEST_F(HeadlessGame, WithoutAnItemCatalogueItSaysWhyAndEndsWithFailure) {
    fs::remove(folder / "items.dat");
    startApp();
    ASSERT_TRUE(turns(2));
    const ui::RecordingPainter::Draw* message = nullptr;
    for (const auto& d : painter.draws())
        if (d.kind == ui::RecordingPainter::Draw::Kind::Text && d.what.find("items.dat") != std::string::npos)
            message = &d;
    ASSERT_NE(message, nullptr);
    host.key(13, U'\r');
    turns(1);
    EXPECT_FALSE(turns(1));
    EXPECT_EQ(app->exitStatus(), 1);
}

TEST_F(HeadlessGame, AStillScreenIsDrawnOnceAndTheLoopSlowsDownUntilInputComes) {
    host.keepFrames = true;
    startApp();
    ASSERT_TRUE(turns(5));  // the backdrop, then the title
    const int drawn = host.frames();
    ASSERT_TRUE(turns(10));
    EXPECT_EQ(host.frames(), drawn) << "nothing changed on the title";
    EXPECT_EQ(app->idleWaitMs(), 0u) << "turns slow down only after the picture stood still a while";
    ASSERT_TRUE(turns(40));
    EXPECT_GT(app->idleWaitMs(), 0u);
    EXPECT_GT(host.framesShownAgain(), 0) << "the kept frame is shown again now and then";

    clickAt(238 + 75, 386 + 30);  // Main Quest: the popup says this folder has no main.qst
    EXPECT_EQ(host.frames(), drawn + 1);
    EXPECT_TRUE(painter.drewPicture("mnu/bg_pop.bmp"));
    EXPECT_EQ(app->idleWaitMs(), 0u) << "a change brings the full rate back";
}

}  // namespace
}  // namespace tv
