#pragma once
#include <string>
#include <vector>

#include "inventory/ItemList.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/PictureButton.h"
#include "ui/Screen.h"

namespace tv {

struct Game;

// What the inventory screens share: their captions, lists and item pictures, and the
// way back to the paused level.
namespace inventory_ui {

inline constexpr ui::Colour RED{255, 0, 0, 255};

// A transparent caption in white (or `colour`), Verdana bold of `points`.
ui::Label& AddCaption(ui::Screen& screen, const std::string& name, ui::Rect rect, float points,
                      ui::Colour colour = ui::colours::white);
// A list box with white bold Verdana on `background`.
ui::ListBox& AddItemList(ui::Screen& screen, const std::string& name, ui::Rect rect, float points,
                         ui::Colour background = ui::colours::grey);
// Replaces the list's lines; nothing is selected afterwards.
void FillList(ui::ListBox& list, const std::vector<ItemListEntry>& entries);
// The line whose item is `item`, -1 when none.
int LineOfItem(const ui::ListBox& list, int item);

// Shows item `index`'s picture and caption (and the caption's shadow). A template or
// picture that cannot be used leaves a placeholder naming the file, and the caption says
// what is wrong with it.
void ShowItemIn(const Game& game, int index, ui::PictureBox& picture, ui::Label& caption, ui::Label* shadow = nullptr);

// The screen over the level closes; the game screen gets its focus back and play resumes.
void ReturnToLevel(Game& game, ui::Screen& screen);
// The game screen's statistics captions and spell list follow a change of the table.
void RefreshLevelStatistics(Game& game, bool spellsChanged);

}  // namespace inventory_ui
}  // namespace tv
