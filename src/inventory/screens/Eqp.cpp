/*
 * Drives the equipment screen: a weapon picture and list and four armour pictures and lists, each
 * list tied by its position 0 to 4 to one EQUIPMENT_LISTS entry. onLoad runs OpenEquipment, shows
 * each slot, then fills the lists. A selection goes through listClicked to ChangeSlot, then
 * updates the picture, the defence label and the level statistics. refreshing_ marks selections
 * made by code so that filling or restoring a list never counts as the player's choice, and
 * remembered_ holds each list's last accepted line so a refused item can be undone.
 */
#include "inventory/screens/Eqp.h"

#include <utility>

#include "app/Game.h"
#include "common/NumberFormat.h"
#include "engine/SoundService.h"
#include "inventory/EquipmentChanges.h"
#include "inventory/screens/InventoryControls.h"
#include "inventory/screens/Itv.h"
#include "quest/screens/GameScreenIds.h"
#include "start/screens/MenuPictures.h"
#include "ui/Navigator.h"

namespace tv {

using namespace inventory_ui;

namespace {

constexpr float CAPTION_POINTS = 6.75f;
constexpr float LIST_POINTS = 8.25f;

// Armour slots 1 to 4: picture and caption places.
constexpr std::array<ui::Rect, 4> ARMOUR_PICTURES{{{256, 124, 145, 129}, {416, 139, 145, 129}, {259, 7, 145, 129},
                                                   {416, 349, 145, 129}}};
constexpr std::array<ui::Rect, 4> ARMOUR_CAPTIONS{{{256, 138, 145, 134}, {432, 144, 145, 129}, {193, 14, 225, 89},
                                                   {417, 349, 149, 124}}};
constexpr std::array<ui::Rect, 4> ARMOUR_LISTS{{{240, 264, 169, 80}, {432, 264, 169, 80}, {432, 24, 169, 80},
                                                {240, 376, 169, 80}}};

// A shadow caption sits one pixel right of and below its caption and is added before it.
ui::Rect ShadowOf(ui::Rect r) { return {r.x + 1, r.y + 1, r.w, r.h}; }

std::string Indexed(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

}  // namespace

Eqp::Eqp(Game& game)
    : ui::Screen(screen_ids::eqp, {0, 0, 641, 480}),
      Label2(AddCaption(*this, "Label2", {16, 16, 178, 17}, 9.75f, ui::colours::lightGrey)),
      Image1(add<ui::PictureBox>("Image1", ui::Rect{113, 102, 145, 129})),
      Label4(AddCaption(*this, "Label4", ShadowOf({48, 132, 145, 129}), CAPTION_POINTS, ui::colours::black)),
      Label1(AddCaption(*this, "Label1", {48, 132, 145, 129}, CAPTION_POINTS)),
      Image2{},
      Label3{},
      List1(AddItemList(*this, "List1", {48, 264, 169, 80}, LIST_POINTS)),
      List2{},
      Command1(AddMenuButton(*this, game.settings, "Command1", {50, 386, 150, 60}, "cs")),
      Timer1(addTimer("Timer1", 2000, false)),
      game_(game) {
    backColour = ui::colours::black;
    background = MenuPicture(game.settings, "bg_eqp.bmp");
    for (int k = 0; k < 4; ++k) {
        const auto i = static_cast<std::size_t>(k);
        Image2[i] = &add<ui::PictureBox>(Indexed("Image2", k), ARMOUR_PICTURES[i]);
        // Shadows take Label3 4 to 7 and captions 0 to 3, so slot k's shadow is Label3[k + 4], the
        // pairing showSlot relies on.
        Label3[i + 4] = &AddCaption(*this, Indexed("Label3", k + 4), ShadowOf(ARMOUR_CAPTIONS[i]), CAPTION_POINTS,
                                    ui::colours::black);
        Label3[i] = &AddCaption(*this, Indexed("Label3", k), ARMOUR_CAPTIONS[i], CAPTION_POINTS);
        List2[i] = &AddItemList(*this, Indexed("List2", k), ARMOUR_LISTS[i], LIST_POINTS);
    }
    // Each handler captures its list number, which listClicked uses to pick the EQUIPMENT_LISTS
    // entry.
    for (int list = 0; list < 5; ++list) listBox(list).onSelect = [this, list] { listClicked(list); };
    Command1.onClick = [this] { Command1_Click(); };
    closeButton = Command1.name();
    // The timer refills every list with refreshing_ set, so the selections made by the refill do
    // not change slots; onLoad enables it only when a multiplayer session is active.
    Timer1.onTimer = [this] {
        refreshing_ = true;
        refitem();
        refreshing_ = false;
    };
}

void Eqp::onLoad() {
    // listClicked plays no item sound until onLoad finishes.
    soundsEnabled_ = false;
    game_.frontEnd.currentForm = name();
    // Must run before the label colour below is read, because it resets and recounts
    // enhancedArmourCount.
    const std::array<bool, 5> red = OpenEquipment(game_.character);
    for (int list = 0; list < 5; ++list)
        showSlot(list, EquippedItem(game_.character, EQUIPMENT_LISTS[static_cast<std::size_t>(list)]),
                 red[static_cast<std::size_t>(list)]);
    // Recording the shown rating lets refdef skip the label until the rating differs.
    shownDefence_ = game_.character.defenceRating;
    Label2.text = "Defense Rating:" + NumberText(static_cast<float>(shownDefence_));
    Label2.colour = game_.character.enhancedArmourCount > 0 ? RED : ui::colours::lightGrey;
    refitem();
    Timer1.setEnabled(game_.session.multiplayerActive);
    soundsEnabled_ = true;
    Command1.showReleased();
}

void Eqp::onGotFocus() { game_.frontEnd.currentForm = name(); }

void Eqp::showSlot(int list, int item, bool red) {
    if (list == 0) {
        ShowItemIn(game_, item, Image1, Label1, &Label4);
        Label1.colour = red ? RED : ui::colours::white;
        return;
    }
    // Lists 1 to 4 map to armour index 0 to 3.
    const auto k = static_cast<std::size_t>(list - 1);
    ShowItemIn(game_, item, *Image2[k], *Label3[k], Label3[k + 4]);
    Label3[k]->colour = red ? RED : ui::colours::white;
}

void Eqp::selectQuietly(int list, int line) {
    // std::exchange keeps the earlier flag, so a call made while refitem or the timer has
    // refreshing_ set leaves it set on return.
    const bool was = std::exchange(refreshing_, true);
    listBox(list).select(line);
    refreshing_ = was;
}

void Eqp::refitem() {
    const bool was = std::exchange(refreshing_, true);
    for (int list = 0; list < 5; ++list) {
        const EquipmentList& slot = EQUIPMENT_LISTS[static_cast<std::size_t>(list)];
        std::vector<ItemListEntry> entries = SlotEntries(game_.character, slot);
        FillList(listBox(list), entries);
        // When EquippedEntry gives -1, remembered_ takes whatever index the box then reports
        // rather than -1 directly.
        listBox(list).select(EquippedEntry(entries, game_.character, slot));
        remembered_[static_cast<std::size_t>(list)] = listBox(list).selectedIndex();
    }
    refreshing_ = was;
}

void Eqp::refdef() {
    const CharacterState& c = game_.character;
    // The text and colour are updated only together with a changed rating.
    if (c.defenceRating == shownDefence_) return;
    Label2.text = "Defense Rating:" + NumberText(static_cast<float>(c.defenceRating));
    Label2.colour = c.enhancedArmourCount > 0 ? RED : ui::colours::lightGrey;
    shownDefence_ = c.defenceRating;
}

void Eqp::listClicked(int list) {
    ui::ListBox& box = listBox(list);
    // Skips selections made during a refresh or a restore, and a box with nothing selected.
    if (refreshing_ || box.selectedIndex() < 0) return;
    // The line's data is read back as the item record index.
    const int item = static_cast<int>(box.item(box.selectedIndex()).data);
    const EquipmentList& slot = EQUIPMENT_LISTS[static_cast<std::size_t>(list)];
    SlotChange change = ChangeSlot(game_.character, slot, item);
    // A refused item opens the itv screen with the message and puts the selection back on the last
    // accepted line without triggering another change.
    if (!change.refusal.empty()) {
        game_.navigator().open(screen_ids::itv, RefusedItem{change.refusal, item});
        selectQuietly(list, remembered_[static_cast<std::size_t>(list)]);
        return;
    }
    // Neither changed nor refused means the item was already worn, so nothing is shown or played.
    if (!change.changed) return;
    const std::string& sound = game_.character.items[static_cast<std::size_t>(item)].sound;
    if (soundsEnabled_ && !sound.empty()) game_.sound().PlaySound(sound);
    showSlot(list, item, change.redCaption);
    refdef();
    // The accepted line moves only after a successful change.
    remembered_[static_cast<std::size_t>(list)] = box.selectedIndex();
    RefreshLevelStatistics(game_, false);
}

void Eqp::Command1_Click() {
    game_.sound().PlaySound("click.wav");
    ReturnToLevel(game_, *this);
}

}  // namespace tv
