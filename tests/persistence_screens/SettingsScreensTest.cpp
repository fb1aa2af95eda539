// The options and controls screens: what they show is what is on disk, what OK writes is
// what they show.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../start/TempFolder.h"
#include "persistence/screens/Cntrl.h"
#include "persistence/screens/Opt.h"
#include "persistence/screens/PersistenceScreens.h"
#include "quest/screens/GameScreenIds.h"
#include "start/ConfigFiles.h"
#include "start/KeyList.h"
#include "start/screens/MenuPictures.h"
#include "start/screens/Strt.h"
#include "support/TestGame.h"

namespace tv {
namespace {

// Fixture for the options and controls screens. SetUp points the data folder and both user folders
// at a fresh temporary folder, so options.cfg and controls.cfg are read from and written there,
// and opens the title screen, so every test starts from strt.
class SettingsScreens : public ::testing::Test, protected TestGame {
protected:
    void SetUp() override {
        settings.dataFolder = folder.folder();
        settings.userFolders = UserFolders{folder.folder(), folder.folder()};
        RegisterPersistenceScreens(game);
        navigator.open(screen_ids::strt);
    }
    // Sends a press and a release at the control's centre. The control's rect is relative to its
    // screen, so the screen's origin is added: a screen at (100, 50) with a control at (10, 20) of
    // size 40x30 gets (130, 85). collectUnloaded runs last, so a screen closed by the click is
    // already gone when a test calls find.
    void click(const std::string& screenId, const std::string& control) {
        ui::Screen* s = screens.find(screenId);
        ASSERT_NE(s, nullptr) << screenId;
        ui::Control* c = s->find(control);
        ASSERT_NE(c, nullptr) << control;
        ui::InputEvent e;
        e.pos = {s->rect.x + c->rect.x + c->rect.w / 2, s->rect.y + c->rect.y + c->rect.h / 2};
        e.kind = ui::InputEvent::Kind::MouseDown;
        screens.handleInput(e);
        e.kind = ui::InputEvent::Kind::MouseUp;
        screens.handleInput(e);
        screens.collectUnloaded();
    }
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions
    // returning void.
    Opt& openOptions() {
        click(screen_ids::strt, "opb");
        Opt* opt = screens.find<Opt>(screen_ids::opt);
        EXPECT_NE(opt, nullptr);
        return *opt;
    }
    // The controls screen is reached only through the options screen's Image2.
    Cntrl& openControls() {
        openOptions();
        click(screen_ids::opt, "Image2");
        Cntrl* cntrl = screens.find<Cntrl>(screen_ids::cntrl);
        EXPECT_NE(cntrl, nullptr);
        return *cntrl;
    }
    // Builds one CRLF-ended line per character, #TRUE# for '1' and #FALSE# for anything else: "10"
    // gives "#TRUE#\r\n#FALSE#\r\n".
    static std::string OptionsText(const char* eight) {  // "10110011" -> the file
        std::string text;
        for (const char* c = eight; *c; ++c) text += *c == '1' ? "#TRUE#\r\n" : "#FALSE#\r\n";
        return text;
    }

    TempFolder folder{"tv_settings_screens"};
};

TEST_F(SettingsScreens, OptionsAreReadAgainAndKeptThroughTheScreen) {
    // Each file comes back unchanged when OK is pressed without a click, the hidden option 4 too.
    for (const char* eight : {"11111111", "00000000", "10110100", "01001011"}) {
        folder.write("options.cfg", OptionsText(eight));
        // Memory is reset to the defaults, so a match with the file proves the screen read the
        // disk.
        settings.options = DefaultOptions();  // what is in memory is not what is shown
        Opt& opt = openOptions();
        EXPECT_FALSE(opt.Image1[3]->visible);
        for (int k = 0; k < Opt::TOGGLES; ++k) {
            // TOGGLE_OPTION gives a 1-based option number, hence the -1 into the string.
            bool on = eight[Opt::TOGGLE_OPTION[k] - 1] == '1';
            EXPECT_EQ(opt.Image1[k]->picture, MenuPicture(settings, on ? "tr1.bmp" : "tr2.bmp")) << eight << " toggle " << k;
        }
        // Image6 is OK. It closes the options screen and enables the title screen again.
        click(screen_ids::opt, "Image6");
        EXPECT_EQ(folder.read("options.cfg"), OptionsText(eight));
        EXPECT_EQ(screens.find(screen_ids::opt), nullptr);
        EXPECT_TRUE(screens.find(screen_ids::strt)->enabled);
    }
}

TEST_F(SettingsScreens, EachToggleSwitchesItsOptionAtOnceAndOkWritesIt) {
    // Picture k switches option k + 1 for k = 0 to 4; picture 5 option 7, 6 option 6, 7 option 8.
    const int expectedOption[Opt::TOGGLES] = {1, 2, 3, 4, 5, 7, 6, 8};
    // Picture 3 is left out because it is hidden (see the previous test).
    for (int k : {0, 1, 2, 4, 5, 6, 7}) {
        folder.write("options.cfg", OptionsText("11111111"));
        Opt& opt = openOptions();
        click(screen_ids::opt, "Image1(" + std::to_string(k) + ")");
        // options.on is indexed by the 1-based option number itself.
        EXPECT_FALSE(settings.options.on[expectedOption[k]]) << k;  // in memory at once
        EXPECT_EQ(folder.read("options.cfg"), OptionsText("11111111")) << "nothing is written before OK";
        EXPECT_NE(opt.Image1[k]->picture.find("tr2.bmp"), std::string::npos);
        click(screen_ids::opt, "Image6");
        std::string expected = "11111111";
        // For k = 5 the option is 7, so the expected file is "11111101".
        expected[expectedOption[k] - 1] = '0';
        EXPECT_EQ(folder.read("options.cfg"), OptionsText(expected.c_str())) << k;
    }
    // OK's click.wav is the last sound played, and at least one toggle played switch.wav earlier.
    EXPECT_EQ(soundsPlayed().back(), "click.wav");
    EXPECT_NE(std::find(soundsPlayed().begin(), soundsPlayed().end(), "switch.wav"), soundsPlayed().end());
}

TEST_F(SettingsScreens, ControlsListTheKeysOfTheFileAndOkRebinds) {
    // attack, cast, use, forward, backward, turn, turn the other way: the file's order is 1 to 7.
    folder.write("controls.cfg", "87\r\n83\r\n68\r\n65\r\n999\r\n69\r\n998\r\n");
    Cntrl& cntrl = openControls();
    // The options screen stays disabled while the controls screen is open.
    EXPECT_FALSE(screens.find(screen_ids::opt)->enabled);
    const char* shown[] = {"LEFTMOUSEB", "RIGHTMOUSEB", "E", "W", "S", "D", "A"};
    for (int k = 0; k < Cntrl::LISTS; ++k) {
        ASSERT_EQ(cntrl.Combo[k]->count(), KEY_LIST_SIZE);
        ASSERT_GE(cntrl.Combo[k]->selectedIndex(), 0) << k;
        EXPECT_EQ(cntrl.Combo[k]->itemText(cntrl.Combo[k]->selectedIndex()), shown[k]) << "Combo" << k + 1;
    }
    // Index 2 in the key list is written as code 13.
    cntrl.Combo[0]->select(2);  // attack on ENTER
    cntrl.Combo[3]->select(2);  // and forward too: two actions may share a key
    click(screen_ids::cntrl, "Image6");
    EXPECT_EQ(settings.keys[KEY_ATTACK], 13);
    EXPECT_EQ(settings.keys[KEY_FORWARD], 13);
    EXPECT_EQ(folder.read("controls.cfg"), "13\r\n83\r\n68\r\n65\r\n13\r\n69\r\n998\r\n");
    EXPECT_EQ(screens.find(screen_ids::cntrl), nullptr);
    EXPECT_TRUE(screens.find(screen_ids::opt)->enabled);
}

// A code not in the key list leaves its list unselected, and OK writes it back as it was instead
// of replacing it.
TEST_F(SettingsScreens, AnUnknownCodeShowsNoSelectionAndConfirmingKeepsIt) {
    folder.write("controls.cfg", "38\r\n40\r\n39\r\n37\r\n1234\r\n32\r\n-7\r\n");
    Cntrl& cntrl = openControls();
    EXPECT_EQ(cntrl.Combo[0]->selectedIndex(), -1);  // attack: 1234
    EXPECT_EQ(cntrl.Combo[1]->selectedIndex(), -1);  // cast: -7
    click(screen_ids::cntrl, "Image6");
    EXPECT_EQ(settings.keys[KEY_ATTACK], 1234);
    EXPECT_EQ(settings.keys[KEY_CAST], -7);
    EXPECT_EQ(folder.read("controls.cfg"), "38\r\n40\r\n39\r\n37\r\n1234\r\n32\r\n-7\r\n");
}

// The options file has two lines and the second is not a boolean, so the screen shows memory.
// Z-buffer off in memory turns into option 2 off on disk. No controls.cfg exists, so the controls
// screen also starts from memory.
TEST_F(SettingsScreens, AMissingOrBrokenFileShowsWhatIsInMemoryAndOkWritesASoundOne) {
    settings.options = DefaultOptions();
    settings.options[OPT_ZBUFFER] = false;
    folder.write("options.cfg", "#TRUE#\r\nyes\r\n");
    openOptions();
    click(screen_ids::opt, "Image6");
    EXPECT_EQ(folder.read("options.cfg"), OptionsText("10111111"));

    settings.keys = DefaultKeyBindings();
    openControls();
    click(screen_ids::cntrl, "Image6");
    EXPECT_EQ(ReadKeyBindings(folder.file("controls.cfg")), DefaultKeyBindings());
}

TEST_F(SettingsScreens, SettingsThatCannotBeWrittenAreNamedInThePopup) {
    // A directory at the temporary file's path makes the write fail, and the popup names the final
    // file, not the temporary one.
    std::filesystem::create_directory(folder.path / "options.cfg.tmp");  // the temporary file cannot be made
    openOptions();
    click(screen_ids::opt, "Image6");
    ui::Screen* pop = screens.find("pop");
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(static_cast<ui::Label*>(pop->find("Label2"))->text,
              "The settings could not be written to " + folder.file("options.cfg"));
}

}  // namespace
}  // namespace tv
