/*
 * Shows a popup for an item that cannot be worn. The refusal message and the item's caption are
 * each drawn twice, once in black one pixel lower and to the right, as a shadow. The screen that
 * was current at construction is disabled while the popup is open and re-enabled when it closes.
 */
#include "inventory/screens/Itv.h"

#include "app/Game.h"
#include "engine/SoundService.h"
#include "inventory/screens/InventoryControls.h"
#include "quest/screens/GameScreenIds.h"
#include "start/screens/MenuPictures.h"
#include "ui/Navigator.h"

namespace tv {

using namespace inventory_ui;

// parent_ takes currentForm at construction, so it names the screen that opened the popup.
Itv::Itv(Game& game, const RefusedItem& refused)
    : ui::Screen(screen_ids::itv, {0, 0, 299, 258}),
      img1(add<ui::PictureBox>("img1", ui::Rect{80, 22, 145, 129})),
      Label4(AddCaption(*this, "Label4", {81, 23, 145, 129}, 6.75f, ui::colours::black)),
      Label2(AddCaption(*this, "Label2", {80, 22, 145, 129}, 6.75f)),
      Label3(AddCaption(*this, "Label3", {29, 163, 246, 48}, 11.25f, ui::colours::black)),
      Label1(AddCaption(*this, "Label1", {28, 162, 246, 48}, 11.25f, ui::colours::grey)),
      Command1(AddMenuButton(*this, game.settings, "Command1", {90, 216, 120, 30}, "os")),
      game_(game),
      parent_(game.frontEnd.currentForm) {
    centred = true;
    background = MenuPicture(game.settings, "bg_itv.bmp");
    // Label1 at (28,162) sits over its black shadow Label3 at (29,163); Label2 and Label4 are
    // offset the same way.
    Label1.align = Label3.align = ui::Align::Centre;
    Label1.text = Label3.text = refused.message;
    ShowItemIn(game, refused.item, img1, Label2, &Label4);
    Command1.onClick = [this] { Command1_Click(); };
    closeButton = Command1.name();
}

void Itv::onLoad() {
    shaped = ShapedMenus(game_.settings);
    // When no screen with that name is found, nothing is disabled.
    if (ui::Screen* parent = game_.navigator().find(parent_)) parent->enabled = false;
    Command1.showReleased();
}

void Itv::Command1_Click() {
    game_.sound().PlaySound("click.wav");
    game_.navigator().close(*this);
    // The popup is closed first, then its opener is enabled again.
    game_.navigator().enable(parent_);
}

}  // namespace tv
