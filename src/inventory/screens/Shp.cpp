/*
 * Shows a shop named by its quest node. On load it reads the shop file from the shop folder, lists
 * the goods the character can buy, and shows the shopkeeper's text and portrait. Selecting a line
 * shows the item. Buying one passes the result message to the game and refreshes the money line,
 * which a repeating timer also keeps current.
 */
#include "inventory/screens/Shp.h"

#include "app/Game.h"
#include "common/Paths.h"
#include "engine/SoundService.h"
#include "inventory/ItemShowing.h"
#include "inventory/screens/InventoryControls.h"
#include "quest/QuestNames.h"
#include "quest/screens/GameScreenIds.h"
#include "start/screens/MenuPictures.h"
#include "ui/ErrorReport.h"

namespace tv {

using namespace inventory_ui;

namespace {
constexpr ui::Colour PANEL{64, 64, 64, 255};
constexpr float POINTS = 9.75f;
}  // namespace

// The node name is moved in and used on every load of the shop file.
Shp::Shp(Game& game, std::string node)
    : ui::Screen(screen_ids::shp, {0, 0, 575, 429}),
      Image1(add<ui::PictureBox>("Image1", ui::Rect{75, 26, 120, 120})),
      Label1(AddCaption(*this, "Label1", {239, 26, 267, 128}, POINTS)),
      List1(AddItemList(*this, "List1", {46, 155, 257, 162}, POINTS, ui::colours::black)),
      Label2(AddCaption(*this, "Label2", {328, 157, 166, 34}, POINTS, ui::colours::lightGrey)),
      Image2(add<ui::PictureBox>("Image2", ui::Rect{332, 182, 120, 120})),
      Label3(AddCaption(*this, "Label3", {331, 182, 168, 153}, 8.25f)),
      Command2(AddMenuButton(*this, game.settings, "Command2", {154, 349, 150, 60}, "bu")),
      Command1(AddMenuButton(*this, game.settings, "Command1", {314, 349, 150, 60}, "ex")),
      Timer1(addTimer("Timer1", 100, true)),
      game_(game),
      node_(std::move(node)) {
    centred = true;
    backColour = PANEL;
    background = MenuPicture(game.settings, "bg_shp.bmp");
    List1.onSelect = [this] { List1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Command1.onClick = [this] { Command1_Click(); };
    closeButton = Command1.name();  // back to the level
    // Refreshes the money every 100 ms, so changes made outside this screen also show.
    Timer1.onTimer = [this] { Label2.text = MoneyLine(game_.character.items); };
}

void Shp::onLoad() {
    shaped = ShapedMenus(game_.settings);
    // currentForm is set here as well as on focus, so it names the shop from the moment it loads.
    game_.frontEnd.currentForm = name();
    for (ui::PictureButton* b : {&Command1, &Command2}) b->showReleased();
    // This joined path is only displayed, as the picture, when loading fails; the file itself is
    // read through FileInFolder below.
    ldshp(JoinPath(game_.settings.folders.shopFolder, node_));
}

void Shp::onGotFocus() { game_.frontEnd.currentForm = name(); }

void Shp::ldshp(const std::string& path) {
    // The money line and the cleared list are set before the read, so a failed load still shows
    // money and an empty list.
    Label2.text = MoneyLine(game_.character.items);
    List1.clear();
    ShopFile shop;
    try {
        // A name that would leave the shop folder is rejected through the same DataError path as a
        // bad file.
        if (!StaysInFolder(node_)) throw DataError(node_, 0, 0, "a shop must be a file inside the shop folder");
        shop = ReadShopFile(ResolvePath(FileInFolder(game_.settings.folders.shopFolder, node_)));
    } catch (const DataError& e) {
        // The shop still opens, empty, and says which file is at fault.
        Image1.picture = path;
        Label1.text = ui::DescribeError(e);
        return;
    }
    FillList(List1, ShopEntries(game_.character.items, shop));
    Label1.text = shop.text;
    // Without a portrait, Image1 stays as it was and only the shop text shows.
    if (shop.portrait.empty()) return;
    Image1.picture = ResolvePath(JoinPath(game_.settings.folders.portraitFolder, shop.portrait));
    // The picture is checked after assignment, and any error is appended under the shopkeeper's
    // words.
    if (std::optional<DataError> problem = PictureFileError(Image1.picture))
        Label1.text += "\n" + ui::DescribeError(*problem);
}

void Shp::List1_Click() {
    if (List1.selectedIndex() < 0) return;
    ShowItemIn(game_, static_cast<int>(List1.item(List1.selectedIndex()).data), Image2, Label3);
}

void Shp::Command2_Click() {
    game_.sound().PlaySound("click.wav");
    if (List1.selectedIndex() < 0) return;
    Purchase purchase = Buy(game_.character.items, static_cast<int>(List1.item(List1.selectedIndex()).data));
    if (purchase.bought) game_.sound().PlaySound("money.wav");
    Label2.text = MoneyLine(game_.character.items);
    // The message is passed on whether or not the purchase went through.
    game_.dispt(purchase.message);
}

void Shp::Command1_Click() {
    game_.sound().PlaySound("click.wav");
    ReturnToLevel(game_, *this);
}

}  // namespace tv
