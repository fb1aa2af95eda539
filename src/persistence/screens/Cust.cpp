/*
 * The custom quest screen reads the quest file at its path each time it loads and shows the
 * quest's title and description. From there it starts a new game, loads a save, or closes. ld sets
 * questRead_, and both new game and load return at once while it is false, so only a quest that
 * was read can be played. The two ways into the game call useQuestSounds before handing over.
 * Close and the co-op cases go through the shared steps of QuestMenuSteps.
 */
#include "persistence/screens/Cust.h"

#include "app/Game.h"
#include "common/DataError.h"
#include "engine/SoundService.h"
#include "persistence/GameSaving.h"
#include "persistence/screens/GameStateReset.h"
#include "persistence/screens/QuestMenuSteps.h"
#include "quest/screens/GameScreenIds.h"
#include "start/screens/MenuPictures.h"
#include "ui/Navigator.h"

namespace tv {

namespace {

// Adds a bold Verdana label, centred in its rectangle and coloured from a Windows colour value,
// then returns the screen's own label so the constructor can bind a reference member to it.
ui::Label& AddCaption(ui::Screen& screen, const std::string& name, ui::Rect rect, float points, long windowsColour) {
    ui::Label& label = screen.add<ui::Label>(name, rect, ui::FontSpec{"Verdana", points, true});
    label.colour = ui::Colour::fromWindows(windowsColour);
    label.align = ui::Align::Centre;
    return label;
}

}  // namespace

// Each shadow label sits one pixel right and down of the label it backs: Label3 at 24,3 and Label1
// at 23,2.
Cust::Cust(Game& game, std::string questPath)
    : ui::Screen(screen_ids::cust, {0, 0, 238, 282}),
      Label3(AddCaption(*this, "Label3", {24, 3, 193, 25}, 12.75f, 0x000080)),
      Label1(AddCaption(*this, "Label1", {23, 2, 193, 25}, 12.75f, 0xE0E0E0)),
      Label4(AddCaption(*this, "Label4", {9, 24, 217, 57}, 9.0f, 0x404000)),
      Label2(AddCaption(*this, "Label2", {8, 23, 217, 57}, 9.0f, 0xC0C0C0)),
      Command1(AddMenuButton(*this, game.settings, "Command1", {48, 85, 150, 60}, "nw")),
      Command2(AddMenuButton(*this, game.settings, "Command2", {48, 149, 150, 60}, "ld")),
      Command3(AddMenuButton(*this, game.settings, "Command3", {48, 213, 150, 60}, "cl")),
      game_(game),
      questPath_(std::move(questPath)) {
    centred = true;
    background = MenuPicture(game.settings, "bg_cust.bmp");
    Label1.text = Label3.text = "Custom Quest";
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Command3.onClick = [this] { Command3_Click(); };
    closeButton = Command3.name();
}

// The quest is read again on every load, not only when the screen is built.
void Cust::onLoad() {
    shaped = ShapedMenus(game_.settings);
    game_.frontEnd.currentForm = name();
    for (ui::PictureButton* b : {&Command1, &Command2, &Command3}) b->showReleased();
    ld();
}

void Cust::onGotFocus() { game_.frontEnd.currentForm = name(); }

// Reads the quest's header into the labels. A header that cannot be read is named in the
// popup, and only Close is left; in a co-op set-up the lobby says the quest failed.
void Cust::ld() {
    try {
        // OpenCustomQuest is handed ResetGame as a callback, so any reset it asks for runs on the
        // whole game state and shows what could not be read in the popup.
        quest_ = OpenCustomQuest(questPath_, game_.settings, game_.character, [this] { ResetGame(game_); });
        questRead_ = true;
    } catch (const DataError& e) {
        // This stays false after a failed read, so new game and load do nothing even if their
        // buttons could still be clicked.
        questRead_ = false;
        // In a co-op set-up there is no popup. AbandonCoopQuestSetUp closes this screen and leaves
        // a notice for the lobby, so nothing more is done here.
        if (game_.session.multiplayerActive) {
            AbandonCoopQuestSetUp(game_, *this);
            return;
        }
        // Only Close is left usable. The error text goes to the message popup.
        Command1.enabled = Command2.enabled = false;
        game_.dispt(e.what());
        return;
    }
    // Each shadow label gets the same text as its label, so the pair reads as one caption.
    Label1.text = Label3.text = quest_.header.title;
    Label2.text = Label4.text = quest_.header.description;
}

// Sounds follow the quest's folders (its cut scripts and levels name its own effects).
void Cust::useQuestSounds() { game_.sound().SetSoundFolder(game_.settings.folders.soundFolder); }

// The click sounds even when the quest was not read.
void Cust::Command1_Click() {
    game_.sound().PlaySound("click.wav");
    if (!questRead_) return;
    NodeStart start;
    try {
        // If StartCustomGame throws, the popup shows the error and the screen stays as it was.
        start = StartCustomGame(quest_, game_.settings, game_.character, game_.quest);
    } catch (const DataError& e) {
        game_.dispt(e.what());  // the quest's own items.dat: nothing has changed
        return;
    }
    // The order matters: sounds are switched, the title hides and this screen closes, and then
    // character creation opens with the start node.
    useQuestSounds();
    LeaveTitle(game_, *this);
    game_.navigator().open(screen_ids::cc, start);
}

void Cust::Command2_Click() {
    game_.sound().PlaySound("click.wav");
    if (!questRead_) return;
    // The answer arrives later at saveChosen. A cancelled dialog never reaches it.
    ChooseSave(game_, [this](const ui::FileChoice& choice) { saveChosen(choice); });
}

void Cust::saveChosen(const ui::FileChoice& choice) {
    LoadOutcome loaded = LoadCustomGame(choice.path, quest_, game_.settings, game_.character, game_.quest);
    // Any status other than Loaded shows its message and leaves this screen open.
    if (loaded.status != LoadOutcome::Status::Loaded) {
        game_.dispt(loaded.message);
        return;
    }
    useQuestSounds();
    ResumeSavedGame(game_, *this, loaded.resume);
}

// Close also plays the click, then hands over to the shared close step.
void Cust::Command3_Click() {
    game_.sound().PlaySound("click.wav");
    CloseQuestMenu(game_, *this);
}

}  // namespace tv
