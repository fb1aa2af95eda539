/*
 * Collects helpers the lobby screens share. They read the lobby client out of a navigator
 * argument, build text boxes and lists in the lobby's look, and enable or raise screens by id.
 * They also route notices to the right popup, convert rich paragraphs to the toolkit's form, and
 * keep list widgets in step with model lines without refilling them when nothing has changed.
 */
#include "lobby/screens/LobbyScreenParts.h"

#include "app/Game.h"
#include "lobby/ChatModel.h"
#include "lobby/LobbyClient.h"
#include "lobby/screens/LobbyPopups.h"
#include "platform/formats/FileBytes.h"
#include "ui/Navigator.h"
#include "ui/ScreenStack.h"

namespace tv {

lobby::LobbyClient* LobbyClientArgument(const std::any& argument) {
    // Only an argument holding exactly a lobby::LobbyClient* yields a client; an empty std::any or
    // one holding any other type gives null.
    if (auto* client = std::any_cast<lobby::LobbyClient*>(&argument)) return *client;
    return nullptr;
}

ui::FontSpec LobbyFont() { return ui::FontSpec{"Verdana", 8.25f, true}; }

ui::TextBox& AddLobbyTextBox(ui::Screen& screen, const std::string& name, ui::Rect rect, int maxLength,
                             ui::Colour colour) {
    auto& box = screen.add<ui::TextBox>(name, rect, LobbyFont());
    box.colour = colour;
    box.background = ui::colours::black;
    box.maxLength = maxLength;
    box.keyFilter = lobby::LobbyKeyAllowed;
    return box;
}

ui::ListBox& AddLobbyList(ui::Screen& screen, const std::string& name, ui::Rect rect, ui::Colour colour,
                          ui::FontSpec font) {
    auto& list = screen.add<ui::ListBox>(name, rect, std::move(font));
    list.colour = colour;
    list.background = ui::colours::black;
    list.selectedBackground = ui::Colour{90, 20, 20, 255};
    list.selectedColour = ui::colours::white;
    return list;
}

void SetScreenEnabled(Game& game, const std::string& id, bool enabled) {
    if (ui::Screen* s = game.navigator().find(id)) game.navigator().screens().setEnabled(*s, enabled);
}

void BringForward(Game& game, const std::string& id) {
    if (ui::Screen* s = game.navigator().find(id)) game.navigator().screens().show(*s);
}

void ShowLobbyNotice(Game& game, lobby::LobbyClient* client, const lobby::LobbyNotice& notice) {
    // General notices go to the game's own message popup; for the other kinds, if the navigator
    // returns no popup, the notice is not shown.
    if (notice.popup == lobby::Popup::General) {
        game.dispt(notice.text);
        return;
    }
    if (auto* popup = game.navigator().open<LobbyMessagePopup>(LobbyPopupId(notice.popup), client))
        popup->dispt(notice.text);
}

ui::RichTextBox::Paragraph ToBoxParagraph(const lobby::RichParagraph& paragraph) {
    ui::RichTextBox::Paragraph out;
    for (const auto& run : paragraph.runs)
        out.push_back({run.text, ui::Colour{run.colour.r, run.colour.g, run.colour.b, 255}, run.bold, run.points});
    return out;
}

ui::Align ToBoxAlign(lobby::RichAlign align) {
    switch (align) {
        case lobby::RichAlign::Centre:
            return ui::Align::Centre;
        case lobby::RichAlign::Right:
            return ui::Align::Right;
        default:
            return ui::Align::Left;
    }
}

namespace {

template <class List>
bool SameLines(const List& list, const std::vector<std::string>& lines, const auto& textOf) {
    // A different count decides at once; otherwise the texts are compared one by one, so an
    // unchanged list costs one pass and no refill.
    if (list.count() != static_cast<int>(lines.size())) return false;
    for (int i = 0; i < list.count(); ++i)
        if (textOf(i) != lines[static_cast<std::size_t>(i)]) return false;
    return true;
}

int IndexOf(std::optional<std::size_t> selected, std::size_t count) {
    // No selection, or one past the end, becomes -1; for example, selected 5 with 3 lines gives
    // -1.
    return selected && *selected < count ? static_cast<int>(*selected) : -1;
}

}  // namespace

// Any non-empty problem text from the picture check rejects the file.
bool DownloadedStillPictureLoads(const std::string& file) { return formats::PictureFileProblem(file).empty(); }

void SyncList(ui::ListBox& list, const std::vector<std::string>& lines, std::optional<std::size_t> selected) {
    if (!SameLines(list, lines, [&](int i) -> const std::string& { return list.item(i).text; })) {
        list.clear();
        // Each item's data is its index in lines, so a chosen item maps back to the model's line.
        for (std::size_t i = 0; i < lines.size(); ++i) list.addItem(lines[i], static_cast<long>(i));
    }
    int index = IndexOf(selected, lines.size());
    if (list.selectedIndex() != index) list.select(index);
}

void SyncList(ui::DropDownList& list, const std::vector<std::string>& lines, std::optional<std::size_t> selected) {
    if (!SameLines(list, lines, [&](int i) -> const std::string& { return list.itemText(i); })) {
        list.clear();
        for (std::size_t i = 0; i < lines.size(); ++i) list.addItem(lines[i], static_cast<long>(i));
    }
    int index = IndexOf(selected, lines.size());
    // Same steps as the ListBox overload, except that item text is read through itemText.
    if (list.selectedIndex() != index) list.select(index);
}

}  // namespace tv
