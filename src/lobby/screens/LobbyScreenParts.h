#pragma once
#include <any>
#include <string>

#include "lobby/LobbyState.h"
#include "platform/gif/AnimatedPicture.h"
#include "ui/DropDownList.h"
#include "ui/ListBox.h"
#include "ui/RichTextBox.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"

namespace tv {

struct Game;
namespace lobby {
class LobbyClient;
}

// Pieces the lobby's screens share.

// The lobby client a lobby screen was opened with (null when none was given).
lobby::LobbyClient* LobbyClientArgument(const std::any& argument);

// The lobby's boxes: Verdana 8.25 bold on black, in the given colour.
ui::FontSpec LobbyFont();
// A text field with the lobby's key filter (no paste, cut, quotes, "*", ":", brackets, braces, bars).
ui::TextBox& AddLobbyTextBox(ui::Screen& screen, const std::string& name, ui::Rect rect, int maxLength,
                             ui::Colour colour);
ui::ListBox& AddLobbyList(ui::Screen& screen, const std::string& name, ui::Rect rect, ui::Colour colour,
                          ui::FontSpec font);

// Screen steps by id; a screen that is not loaded is left alone.
void SetScreenEnabled(Game& game, const std::string& id, bool enabled);
void BringForward(Game& game, const std::string& id);

// Shows a lobby notice in its popup (the general one for Popup::General).
void ShowLobbyNotice(Game& game, lobby::LobbyClient* client, const lobby::LobbyNotice& notice);

// Whether a downloaded still banner can be shown: only when its header is one the engine
// reads, within the picture limits (a BMP that claims 20000 x 20000 pixels would otherwise
// be decoded while drawing). GIFs are decoded, within limits of their own, off the frame.
bool DownloadedStillPictureLoads(const std::string& file);

// Rich paragraphs of the lobby as the toolkit's box shows them.

ui::RichTextBox::Paragraph ToBoxParagraph(const lobby::RichParagraph& paragraph);
ui::Align ToBoxAlign(lobby::RichAlign align);

// Keeps a rich text box showing a list of paragraphs, refilling it only when the list changed.
class RichBoxMirror {
public:
    template <class Paragraphs>
    bool sync(ui::RichTextBox& box, const Paragraphs& paragraphs) {
        if (paragraphs.empty()) {
            // An empty box keeps one empty paragraph: the box lays out at least one line.
            count_ = 0;
            if (box.paragraphs().size() == 1 && box.paragraphs()[0].empty()) return false;
            box.clear();
            box.addParagraph({});
            return true;
        }
        if (paragraphs.size() == count_ && paragraphs.front() == front_ && paragraphs.back() == back_) return false;
        box.clear();
        for (const auto& p : paragraphs) box.addParagraph(ToBoxParagraph(p), ToBoxAlign(p.align));
        count_ = paragraphs.size();
        front_ = paragraphs.front();
        back_ = paragraphs.back();
        return true;
    }

private:
    std::size_t count_ = 0;
    lobby::RichParagraph front_, back_;
};

// Fills a list with lines when they differ from what it shows, then selects `selected`.
void SyncList(ui::ListBox& list, const std::vector<std::string>& lines, std::optional<std::size_t> selected);
void SyncList(ui::DropDownList& list, const std::vector<std::string>& lines, std::optional<std::size_t> selected);

}  // namespace tv
