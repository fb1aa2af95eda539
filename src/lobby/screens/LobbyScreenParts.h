#pragma once
#include <algorithm>
#include <any>
#include <deque>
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

// Keeps a rich text box showing a list of paragraphs. Lines added at the end (the oldest
// dropped past the box's limit, as a chat box or board grows) are only appended, so the box
// lays out only them; any other change refills the box.
class RichBoxMirror {
public:
    template <class Paragraphs>
    bool sync(ui::RichTextBox& box, const Paragraphs& paragraphs) {
        if (paragraphs.empty()) {
            // An empty box keeps one empty paragraph: the box lays out at least one line.
            shown_.clear();
            if (box.paragraphs().size() == 1 && box.paragraphs()[0].empty()) return false;
            box.clear();
            box.addParagraph({});
            return true;
        }
        // The box holds the last `limit` paragraphs at most, and so does the mirror.
        const std::size_t limit = std::max<std::size_t>(1, box.maxParagraphs);
        const auto begin = paragraphs.end() - static_cast<std::ptrdiff_t>(std::min(paragraphs.size(), limit));
        const auto n = static_cast<std::size_t>(paragraphs.end() - begin);
        const std::size_t added = appended(begin, n, limit);
        if (added == 0) return false;
        if (added > n) box.clear();
        for (auto p = paragraphs.end() - static_cast<std::ptrdiff_t>(std::min(added, n)); p != paragraphs.end(); ++p)
            box.addParagraph(ToBoxParagraph(*p), ToBoxAlign(p->align));
        shown_.assign(begin, paragraphs.end());
        return true;
    }

private:
    // How many of the n paragraphs from `begin` were added at the end of what the box
    // shows, the oldest dropped as the box drops them: 0 when they are what it shows, more
    // than n when they are another list (the box is then refilled with all of them).
    template <class Iterator>
    std::size_t appended(Iterator begin, std::size_t n, std::size_t limit) const {
        const std::size_t old = shown_.size();
        for (std::size_t added = 0; added < n; ++added) {
            const std::size_t kept = n - added;
            // The box must drop exactly what the list dropped.
            if (kept > old || std::min(old + added, limit) != n) continue;
            if (std::equal(begin, begin + static_cast<std::ptrdiff_t>(kept), shown_.end() - static_cast<std::ptrdiff_t>(kept)))
                return added;
        }
        return n + 1;
    }

    std::deque<lobby::RichParagraph> shown_;
};

// Fills a list with lines when they differ from what it shows, then selects `selected`.
void SyncList(ui::ListBox& list, const std::vector<std::string>& lines, std::optional<std::size_t> selected);
void SyncList(ui::DropDownList& list, const std::vector<std::string>& lines, std::optional<std::size_t> selected);

}  // namespace tv
