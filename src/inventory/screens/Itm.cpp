/*
 * Shows the usable items and uses the selected one. Selecting a line shows its picture and
 * caption. Using an item plays its sound, applies it, shows its message, refills the list and
 * refreshes the level's statistics. In a multiplayer session a timer refills the list periodically
 * without losing the current selection or what is shown.
 */
#include "inventory/screens/Itm.h"

#include "app/Game.h"
#include "engine/SoundService.h"
#include "inventory/ItemUse.h"
#include "inventory/screens/InventoryControls.h"
#include "quest/screens/GameScreenIds.h"
#include "start/screens/MenuPictures.h"

namespace tv {

using namespace inventory_ui;

namespace {
constexpr ui::Colour MESSAGE_GREY{224, 224, 224, 255};
}

// The member initialisers follow the declaration order in the header, so each reference binds to a
// control created in this order.
Itm::Itm(Game& game)
    : ui::Screen(screen_ids::itm, {0, 0, 399, 430}),
      List1(AddItemList(*this, "List1", {19, 43, 209, 314}, 8.25f)),
      Image1(add<ui::PictureBox>("Image1", ui::Rect{233, 143, 145, 129})),
      Label1(AddCaption(*this, "Label1", {233, 143, 145, 129}, 6.75f)),
      Label2(AddCaption(*this, "Label2", {28, 13, 339, 29}, 6.75f, MESSAGE_GREY)),
      Command2(AddMenuButton(*this, game.settings, "Command2", {50, 360, 150, 60}, "us")),
      Command1(AddMenuButton(*this, game.settings, "Command1", {210, 360, 150, 60}, "cs")),
      Timer1(addTimer("Timer1", 2000, false)),
      game_(game) {
    centred = true;
    background = MenuPicture(game.settings, "bg_itm.bmp");
    Label2.align = ui::Align::Centre;
    List1.onSelect = [this] { List1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Command1.onClick = [this] { Command1_Click(); };
    // Assigning Command1's name to closeButton marks it as this screen's close button.
    closeButton = Command1.name();
    Timer1.onTimer = [this] { mpit(); };
}

void Itm::onLoad() {
    shaped = ShapedMenus(game_.settings);
    // Enabled only during a multiplayer session; otherwise mpit never runs.
    Timer1.setEnabled(game_.session.multiplayerActive);
    FillUsableList();
    for (ui::PictureButton* b : {&Command1, &Command2}) b->showReleased();
}

void Itm::onGotFocus() { game_.frontEnd.currentForm = name(); }

void Itm::FillUsableList() {
    Label1.text.clear();
    Image1.picture.clear();
    FillList(List1, UsableItemEntries(game_.character.items));
}

void Itm::mpit() {
    // Gifts arrive at any time: the list follows and keeps the item that was selected.
    const int selected = List1.selectedIndex() < 0 ? 0 : static_cast<int>(List1.item(List1.selectedIndex()).data);
    // The caption and picture are saved here and put back after the refill and reselect, so the
    // shown item stays exactly as it was.
    const std::string caption = Label1.text;
    const std::string picture = Image1.picture;
    FillList(List1, UsableItemEntries(game_.character.items));
    List1.select(LineOfItem(List1, selected));
    Label1.text = caption;
    Image1.picture = picture;
}

void Itm::List1_Click() {
    if (List1.selectedIndex() < 0) return;
    ShowItemIn(game_, static_cast<int>(List1.item(List1.selectedIndex()).data), Image1, Label1);
}

void Itm::Command2_Click() {
    game_.sound().PlaySound("click.wav");
    if (List1.selectedIndex() < 0) return;
    const int item = static_cast<int>(List1.item(List1.selectedIndex()).data);
    // The item's sound is read and played before UseItem runs, and only when the item names one.
    const std::string& sound = game_.character.items[static_cast<std::size_t>(item)].sound;
    if (!sound.empty()) game_.sound().PlaySound(sound);
    ItemUseOutcome outcome = UseItem(game_.character.items, item);
    // An empty message keeps the previous result on screen.
    if (!outcome.message.empty()) Label2.text = outcome.message;
    FillUsableList();
    // Passing spellLearned makes the level's spell list rebuild only when the item taught a spell.
    RefreshLevelStatistics(game_, outcome.spellLearned);
}

void Itm::Command1_Click() {
    game_.sound().PlaySound("click.wav");
    ReturnToLevel(game_, *this);
}

}  // namespace tv
