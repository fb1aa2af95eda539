// Text layout on the real font (measured on the null driver), the file dialog and the
// look-up of pictures.
#include <gtest/gtest.h>

#include <IrrlichtDevice.h>
#include <SIrrCreationParameters.h>

#include <filesystem>
#include <fstream>

#include "ui/FileDialog.h"
#include "ui/IrrPainter.h"
#include "ui/IrrlichtHeaders.h"
#include "ui/Screen.h"
#include "ui/ScreenStack.h"
#include "ui/TtfText.h"

namespace tv::ui {
namespace {

namespace fs = std::filesystem;

// A device with Irrlicht's null driver and logging off, so fonts can be measured without a window;
// it is dropped when the test ends.
struct NullDevice {
    NullDevice() {
        irr::SIrrlichtCreationParameters p;
        p.DriverType = irr::video::EDT_NULL;
        p.LoggingLevel = irr::ELL_NONE;
        device = irr::createDeviceEx(p);
    }
    ~NullDevice() { device->drop(); }
    irr::IrrlichtDevice* device;
};

// A scratch folder named after the process id, with a Quests subfolder; it is wiped before use and
// removed afterwards, and touch writes a one-character file.
struct Scratch {
    Scratch() : path(fs::temp_directory_path() / ("tv_ui_" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path / "Quests");
    }
    ~Scratch() { fs::remove_all(path); }
    void touch(const fs::path& rel) { std::ofstream(path / rel) << "x"; }
    fs::path path;
};

// Pixels are points × 96 / 72: 6.75 gives 9, 8.25 gives 11 and 11.25 gives 15.
TEST(Fonts, PointsBecomePixelsAt96DotsPerInch) {
    EXPECT_EQ((FontSpec{"Verdana", 6.75f, true}.pixelSize()), 9);
    EXPECT_EQ((FontSpec{"Verdana", 8.25f, false}.pixelSize()), 11);
    EXPECT_EQ((FontSpec{"Verdana", 11.25f, true}.pixelSize()), 15);
    ASSERT_FALSE(TtfFonts::findFontFile(false).empty()) << "fonts-dejavu-core is missing";
}

// The real font is measured: wide letters measure wider than narrow ones, and a larger size
// measures wider than a smaller one.
TEST(TextLayout, WrapsAtBlanksBreaksLongWordsAndKeepsLineBreaks) {
    NullDevice null;
    TtfFonts fonts;
    IrrPainter painter(null.device->getVideoDriver(), fonts);
    FontSpec font{"Verdana", 11.25f, true};
    int wide = painter.textWidth(font, U"Please run the Main Quest");
    ASSERT_GT(wide, 0);
    EXPECT_GT(painter.textWidth(font, U"WWWW"), painter.textWidth(font, U"iiii"));
    EXPECT_GT(painter.textWidth(font, U"abc"), painter.textWidth(FontSpec{"Verdana", 6.75f, false}, U"abc"));

    const std::u32string message = U"Please run the Main Quest throught its own menu.";
    auto lines = wrapText(painter, font, message, 246, true);
    ASSERT_GE(lines.size(), 2u);
    std::u32string joined;
    for (const auto& l : lines) {
        EXPECT_LE(painter.textWidth(font, l), 246);
        // Joining the lines with single blanks gives back the message, so each break falls at one
        // blank and that blank is dropped.
        joined += (joined.empty() ? U"" : U" ") + l;
    }
    EXPECT_EQ(joined, message);  // nothing lost at the breaks

    // A word wider than 60 px is cut into pieces, each no wider than the limit.
    auto broken = wrapText(painter, font, U"Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 60, true);
    EXPECT_GT(broken.size(), 1u);
    for (const auto& l : broken) EXPECT_LE(painter.textWidth(font, l), 60);

    // With wrapping off, CR LF still splits lines; empty text still gives one empty line.
    EXPECT_EQ(wrapText(painter, font, U"one\r\ntwo", 600, false), (std::vector<std::u32string>{U"one", U"two"}));
    EXPECT_EQ(wrapText(painter, font, U"", 600, true).size(), 1u);
}

// Valid UTF-8 round-trips, while a byte that does not start a valid sequence is taken as the
// Latin-1 character of the same value.
TEST(Utf8, RoundTripsAndReadsStrayBytesAsLatin1) {
    EXPECT_EQ(toU32("V 1.34"), U"V 1.34");
    EXPECT_EQ(toUtf8(toU32("caf\xC3\xA9 \xE2\x82\xAC")), "caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(toU32("caf\xE9"), U"caf\u00E9");  // a Latin-1 byte from an old data file
    EXPECT_EQ(toU32("\xC3"), U"\u00C3");        // cut short
}

TEST(Pictures, AMissingPictureIsReportedOnceAndNeverCrashes) {
    NullDevice null;
    TtfFonts fonts;
    IrrPainter painter(null.device->getVideoDriver(), fonts);
    Scratch dir;
    dir.touch("OK1.BMP");
    // The file was written as OK1.BMP; it is found when asked for in lower case.
    EXPECT_TRUE(painter.pictureLoads((dir.path / "ok1.bmp").string()));  // found without regard to case
    std::string missing = (dir.path / "nothere.bmp").string();
    EXPECT_FALSE(painter.pictureLoads(missing));
    // Drawing the missing picture twice, both ways, reports it only once.
    painter.drawPicture(missing, {0, 0}, {150, 60}, false);
    painter.drawPicture(missing, {0, 0}, {150, 60}, true);
    EXPECT_EQ(painter.missingPictures().size(), 1u);
}

// The answer is the path as spelled on disk; a missing file, a folder or an empty path gives an
// empty string.
TEST(Files, FindsAFileWithoutRegardToLetterCase) {
    Scratch dir;
    dir.touch("Quests/Main.QST");
    EXPECT_EQ(findFileAnyCase((dir.path / "quests/main.qst").string()), (dir.path / "Quests/Main.QST").string());
    EXPECT_EQ(findFileAnyCase((dir.path / "quests/other.qst").string()), "");
    EXPECT_EQ(findFileAnyCase((dir.path / "Quests").string()), "");  // a folder is no file
    EXPECT_EQ(findFileAnyCase(""), "");
}

// Filters alternate description and pattern list between '|' marks, and ';' separates patterns
// inside one list.
TEST(FileFilter, ParsesWindowsFilterStringsAndMatchesPatterns) {
    auto filters = parseFileFilter("Thornvale Quest File (*.qst)|*.qst|Pictures|*.bmp;*.jpg");
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].description, "Thornvale Quest File (*.qst)");
    EXPECT_EQ(filters[0].patterns, std::vector<std::string>{"*.qst"});
    EXPECT_EQ(filters[1].patterns, (std::vector<std::string>{"*.bmp", "*.jpg"}));
    EXPECT_EQ(parseFileFilter("").size(), 1u);  // no filter: every file

    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    };
    // Matching ignores case and must cover the whole name; '?' stands for exactly one character,
    // and "*abd" has to back off its first guess to match "abcabd".
    for (const Case& c : {Case{"main.qst", "*.qst", true}, Case{"MAIN.QST", "*.qst", true},
                          Case{"main.qst.bak", "*.qst", false}, Case{"a.qs", "*.qst", false},
                          Case{"save1.tvs", "save?.tvs", true}, Case{"save12.tvs", "save?.tvs", false},
                          Case{"x", "*.*", true}, Case{"abcabd", "*abd", true}})
        EXPECT_EQ(matchesPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

// Keys are typed as KeyDown events carrying both the code and the character; each answer of the
// dialog is stored and counted, and the "unset" choice shows when none has come.
class FileDialogTest : public ::testing::Test {
protected:
    InputEvent key(int code, char32_t ch = 0) {
        InputEvent e;
        e.kind = InputEvent::Kind::KeyDown;
        e.key = code;
        e.ch = ch;
        return e;
    }
    void type(const std::string& text) {
        for (char c : text) stack.handleInput(key(c, static_cast<char32_t>(c)));
    }
    void open(bool save = false) {
        FileDialogRequest r;
        r.save = save;
        r.title = "Open Custom Quest";
        r.filter = "Thornvale Quest File (*.qst)|*.qst";
        r.folder = (dir.path / "Quests").string();
        dialogs.show(r, [this](const FileChoice& c) {
            choice = c;
            ++answers;
        });
    }
    Scratch dir;
    ScreenStack stack;
    ToolkitFileDialogs dialogs{stack};
    FileChoice choice{"unset", "unset"};
    int answers = 0;
};

TEST_F(FileDialogTest, OpenGivesFullPathAndBareNameOfAnExistingFile) {
    dir.touch("Quests/dark.qst");
    open();
    type("nothere.qst");
    stack.handleInput(key(keys::Return));
    EXPECT_EQ(answers, 0);  // open refuses a file that does not exist and stays up
    // Eleven Backspaces erase the 11 characters of "nothere.qst".
    for (int i = 0; i < 11; ++i) stack.handleInput(key(keys::Back));
    type("dark.qst");
    stack.handleInput(key(keys::Return));
    ASSERT_EQ(answers, 1);
    // The path is built from the canonical form of the scratch folder, and the file name is the
    // bare name.
    EXPECT_EQ(choice.path, (fs::weakly_canonical(dir.path) / "Quests/dark.qst").string());
    EXPECT_EQ(choice.fileName, "dark.qst");
    // After answering, the dialog's screen is unloaded, so collecting it leaves the stack empty.
    stack.collectUnloaded();
    EXPECT_TRUE(stack.empty());
}

TEST_F(FileDialogTest, CancelGivesEmptyPathAndNameAndSaveAddsTheExtension) {
    open();
    stack.handleInput(key(keys::Escape));
    ASSERT_EQ(answers, 1);
    EXPECT_TRUE(choice.cancelled());
    EXPECT_EQ(choice.fileName, "");

    // Saving appends the filter's extension to a bare name: "hero" comes back as "hero.qst".
    open(true);
    type("hero");
    stack.handleInput(key(keys::Return));
    ASSERT_EQ(answers, 2);
    EXPECT_EQ(choice.fileName, "hero.qst");
}

}  // namespace
}  // namespace tv::ui
