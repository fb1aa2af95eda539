/*
 * Builds the title screen's six menu buttons and version label, and wires each button's click to a
 * handler. onLoad starts the title music. onGotFocus records this screen as the current form, and
 * onTick checks that before it joins queued start-up notices into one popup. The quest, video and
 * options buttons disable the title before opening their child screen, and the lobby button opens
 * without disabling it. The custom-quest button goes through the file dialog's callback
 * customQuestChosen, and the exit button restores the desktop display size and asks the system to
 * end the program.
 */
#include "start/screens/Strt.h"

#include "app/Game.h"
#include "common/Paths.h"
#include "engine/MusicPlayers.h"
#include "engine/SoundService.h"
#include "start/DataFolders.h"
#include "start/screens/MenuPictures.h"
#include "start/screens/StartScreens.h"
#include "start/screens/SystemServices.h"
#include "ui/Navigator.h"
#include "ui/ScreenStack.h"

namespace tv {

Strt::Strt(Game& game)
    : ui::Screen(screen_ids::strt, {0, 0, 644, 480}),
      Command2(AddMenuButton(*this, game.settings, "Command2", {84, 386, 150, 60}, "cq")),
      Command3(AddMenuButton(*this, game.settings, "Command3", {238, 386, 150, 60}, "mq")),
      Command1(AddMenuButton(*this, game.settings, "Command1", {391, 386, 150, 60}, "ex")),
      crb(AddMenuButton(*this, game.settings, "crb", {156, 449, 102, 26}, "cr")),
      mpb(AddMenuButton(*this, game.settings, "mpb", {264, 449, 102, 26}, "mp")),
      opb(AddMenuButton(*this, game.settings, "opb", {372, 449, 102, 26}, "op")),
      l1(add<ui::Label>("l1", ui::Rect{56, 463, 32, 12}, ui::FontSpec{"Verdana", 6.75f, true})),
      game_(game) {
    backColour = ui::colours::black;
    background = MenuPicture(game.settings, "bg_strt.bmp");
    resident = true;
    l1.text = "V 1.34";
    l1.colour = ui::colours::grey;
    l1.wordWrap = false;
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Command3.onClick = [this] { Command3_Click(); };
    crb.onClick = [this] { crb_Click(); };
    mpb.onClick = [this] { mpb_Click(); };
    opb.onClick = [this] { opb_Click(); };
}

void Strt::onLoad() {
    MediaPlayer& mp1 = game_.music().title();
    mp1.setVolume(-600);
    mp1.open(JoinPath(game_.settings.folders.soundFolder, "rc.mp3"));
    mp1.play();
}

void Strt::onGotFocus() { game_.frontEnd.currentForm = name(); }

void Strt::onTick(std::uint32_t) {
    // Settings reset at start-up are told once the title has the focus, so the popup
    // returns to it.
    std::vector<std::string>& notices = game_.frontEnd.startNotices;
    // While another screen holds the focus, the notices stay queued; onGotFocus sets the current
    // form back to this screen's name, and the next tick shows them.
    if (notices.empty() || game_.frontEnd.currentForm != name()) return;
    std::string text;
    // Separators go only between notices: {"a", "b"} becomes "a\nb", with no leading newline.
    for (const std::string& notice : notices) text += (text.empty() ? "" : "\n") + notice;
    // The queue is cleared before the popup so a later tick cannot show the same notices again.
    notices.clear();
    game_.dispt(text);
}

void Strt::openChild(const char* id) {
    // The title is disabled first, so it takes no clicks while the child screen is open.
    game_.navigator().screens().setEnabled(*this, false);
    game_.navigator().open(id);
}

void Strt::Command1_Click() {
    // Each step of the way out ignores failures of the one before; the lobby's download
    // object goes with the lobby when the program ends.
    game_.music().title().stop();
    game_.sound().PlaySound("click.wav");
    SystemServices& system = game_.system();
    // Puts the display back to the desktop size kept in the settings before the program ends.
    system.SetDisplayMode(game_.settings.desktopWidth, game_.settings.desktopHeight);
    system.UnlockSystemKeys();
    system.EndProgram();
}

void Strt::Command2_Click() {
    game_.sound().PlaySound("click.wav");
    ui::FileDialogRequest request;
    request.title = "Open Custom Quest";
    request.filter = "Thornvale Quest File (*.qst)|*.qst";
    request.folder = game_.settings.dataFolder;
    // Every opening starts with an empty file name.
    game_.dialogs().show(request, [this](const ui::FileChoice& choice) { customQuestChosen(choice); });
}

void Strt::customQuestChosen(const ui::FileChoice& choice) {
    if (choice.cancelled()) return;
    // A main quest file picked here is refused with a message, and the title stays enabled.
    if (IsMainQuestFile(choice.path, game_.settings.dataFolder)) {
        game_.dispt("Please run the Main Quest throught its own menu.");
        return;
    }
    ui::Navigator& nav = game_.navigator();
    // An unregistered custom screen is still opened, without a path, and the title is not
    // disabled.
    if (!nav.isRegistered(screen_ids::cust)) {
        nav.open(screen_ids::cust);  // says it is not available yet
        return;
    }
    // Only the bare file name is kept on the character; the custom screen gets the full path.
    game_.character.questFile = choice.fileName;
    nav.screens().setEnabled(*this, false);
    nav.open(screen_ids::cust, choice.path);
}

void Strt::Command3_Click() {
    game_.sound().PlaySound("click.wav");
    openChild(screen_ids::mnc);
}

void Strt::crb_Click() {
    game_.sound().PlaySound("click.wav");
    openChild(screen_ids::cr);
}

void Strt::mpb_Click() {
    game_.sound().PlaySound("click.wav");
    // The lobby opens disabled, with its login timer started (its own Load does that).
    game_.navigator().open(screen_ids::Form1);
}

void Strt::opb_Click() {
    game_.sound().PlaySound("click.wav");
    openChild(screen_ids::opt);
}

}  // namespace tv
