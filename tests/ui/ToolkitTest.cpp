// The screen stack and its controls, driven by input events as the window would send them.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ui/DropDownList.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/PictureButton.h"
#include "ui/Pollers.h"
#include "ui/RecordingPainter.h"
#include "ui/Screen.h"
#include "ui/ScreenStack.h"
#include "ui/TextBox.h"
#include "ui/Timer.h"
#include "ui/ViewsOnlyPainter.h"

namespace tv::ui {
namespace {

// Drives screens and controls through a ScreenStack by feeding it synthetic InputEvents and timer
// ticks, as a window loop would, and checks callbacks and control state. The helpers build those
// events: mouse sets kind, position and button, down and up are left-button shorthands, and key
// sets a key code with an optional character. Most tests load and show a screen, add controls at
// fixed rectangles and click at points chosen inside or outside them. Timer tests pass explicit
// millisecond ticks to TimerService::run or ScreenStack::runTimers, so no real clock is involved.
InputEvent mouse(InputEvent::Kind kind, int x, int y, MouseButton b = MouseButton::Left) {
    InputEvent e;
    e.kind = kind;
    e.pos = {x, y};
    e.button = b;
    return e;
}
InputEvent down(int x, int y) { return mouse(InputEvent::Kind::MouseDown, x, y); }
InputEvent up(int x, int y) { return mouse(InputEvent::Kind::MouseUp, x, y); }
// A code with ch 0 sends an editing key such as Return or Back; typed characters also carry ch,
// and the text-box tests send every character with code 'A', so what gets inserted follows ch, not
// the code.
InputEvent key(int code, char32_t ch = 0) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key = code;
    e.ch = ch;
    return e;
}

// Counts focus gains and the keys that reach it, so tests can see which screen got focus and
// input; onKeyDown returns false for every key.
struct Counted : Screen {
    using Screen::Screen;
    int focusCount = 0;
    int keys = 0;
    void onGotFocus() override { ++focusCount; }
    bool onKeyDown(const InputEvent&) override {
        ++keys;
        return false;
    }
};

// The button at {100,100,150,60} covers x 100–249 and y 100–159, so (120,120) and (121,121) are
// inside and (10,10) is outside.
TEST(PictureButton, ShowsPressedPictureWhileHeldAndClicksOnlyWhenReleasedInside) {
    ScreenStack stack;
    Screen& s = stack.load(std::make_unique<Screen>("s", Rect{0, 0, 640, 480}));
    stack.show(s);
    auto& b = s.add<PictureButton>("Command1", Rect{100, 100, 150, 60}, "mnu/ex1.bmp", "mnu/ex2.bmp");
    int clicks = 0;
    b.onClick = [&] { ++clicks; };
    EXPECT_EQ(b.currentPicture(), "mnu/ex1.bmp");

    stack.handleInput(down(120, 120));
    EXPECT_EQ(b.currentPicture(), "mnu/ex2.bmp");
    stack.handleInput(up(121, 121));
    EXPECT_EQ(b.currentPicture(), "mnu/ex1.bmp");
    EXPECT_EQ(clicks, 1);

    // Pressed, dragged off and released elsewhere: back to released, no click.
    stack.handleInput(down(120, 120));
    stack.handleInput(up(10, 10));
    EXPECT_EQ(b.currentPicture(), "mnu/ex1.bmp");
    EXPECT_EQ(clicks, 1);

    // The right button does not press it.
    stack.handleInput(mouse(InputEvent::Kind::MouseDown, 120, 120, MouseButton::Right));
    EXPECT_EQ(b.currentPicture(), "mnu/ex1.bmp");
    stack.handleInput(mouse(InputEvent::Kind::MouseUp, 120, 120, MouseButton::Right));
    EXPECT_EQ(clicks, 1);
}

// The mouse-down handler disables the button's own screen before the release arrives; the release
// must still reach the button, or it would stay pressed.
TEST(PictureButton, ReleaseReachesTheButtonEvenWhenItsScreenWasDisabledMeanwhile) {
    ScreenStack stack;
    Screen& s = stack.load(std::make_unique<Screen>("s", Rect{0, 0, 640, 480}));
    stack.show(s);
    auto& b = s.add<PictureButton>("b", Rect{0, 0, 50, 50}, "r.bmp", "p.bmp");
    b.onMouseDown = [&](const InputEvent&) { stack.setEnabled(s, false); };
    stack.handleInput(down(5, 5));
    stack.handleInput(up(5, 5));
    EXPECT_FALSE(b.isDown());
}

TEST(ScreenStack, PopupIsCentredAndInputGoesToTheTopmostEnabledScreen) {
    ScreenStack stack;
    auto& title = static_cast<Counted&>(stack.load(std::make_unique<Counted>("strt", Rect{0, 0, 640, 480})));
    stack.show(title);
    int titleClicks = 0;
    title.add<PictureButton>("Command1", Rect{250, 200, 150, 60}, "a", "b").onClick = [&] { ++titleClicks; };

    auto popup = std::make_unique<Counted>("pop", Rect{0, 0, 270, 150});
    popup->centred = true;
    auto& pop = static_cast<Counted&>(stack.load(std::move(popup)));
    // A centred 270×150 screen in a 640×480 area lands at (640-270)/2 = 185 and (480-150)/2 = 165.
    EXPECT_EQ(pop.rect.x, 185);
    EXPECT_EQ(pop.rect.y, 165);
    int popClicks = 0;
    pop.add<PictureButton>("Command1", Rect{77, 103, 120, 30}, "os1", "os2").onClick = [&] { ++popClicks; };

    // The popup disables the screen behind it, as `dispt` does with currentForm.
    stack.setEnabled(title, false);
    stack.show(pop);
    EXPECT_EQ(stack.focused(), &pop);

    // A click on the title outside the popup does nothing.
    stack.handleInput(down(300, 450));
    stack.handleInput(up(300, 450));
    // (260,210) is on the title's button but also inside the popup (x 185–454, y 165–314), and
    // above the popup's button, which starts at local y 103; so nothing is clicked.
    stack.handleInput(down(260, 210));
    stack.handleInput(up(260, 210));
    EXPECT_EQ(titleClicks, 0);
    // Keys go to the popup, never to the disabled title.
    stack.handleInput(key(keys::Return));
    EXPECT_EQ(pop.keys, 1);
    EXPECT_EQ(title.keys, 0);

    // Local point (80,110), inside the popup's button at {77,103,120,30}, shifted by the popup's
    // origin (185,165).
    stack.handleInput(down(185 + 80, 165 + 110));
    stack.handleInput(up(185 + 80, 165 + 110));
    EXPECT_EQ(popClicks, 1);

    // Closing the popup and enabling the title gives the title the focus back.
    int focusBefore = title.focusCount;
    stack.setEnabled(title, true);
    // The title is enabled before the popup is unloaded, and the test expects focus to return to
    // it with exactly one onGotFocus call.
    stack.unload(pop);
    EXPECT_EQ(stack.focused(), &title);
    EXPECT_EQ(title.focusCount, focusBefore + 1);
    // Frees the unloaded popup; after that, the click at (260,210) reaches the title's button.
    stack.collectUnloaded();
    stack.handleInput(down(260, 210));
    stack.handleInput(up(260, 210));
    EXPECT_EQ(titleClicks, 1);
}

TEST(ScreenStack, AHandlerMayUnloadItsOwnScreen) {
    ScreenStack stack;
    Screen& s = stack.load(std::make_unique<Screen>("cr", Rect{0, 0, 640, 480}));
    stack.show(s);
    auto& b = s.add<PictureButton>("Image1", Rect{0, 0, 50, 50}, "ok1", "ok2");
    bool ran = false;
    b.onClick = [&] {
        stack.unload(s);
        ran = true;
    };
    stack.handleInput(down(5, 5));
    stack.handleInput(up(5, 5));  // the screen object lives until the turn ends
    EXPECT_TRUE(ran);
    // find stops seeing the screen as soon as unload runs, but only collectUnloaded empties the
    // stack.
    EXPECT_EQ(stack.find("cr"), nullptr);
    stack.collectUnloaded();
    EXPECT_TRUE(stack.empty());
}

TEST(Timer, ThatDisablesItselfFiresOnce) {
    ScreenStack stack;
    Screen& s = stack.load(std::make_unique<Screen>("frb", Rect{0, 0, 640, 480}));
    Timer& t = s.addTimer("Timer1", 1, true);
    int fired = 0;
    t.onTimer = [&] {
        ++fired;
        t.setEnabled(false);
        t.setInterval(0);
    };
    // Ticks 16 ms apart from 1000 to 1184 against a 1 ms interval would make the timer due at
    // every tick, so fired == 1 shows that disabling it from inside onTimer takes effect.
    for (std::uint32_t now = 1000; now < 1200; now += 16) stack.runTimers(now);
    EXPECT_EQ(fired, 1);
}

TEST(Timer, FiresEveryIntervalFromWhenEnabledWithoutABurstAfterAStallAndAcrossTheTickWrap) {
    TimerService service;
    Timer t("t", 100, false);
    service.add(t);
    int fired = 0;
    t.onTimer = [&] { ++fired; };
    // The third Timer argument is the enabled flag; t starts disabled, so these ticks fire
    // nothing.
    service.run(0);
    service.run(500);
    EXPECT_EQ(fired, 0);  // disabled
    t.setEnabled(true);
    service.run(1000);  // counting starts here
    service.run(1099);
    EXPECT_EQ(fired, 0);
    // 1100 is exactly 100 ms after 1000, so an elapsed time equal to the interval is enough to
    // fire.
    service.run(1100);
    EXPECT_EQ(fired, 1);
    service.run(1500);  // a long stall fires once, not four times
    EXPECT_EQ(fired, 2);
    // Only 50 ms have passed since the firing at 1500, so the 100 ms timer stays quiet.
    service.run(1550);
    EXPECT_EQ(fired, 2);

    Timer w("w", 50, true);
    service.add(w);
    int wrapped = 0;
    w.onTimer = [&] { ++wrapped; };
    // The next tick, 0x30, lies 16 ms before the 32-bit wrap plus 48 ms after it, so it must count
    // as 64 ms elapsed, not as a jump backwards.
    service.run(0xFFFFFFF0u);
    service.run(0x00000030u);  // 64 ms later, after the 32-bit wrap
    EXPECT_EQ(wrapped, 1);

    Timer zero("z", 0, true);
    service.add(zero);
    int zeroFired = 0;
    zero.onTimer = [&] { ++zeroFired; };
    for (std::uint32_t now = 0; now < 100; now += 10) service.run(now);
    EXPECT_EQ(zeroFired, 0);  // an interval of 0 never fires
}

TEST(Timer, KeepsItsScheduleAtSixtyTurnsASecond) {
    // Ten seconds of turns 1000/60 ms apart: a timer fires every `interval` on average,
    // not every whole number of turns above it.
    const std::pair<int, int> cases[] = {{58, 172}, {100, 100}, {1000, 10}, {25, 400}};
    // Each pair is {interval ms, expected fires in 10 s}: 10000/58 ≈ 172 and 10000/25 = 400. Turns
    // are 16 or 17 ms apart, so a 58 ms timer that waited for whole turns would fire every fourth
    // turn (about 66.7 ms), only about 150 times.
    for (auto [interval, expected] : cases) {
        TimerService service;
        Timer t("t", interval, true);
        service.add(t);
        int fired = 0;
        t.onTimer = [&] { ++fired; };
        // Integer division gives ticks 0, 16, 33, 50, … up to 10000 at turn 600, with gaps of 16
        // or 17 ms.
        for (int turn = 0; turn <= 600; ++turn) service.run(static_cast<std::uint32_t>(turn * 1000 / 60));
        EXPECT_NEAR(fired, expected, 1) << interval;
    }
}

TEST(Timer, LeavesItsServiceWhenDestroyedAndItsScreenStopsItsTimersWhenUnloaded) {
    TimerService service;
    int fired = 0;
    {
        // t is added to the service and then destroyed at the end of this block, so the later run
        // must not call into it.
        Timer t("t", 10, true);
        t.onTimer = [&] { ++fired; };
        service.add(t);
        service.run(0);
    }
    service.run(100);  // the timer is gone: nothing to fire
    EXPECT_EQ(fired, 0);

    ScreenStack stack;
    Screen& s = stack.load(std::make_unique<Screen>("s", Rect{0, 0, 640, 480}));
    Timer& late = s.addTimer("Timer2", 10, true);  // added after loading: runs too
    late.onTimer = [&] { ++fired; };
    stack.runTimers(0);
    stack.runTimers(10);
    EXPECT_EQ(fired, 1);
    // Unloading takes the screen's timers out of the stack's TimerService at once, before
    // collectUnloaded frees the screen.
    stack.unload(s);
    EXPECT_FALSE(stack.timers().has(late));
    stack.runTimers(20);
    EXPECT_EQ(fired, 1);
    stack.collectUnloaded();
}

TEST(Pollers, RunInOrderUntilTheirRegistrationGoesEvenFromInsideAPoll) {
    Pollers pollers;
    std::vector<std::string> calls;
    // second is declared first so that the socket lambda can reset it by reference while a poll is
    // running.
    Pollers::Registration second;
    Pollers::Registration first = pollers.add("socket", [&](std::uint32_t now) {
        calls.push_back("socket " + std::to_string(now));
        if (now == 2) second.reset();  // the lobby closes its downloads
    });
    second = pollers.add("downloads", [&](std::uint32_t now) { calls.push_back("downloads " + std::to_string(now)); });
    pollers.run(1);
    pollers.run(2);
    // Resetting a Registration removes its poller; with both reset, run(3) calls nothing and
    // size() is 0.
    first.reset();
    pollers.run(3);
    // Pollers run in the order they were added. "downloads 2" is missing because socket reset that
    // registration earlier in the same run.
    EXPECT_EQ(calls, (std::vector<std::string>{"socket 1", "downloads 1", "socket 2"}));
    EXPECT_EQ(pollers.size(), 0u);
}

TEST(TextBox, KeepsToItsMaximumLengthFilterAndReadOnlyState) {
    ScreenStack stack;
    Screen& s = stack.load(std::make_unique<Screen>("s", Rect{0, 0, 640, 480}));
    stack.show(s);
    auto& box = s.add<TextBox>("Text1", Rect{10, 10, 200, 20});
    box.maxLength = 4;
    box.keyFilter = [](char32_t c) { return c >= U'0' && c <= U'9'; };
    int enters = 0;
    box.onEnter = [&] { ++enters; };
    stack.handleInput(down(20, 15));
    stack.handleInput(up(20, 15));
    EXPECT_TRUE(box.hasFocus());
    // The filter drops a and b, leaving 1, 2, 3 and 4; a 5 would make five characters against
    // maxLength 4, so the text ends as "1234".
    for (char32_t c : std::u32string(U"1a2b345")) stack.handleInput(key('A', c));
    EXPECT_EQ(box.text, "1234");
    stack.handleInput(key(keys::Back));
    EXPECT_EQ(box.text, "123");
    stack.handleInput(key(keys::Return));
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(box.text, "123");

    // readOnly blocks both typing and Back.
    box.readOnly = true;
    stack.handleInput(key('9', U'9'));
    stack.handleInput(key(keys::Back));
    EXPECT_EQ(box.text, "123");

    auto& multi = s.add<TextBox>("Text2", Rect{10, 40, 200, 60});
    multi.multiLine = true;
    multi.text = "\xC3\xA9";  // an accented letter counts as one character
    multi.maxLength = 4;
    s.focusControl(&multi);
    stack.handleInput(key(keys::Return));
    stack.handleInput(key('x', U'x'));
    // The accented letter, the CR and LF that Return inserted, and x fill the limit of 4, so y is
    // refused.
    stack.handleInput(key('y', U'y'));
    EXPECT_EQ(multi.text, "\xC3\xA9\r\nx");
}

// Counts the text it is asked to measure (apart from what it records of drawn text).
class MeasureCounter : public RecordingPainter {
public:
    // The drawing_ flag keeps measurements made while drawText runs out of the count, so only the
    // text box's own layout measuring is counted.
    int textWidth(const FontSpec& font, const std::u32string& text) override {
        if (!drawing_) ++measured;
        return RecordingPainter::textWidth(font, text);
    }
    // Sets drawing_ around the base call so that textWidth calls nested in it are not counted.
    void drawText(const FontSpec& font, const std::u32string& text, Point at, Colour c) override {
        drawing_ = true;
        RecordingPainter::drawText(font, text, at, c);
        drawing_ = false;
    }
    int measured = 0;

private:
    bool drawing_ = false;
};

TEST(TextBox, LaysItsTextOutOnlyWhenTheTextOrWidthChanges) {
    TextBox box("text1", Rect{0, 0, 300, 60});
    box.multiLine = true;
    for (int i = 0; i < 50; ++i) box.text += "\r\nYou dealt " + std::to_string(i) + " damage to Rat!";
    MeasureCounter painter;
    box.draw(painter, {0, 0});
    // The first draw has to lay out all 50 lines, so more than 50 measurements are expected.
    ASSERT_GT(painter.measured, 50);
    EXPECT_TRUE(painter.drewText("You dealt 49 damage to Rat!"));

    // Drawn again, through a painter that only passes drawing on, it measures nothing.
    painter.measured = 0;
    painter.clear();
    ViewsOnlyPainter views(painter);
    box.draw(views, {0, 0});
    // A draw at the new offset {10,10} also measures nothing, so moving the box does not redo
    // layout.
    box.draw(painter, {10, 10});
    EXPECT_EQ(painter.measured, 0);

    // A new line, or a narrower box, is laid out anew.
    box.text += "\r\nRat is dead!";
    box.draw(painter, {0, 0});
    EXPECT_GT(painter.measured, 0);
    EXPECT_TRUE(painter.drewText("Rat is dead!"));
    painter.measured = 0;
    // Narrowing the box from 300 to 100 changes the wrap width, so the text must be laid out
    // again.
    box.rect.w = 100;
    box.draw(painter, {0, 0});
    EXPECT_GT(painter.measured, 0);
}

TEST(ListBox, SelectionItemDataAndRemoval) {
    ListBox list("List1", {0, 0, 200, 100});
    int changes = 0;
    list.onSelect = [&] { ++changes; };
    list.addItem("Bob", 7);
    list.addItem("Ann", 9);
    list.addItem("Eve", 11);
    EXPECT_EQ(list.selectedIndex(), -1);
    list.select(1);
    EXPECT_EQ(list.item(list.selectedIndex()).data, 9);
    list.select(5);  // out of range: ignored
    EXPECT_EQ(list.selectedIndex(), 1);
    list.removeItem(0);  // the selection follows its line
    EXPECT_EQ(list.selectedIndex(), 0);
    EXPECT_EQ(list.item(0).text, "Ann");
    list.removeItem(0);
    EXPECT_EQ(list.selectedIndex(), -1);
    // The removals never call onSelect; the single change is select(1). Removing the selected line
    // clears the selection to -1.
    EXPECT_EQ(changes, 1);
    list.keyDown(key(keys::Down));
    EXPECT_EQ(list.selectedIndex(), 0);
    EXPECT_EQ(list.item(0).text, "Eve");
}

TEST(DropDownList, OpensOverItsNeighboursAndChoosesTheClickedLine) {
    ScreenStack stack;
    Screen& s = stack.load(std::make_unique<Screen>("cntrl", Rect{0, 0, 640, 480}));
    stack.show(s);
    auto& combo = s.add<DropDownList>("Combo1", Rect{183, 40, 121, 21});
    // A button lies under the opened list; the list must take the click.
    int buttonClicks = 0;
    // The button starts at y 61, the combo's bottom edge (40+21), so the opened list covers it.
    s.add<PictureButton>("under", Rect{183, 61, 121, 60}, "a", "b").onClick = [&] { ++buttonClicks; };
    combo.addItem("ENTER", 13);
    combo.addItem("SHIFT", 16);
    combo.addItem("CONTROL", 17);
    combo.select(0);
    stack.handleInput(down(200, 50));
    stack.handleInput(up(200, 50));
    ASSERT_TRUE(combo.isOpen());
    Rect list = combo.overlayRect();
    // lineH = 21 - 4 = 17; list.y + 1 + 2*17 + 2 is 2 px into the third line (index 2), which is
    // CONTROL with data 17.
    int lineH = combo.rect.h - 4;
    stack.handleInput(down(200, list.y + 1 + 2 * lineH + 2));
    stack.handleInput(up(200, list.y + 1 + 2 * lineH + 2));
    EXPECT_FALSE(combo.isOpen());
    EXPECT_EQ(combo.itemData(combo.selectedIndex()), 17);
    EXPECT_EQ(buttonClicks, 0);
}

// Escape presses the screen's close button from the buttons and from a text box; an open
// drop-down takes it first to fold up; a hidden close button leaves Escape to the control.
TEST(Screen, EscapePressesTheCloseButtonUnlessAnOpenListTakesIt) {
    ScreenStack stack;
    Screen& s = stack.load(std::make_unique<Screen>("gpass", Rect{0, 0, 640, 480}));
    stack.show(s);
    auto& box = s.add<TextBox>("Text2", Rect{10, 10, 100, 20});
    auto& combo = s.add<DropDownList>("Combo1", Rect{10, 40, 100, 21});
    combo.addItem("No", 0);
    combo.addItem("Yes", 1);
    auto& cancel = s.add<PictureButton>("Image2", Rect{10, 200, 120, 30}, "a", "b");
    int cancels = 0;
    cancel.onClick = [&] { ++cancels; };
    // Fails the test if it is ever pressed, so Escape must press only the named close button.
    s.add<PictureButton>("Command1", Rect{140, 200, 120, 30}, "a", "b").onClick = [] { FAIL() << "OK pressed"; };

    stack.handleInput(key(keys::Escape));
    EXPECT_EQ(cancels, 0) << "no close button named yet";
    s.closeButton = "Image2";
    stack.handleInput(key(keys::Escape));
    EXPECT_EQ(cancels, 1);

    stack.handleInput(down(20, 15));
    stack.handleInput(up(20, 15));
    ASSERT_EQ(s.focusedControl(), &box);
    stack.handleInput(key(keys::Escape));
    EXPECT_EQ(cancels, 2) << "from a text box";
    EXPECT_EQ(box.text, "");

    stack.handleInput(down(20, 50));
    stack.handleInput(up(20, 50));
    ASSERT_TRUE(combo.isOpen());
    stack.handleInput(key(keys::Escape));
    EXPECT_FALSE(combo.isOpen());
    EXPECT_EQ(cancels, 2) << "the open list folded up instead";
    stack.handleInput(key(keys::Escape));
    EXPECT_EQ(cancels, 3);

    cancel.visible = false;
    stack.handleInput(key(keys::Escape));
    EXPECT_EQ(cancels, 3);
}

}  // namespace
}  // namespace tv::ui

namespace tv::ui {
namespace {

TEST(ScreenStack, AMessageBoxStaysAboveScreensShownAfterIt) {
    ScreenStack stack;
    auto box = std::make_unique<Screen>("msgbox", Rect{0, 0, 640, 480});
    box->alwaysOnTop = true;
    Screen& b = stack.load(std::move(box));
    stack.show(b);
    Screen& title = stack.load(std::make_unique<Screen>("strt", Rect{0, 0, 640, 480}));
    stack.show(title);
    // alwaysOnTop keeps the message box last in order() and focused, even though title was shown
    // after it.
    EXPECT_EQ(stack.order().back(), &b);
    EXPECT_EQ(stack.focused(), &b);
    stack.unload(b);
    EXPECT_EQ(stack.focused(), &title);
}

TEST(ScreenStackErrors, AnErrorWithoutAHandlerShowsAPlainMessageAndTheLoopGoesOn) {
    ScreenStack stack;
    Screen& s = stack.load(std::make_unique<Screen>("s", Rect{0, 0, 640, 480}));
    stack.show(s);
    int fired = 0;
    Timer& t = s.addTimer("Timer1", 10, true);
    t.onTimer = [&] {
        if (++fired == 1) throw std::runtime_error("broken");
    };
    // Ticks at 0, 10, …, 40 fire the 10 ms timer at most four times; only the first firing throws,
    // and later ticks still run it.
    for (std::uint32_t now = 0; now <= 40; now += 10) stack.runTimers(now);
    // The stack catches the exception and shows a screen named msgbox, whose control "text" is a
    // Label holding the what() string.
    Screen* box = stack.find("msgbox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(static_cast<Label*>(box->find("text"))->text, "broken");
    EXPECT_GE(fired, 2);
}

}  // namespace
}  // namespace tv::ui
