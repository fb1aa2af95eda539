/*
 * Builds a modal message screen over a translucent dark backdrop, kept above other screens, with a
 * title, a wrapped body and an OK button centred on the canvas. OK, Enter or Escape close it: the
 * screen unloads itself from its stack and then runs the caller's callback. ShowMessageBox loads
 * the screen and shows it.
 */
#include "ui/MessageBox.h"

#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Screen.h"
#include "ui/ScreenStack.h"
#include "ui/TextButton.h"

namespace tv::ui {

namespace {

class MessageBoxScreen : public Screen {
public:
    MessageBoxScreen(const std::string& title, const std::string& text, std::function<void()> closed)
        : Screen("msgbox", {0, 0, kCanvasWidth, kCanvasHeight}), closed_(std::move(closed)) {
        backColour = {0, 0, 0, 96};
        alwaysOnTop = true;
        // The 360x140 box is centred by splitting the space left beside and above it in half.
        const int w = 360, h = 140, x = (kCanvasWidth - w) / 2, y = (kCanvasHeight - h) / 2;
        add<Panel>("panel", Rect{x, y, w, h});
        auto& t = add<Label>("title", Rect{x + 6, y + 3, w - 12, 16}, FontSpec{"Verdana", 8.25f, true});
        t.text = title;
        t.colour = colours::white;
        t.wordWrap = false;
        auto& body = add<Label>("text", Rect{x + 12, y + 30, w - 24, h - 70}, FontSpec{});
        body.text = text;
        auto& ok = add<TextButton>("ok", Rect{x + (w - 76) / 2, y + h - 32, 76, 22}, "OK");
        ok.onClick = [this] { close(); };
    }
    // Other keys are left unhandled so they can go elsewhere.
    bool onKeyDown(const InputEvent& e) override {
        if (e.key == keys::Return || e.key == keys::Escape) {
            close();
            return true;
        }
        return false;
    }

private:
    void close() {
        // The callback is moved into a local and the member emptied first, so a second close finds
        // nothing to run and the call no longer depends on the screen object.
        auto closed = std::move(closed_);
        closed_ = nullptr;
        // Without a stack nothing is unloaded, but the callback still runs.
        if (stack()) stack()->unload(*this);
        if (closed) closed();
    }
    std::function<void()> closed_;
};

}  // namespace

void ShowMessageBox(ScreenStack& stack, const std::string& title, const std::string& text,
                    std::function<void()> closed) {
    Screen& s = stack.load(std::make_unique<MessageBoxScreen>(title, text, std::move(closed)));
    stack.show(s);
}

}  // namespace tv::ui
