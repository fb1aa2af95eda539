/*
 * Runs the give screen of a co-op game: a list of tradeable items, a box for an amount of jades,
 * and buttons to give either one or close. Each give first asks the session for the player count.
 * It then takes the gift out of the character's table through the Giving functions and sends a
 * message to the partner only when something left the table. The item list is refilled after each
 * item give, so changed counts and items that are gone show at once.
 */
#include "inventory/screens/Gve.h"

#include "app/Game.h"
#include "common/NumberFormat.h"
#include "engine/SoundService.h"
#include "inventory/Giving.h"
#include "inventory/screens/InventoryControls.h"
#include "multiplayer/CoopSession.h"
#include "quest/screens/GameScreenIds.h"
#include "start/screens/MenuPictures.h"

namespace tv {

using namespace inventory_ui;

namespace {

constexpr ui::Colour LIGHT_GREY{192, 192, 192, 255};
constexpr ui::Colour GREY{128, 128, 128, 255};
constexpr ui::Colour BOX_GREY{224, 224, 224, 255};
constexpr ui::Colour TEXT_GREY{64, 64, 64, 255};

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

}  // namespace

Gve::Gve(Game& game)
    : ui::Screen(screen_ids::gve, {0, 0, 393, 430}),
      Label1(AddCaption(*this, "Label1", {147, 20, 119, 15}, 8.25f, LIGHT_GREY)),
      List1(AddItemList(*this, "List1", {22, 45, 202, 340}, 8.25f)),
      Label2(AddCaption(*this, "Label2", {264, 159, 89, 17}, 8.25f, GREY)),
      Text1(add<ui::TextBox>("Text1", ui::Rect{265, 179, 89, 25}, ui::FontSpec{"Verdana", 9.75f, true})),
      Command3(AddMenuButton(*this, game.settings, "Command3", {257, 208, 105, 31}, "gv")),
      Command1(AddMenuButton(*this, game.settings, "Command1", {77, 386, 105, 31}, "gv")),
      Command2(AddMenuButton(*this, game.settings, "Command2", {235, 386, 105, 31}, "sm")),
      game_(game) {
    centred = true;
    background = MenuPicture(game.settings, "bg_gve.bmp");
    Label1.text = "Give Items/Jades";
    Label2.text = "Give Jades:";
    Text1.background = BOX_GREY;
    Text1.colour = TEXT_GREY;
    Text1.border = false;
    // Four characters and a filter that lets through only digits and backspace keep the typed
    // amount to four digits; TakeJadesToGive still parses it and checks its range.
    Text1.maxLength = 4;
    Text1.keyFilter = [](char32_t c) { return c == U'\b' || IsDigit(c); };
    Command1.onClick = [this] { Command1_Click(); };
    Command3.onClick = [this] { Command3_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    closeButton = Command2.name();
}

void Gve::onLoad() {
    // Shaped menus follow the settings each time the screen opens.
    shaped = ShapedMenus(game_.settings);
    game_.frontEnd.currentForm = name();
    refs();
    for (ui::PictureButton* b : {&Command1, &Command2, &Command3}) b->showReleased();
}

void Gve::onGotFocus() { game_.frontEnd.currentForm = name(); }

void Gve::refs() { FillList(List1, TradeableItemEntries(game_.character)); }

bool Gve::partnerStillThere() {
    CoopSession* session = game_.services.session;
    // No session counts as no partner; more than one player means the partner is still there.
    // Every other case shows kNoOneToGiveTo and stops the give.
    if (session && session->refreshPlayerCount() > 1) return true;
    game_.dispt(kNoOneToGiveTo);
    return false;
}

void Gve::Command1_Click() {
    game_.sound().PlaySound("click.wav");
    // The partner is checked before the selection, so the popup appears even when no line is
    // chosen.
    if (!partnerStillThere() || List1.selectedIndex() < 0) return;
    const int item = static_cast<int>(List1.item(List1.selectedIndex()).data);
    const ItemGift gift = TakeItemToGive(game_.character.items, item);
    // A refusal shows a popup; given false with no refusal means nothing happened and nothing is
    // said.
    if (!gift.refusal.empty()) game_.dispt(gift.refusal);
    // The session is present here, because partnerStillThere returns true only when it exists.
    if (gift.given) game_.services.session->send(session_msg::GiveItem{static_cast<Single>(item)});
    // Refilled after every attempt, refused ones included.
    refs();
}

void Gve::Command3_Click() {
    game_.sound().PlaySound("click.wav");
    if (!partnerStillThere()) return;
    const JadeGift gift = TakeJadesToGive(game_.character.items, Text1.text);
    if (!gift.refusal.empty()) game_.dispt(gift.refusal);
    // An empty, zero or malformed amount shows no popup and leaves the text as typed; a refused
    // amount shows its popup and keeps the text too.
    if (gift.amount <= 0) return;
    // The box is cleared only after the jades have left the table.
    Text1.text.clear();
    CoopSession& session = *game_.services.session;
    session.addMessageLine("You gave" + NumberText(static_cast<float>(gift.amount)) + " jades to " +
                           game_.session.partnerName);
    // The giver's level statistics are refreshed before the message to the partner is sent.
    RefreshLevelStatistics(game_, false);
    session.send(session_msg::GiveJades{static_cast<Single>(gift.amount)});
}

void Gve::Command2_Click() {
    game_.sound().PlaySound("click.wav");
    ReturnToLevel(game_, *this);
}

}  // namespace tv
