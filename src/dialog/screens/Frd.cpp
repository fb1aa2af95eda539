/*
 * Builds the dialog screen over the level and wires its labels, button and timer to DialogLogic,
 * which holds the dialog's rules. The screen copies the logic's portrait, text and choices into
 * its controls and turns the logic's exits into navigation. On load it reads the dialog file; if
 * that fails, it closes itself, re-enables the level and reports the error. A choice or OK that
 * yields an exit closes the screen before LeaveDialog runs.
 */
#include "dialog/screens/Frd.h"

#include "app/Game.h"
#include "common/DataError.h"
#include "quest/screens/GameLevelScreen.h"
#include "quest/screens/GameScreenIds.h"
#include "start/screens/MenuPictures.h"
#include "ui/ErrorReport.h"
#include "ui/Navigator.h"

namespace tv {

namespace {

ui::Label& AddDialogLabel(ui::Screen& s, const char* name, ui::Rect r, ui::Colour colour) {
    auto& l = s.add<ui::Label>(name, r, ui::FontSpec{"Verdana", 9, true});
    l.colour = colour;
    return l;
}

constexpr ui::Colour CHOICE_RED{255, 0, 0, 255};

// The engine of the level under the dialog, when one is loaded.
Engine3D* LevelEngine(Game& game) {
    auto* level = dynamic_cast<GameLevelScreen*>(game.navigator().find(screen_ids::Form3));
    // Null when the level screen is absent or no level is loaded, so the logic then gets no
    // engine.
    return level && game.quest.levelLoaded ? &level->engine() : nullptr;
}

}  // namespace

Frd::Frd(Game& game, DialogState& state, NodeFile dialog)
    : ui::Screen(screen_ids::frd, {0, 0, 539, 436}),
      Image1(add<ui::PictureBox>("Image1", ui::Rect{24, 36, 120, 120})),
      Label1(AddDialogLabel(*this, "Label1", {153, 14, 361, 169}, ui::colours::white)),
      Label2(AddDialogLabel(*this, "Label2", {32, 184, 481, 49}, CHOICE_RED)),
      Label3(AddDialogLabel(*this, "Label3", {32, 240, 481, 49}, CHOICE_RED)),
      Label4(AddDialogLabel(*this, "Label4", {32, 296, 481, 49}, CHOICE_RED)),
      Command1(AddMenuButton(*this, game.settings, "Command1", {202, 203, 150, 60}, "ok")),
      Timer1(addTimer("Timer1", 1, false)),
      game_(game),
      dialog_(std::move(dialog)),
      nodes_(game),
      logic_(DialogContext{state, game.quest, game.character, game.settings, LevelEngine(game), game.sound(),
                           game.clock(), nodes_}) {
    centred = true;
    backColour = ui::colours::black;
    background = MenuPicture(game.settings, "bg_frd.bmp");
    // Stays hidden until ldlg asks the logic whether OK shows.
    Command1.visible = false;
    Label2.onClick = [this] { choiceClicked(1); };
    Label3.onClick = [this] { choiceClicked(2); };
    Label4.onClick = [this] { choiceClicked(3); };
    Command1.onClick = [this] { Command1_Click(); };
    Timer1.onTimer = [this] {
        // Disabled first, so each enabling applies the enemy changes once; ldlg enables the timer
        // only after a successful load.
        Timer1.setEnabled(false);
        logic_.applyEnemyChanges();
    };
}

void Frd::onLoad() {
    shaped = ShapedMenus(game_.settings);
    Command1.showReleased();
    ldlg();
}

void Frd::onGotFocus() { game_.frontEnd.currentForm = name(); }

void Frd::ldlg() {
    try {
        logic_.ldlg(dialog_.path);
    } catch (const DataError& e) {
        // Nothing of a broken dialog shows: the player is back in the level and told why.
        game_.navigator().close(*this);
        game_.navigator().enable(screen_ids::Form3);
        DialogContext ctx{logic_.context()};
        ReturnToLevel(ctx);
        game_.dispt(ui::DescribeError(e));
        return;
    }
    Image1.picture = logic_.portraitPath();
    Label1.text = logic_.text();
    Label2.text = logic_.choiceText(1);
    Label3.text = logic_.choiceText(2);
    Label4.text = logic_.choiceText(3);
    Command1.visible = logic_.showsOk();
    Timer1.setEnabled(true);
}

void Frd::choiceClicked(int k) {
    // A choice for which the logic returns no exit leaves the screen open.
    if (auto exit = logic_.choose(k)) leave(*exit);
}

void Frd::Command1_Click() {
    if (auto exit = logic_.ok()) leave(*exit);
}

void Frd::leave(const DialogExit& exit) {
    ui::Navigator& nav = game_.navigator();
    // The context is copied out before close, so LeaveDialog does not depend on this screen
    // afterwards.
    DialogContext ctx{logic_.context()};
    nav.close(*this);
    // The level is re-enabled only when the exit leads back to it.
    if (exit.toLevel()) nav.enable(screen_ids::Form3);
    LeaveDialog(ctx, exit);
}

}  // namespace tv
