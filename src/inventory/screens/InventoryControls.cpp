/*
 * Builds the controls the inventory screens have in common and links those screens back to the
 * level screen. The item lists hold item indices as line data, so LineOfItem and ShowItemIn work
 * from those indices. ReturnToLevel and RefreshLevelStatistics find the level screen by its id,
 * and they do nothing when that screen is absent or of another type.
 */
#include "inventory/screens/InventoryControls.h"

#include "app/Game.h"
#include "inventory/ItemShowing.h"
#include "level/HudText.h"
#include "level/LevelContext.h"
#include "level/SpellList.h"
#include "quest/screens/GameLevelScreen.h"
#include "quest/screens/GameScreenIds.h"
#include "ui/ErrorReport.h"
#include "ui/Navigator.h"

namespace tv::inventory_ui {

namespace {

// Returns the screen registered as Form3, or null when the navigator has none.
ui::Screen* LevelScreenOf(const Game& game) { return game.navigator().find(screen_ids::Form3); }

}  // namespace

ui::Label& AddCaption(ui::Screen& screen, const std::string& name, ui::Rect rect, float points, ui::Colour colour) {
    auto& label = screen.add<ui::Label>(name, rect, ui::FontSpec{"Verdana", points, true});
    label.colour = colour;
    label.transparent = true;
    return label;
}

ui::ListBox& AddItemList(ui::Screen& screen, const std::string& name, ui::Rect rect, float points,
                         ui::Colour background) {
    auto& list = screen.add<ui::ListBox>(name, rect, ui::FontSpec{"Verdana", points, true});
    list.colour = ui::colours::white;
    list.background = background;
    return list;
}

// Clearing first means a shorter entry list leaves no stale lines behind. Each line keeps its item
// index as data, which LineOfItem and the click handlers read.
void FillList(ui::ListBox& list, const std::vector<ItemListEntry>& entries) {
    list.clear();
    for (const ItemListEntry& e : entries) list.addItem(e.text, e.item);
}

// This is a linear search, so the first line holding `item` wins.
int LineOfItem(const ui::ListBox& list, int item) {
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i).data == item) return i;
    return -1;
}

void ShowItemIn(const Game& game, int index, ui::PictureBox& picture, ui::Label& caption, ui::Label* shadow) {
    ItemShowing shown = tv::ShowItem(game.settings.folders, index);
    picture.picture = shown.picture;
    caption.text = shown.caption;
    // The newline is added only when there is already a caption. A problem on an item without a
    // caption therefore shows just the error text.
    if (shown.problem) caption.text += (caption.text.empty() ? "" : "\n") + ui::DescribeError(*shown.problem);
    // The shadow copies the final text, error included, so both labels always match.
    if (shadow) shadow->text = caption.text;
}

// The screen is closed before the level resumes. A null or non-GameLevelScreen result from the
// cast skips the resume.
void ReturnToLevel(Game& game, ui::Screen& screen) {
    game.navigator().close(screen);
    if (auto* level = dynamic_cast<GameLevelScreen*>(LevelScreenOf(game))) level->resumeFromScreen();
}

void RefreshLevelStatistics(Game& game, bool spellsChanged) {
    // The cast here is to LevelScreen, which is broader than the GameLevelScreen needed for
    // resuming.
    auto* level = dynamic_cast<LevelScreen*>(LevelScreenOf(game));
    if (!level) return;
    level->labelsChanged(MakeStatisticsLabels(game.character));
    // The spell list is rebuilt only when asked for; the statistics captions are rebuilt on every
    // call.
    if (spellsChanged) level->spellsChanged();
}

}  // namespace tv::inventory_ui
