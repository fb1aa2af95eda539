/*
 * Shows one drop-down list per bindable action, each filled with every key from KeyList and placed
 * at the row given in kListY. onLoad rereads the bindings and selects each action's current key;
 * the OK button writes the selections back into settings, saves them and closes back to the
 * options screen. The lists carry key codes as item data, so selecting and saving go by code, not
 * by position in the list.
 */
#include "persistence/screens/Cntrl.h"

#include <string>

#include "app/Game.h"
#include "engine/SoundService.h"
#include "quest/screens/GameScreenIds.h"
#include "start/ConfigFiles.h"
#include "start/KeyList.h"
#include "start/screens/MenuPictures.h"
#include "ui/Navigator.h"

namespace tv {

namespace {

constexpr std::array<int, Cntrl::LISTS> kListY = {52, 82, 112, 142, 173, 203, 233};
constexpr ui::Colour kRed{255, 0, 0, 255};

// Returns the index of the first entry whose item data equals code, or -1; when two keys share a
// code the earlier entry wins.
int FirstEntryWithCode(const ui::DropDownList& list, Integer code) {
    for (int i = 0; i < list.count(); ++i)
        if (list.itemData(i) == code) return i;
    return -1;
}

}  // namespace

Cntrl::Cntrl(Game& game)
    : ui::Screen(screen_ids::cntrl, {0, 0, 401, 300}),
      Image6(AddMenuButton(*this, game.settings, "Image6", {159, 259, 90, 23}, "ot")),
      game_(game) {
    centred = true;
    shaped = true;  // white is its transparent colour whatever option 8 says
    background = MenuPicture(game.settings, "cntrls.bmp");
    for (int k = 0; k < LISTS; ++k) {
        ui::DropDownList& list = add<ui::DropDownList>("Combo" + std::to_string(k + 1), ui::Rect{183, kListY[k], 121, 21},
                                                       ui::FontSpec{"Verdana", 8.25f, true});
        list.background = ui::colours::black;
        list.colour = kRed;
        for (const KeyName& key : KeyList()) list.addItem(key.name, key.code);
        // Combo[k] keeps a pointer to the list just added to the screen, for onLoad and the click
        // handler.
        Combo[k] = &list;
    }
    Image6.onClick = [this] { Image6_Click(); };
    closeButton = Image6.name();  // OK, the only way out
}

void Cntrl::onLoad() {
    game_.frontEnd.currentForm = name();
    Image6.showReleased();
    // The bindings are reread before the lists are set, so the lists show what RereadKeyBindings
    // returns rather than what was in memory before.
    game_.settings.keys = RereadKeyBindings(game_.settings);
    // A code none of the keys has leaves its list without a selection.
    for (int k = 0; k < LISTS; ++k) Combo[k]->select(FirstEntryWithCode(*Combo[k], game_.settings.keys[LIST_ACTION[k]]));
}

void Cntrl::onGotFocus() { game_.frontEnd.currentForm = name(); }

void Cntrl::Image6_Click() {
    game_.sound().PlaySound("click.wav");
    for (int k = 0; k < LISTS; ++k) {
        const ui::DropDownList& list = *Combo[k];
        // A list without a selection keeps the action's old code.
        if (list.selectedIndex() >= 0)
            game_.settings.keys[LIST_ACTION[k]] = static_cast<Integer>(list.itemData(list.selectedIndex()));
    }
    std::string problem = SaveKeyBindings(game_.settings);
    // The screen closes before a save problem is passed to game_.dispt; the chosen keys stay in
    // settings whether or not SaveKeyBindings succeeded.
    game_.navigator().closeBackTo(*this, screen_ids::opt);
    if (!problem.empty()) game_.dispt(problem);
}

}  // namespace tv
