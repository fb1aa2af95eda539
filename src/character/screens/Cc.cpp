/*
 * Character-creation screen. It collects a name, cycles through the classes with a 3D preview of
 * each, and either confirms a new character or imports one from a file. CharacterCreation holds
 * the class choice and validates the name; this screen only displays its results. The engine calls
 * Ready to build one model per class, and showClass then shows only the chosen one. The preview
 * pauses while a dialog or popup is open: onGotFocus resumes it, or importChosen does after a
 * cancel. Both confirm and import end in startQuest.
 */
#include "character/screens/Cc.h"

#include "app/Game.h"
#include "common/FolderNames.h"
#include "common/Paths.h"
#include "engine/MusicPlayers.h"
#include "engine/SoundService.h"
#include "level/SceneBuilder.h"
#include "persistence/CharacterFile.h"
#include "quest/screens/GameNodes.h"
#include "quest/screens/GameScreenIds.h"
#include "start/screens/MenuPictures.h"
#include "ui/Navigator.h"

namespace tv {

namespace {

// All five stat labels share the same bold font, grey colour and no word wrap. The label is
// returned so the constructor can bind it to its reference member.
ui::Label& AddStatLabel(ui::Screen& s, const char* name, ui::Rect r) {
    auto& l = s.add<ui::Label>(name, r, ui::FontSpec{"Verdana", 9.75f, true});
    l.colour = ui::colours::grey;
    l.wordWrap = false;
    return l;
}

// The class name pictures are named as the menu folder's files ("\\mnu\\classw.bmp").
std::string ClassPicture(const Settings& settings, std::string_view picture) {
    // Keeps the part after the last slash or backslash, so "\\mnu\\classw.bmp" gives "classw.bmp".
    // With no separator, npos + 1 wraps to 0 and the whole name is kept.
    return MenuPicture(settings, std::string(picture.substr(picture.find_last_of("\\/") + 1)));
}

ClassStartItems ReadQuestClasses(const Game& game) {
    // FileInFolder throws DataError if the classes file resolves outside the script folder.
    return ReadClassesFile(FileInFolder(game.settings.folders.scriptFolder, CLASSES_FILE));
}

}  // namespace

// Members initialise in their declaration order, so the controls come before game_. For that
// reason they use the `game` parameter rather than game_. view_ is created with this screen as its
// Engine3DEvents object, which is how Ready gets called.
Cc::Cc(Game& game, const NodeStart& questStart)
    : ui::Screen(screen_ids::cc, {0, 0, 640, 480}),
      Text1(add<ui::TextBox>("Text1", ui::Rect{33, 117, 153, 21}, ui::FontSpec{"Verdana", 9.75f, true})),
      Label2(AddStatLabel(*this, "Label2", {35, 172, 121, 15})),
      Label1(AddStatLabel(*this, "Label1", {35, 189, 121, 15})),
      Label3(AddStatLabel(*this, "Label3", {35, 205, 121, 15})),
      Label6(AddStatLabel(*this, "Label6", {35, 221, 197, 20})),
      Label5(AddStatLabel(*this, "Label5", {35, 237, 197, 15})),
      Image1(add<ui::PictureBox>("Image1", ui::Rect{16, 261, 198, 38})),
      Command1(AddMenuButton(*this, game.settings, "Command1", {43, 303, 150, 60}, "cc")),
      Command2(AddMenuButton(*this, game.settings, "Command2", {43, 364, 150, 60}, "im")),
      Command3(AddMenuButton(*this, game.settings, "Command3", {237, 419, 133, 52}, "co")),
      game_(game),
      // The classes file is read before the warrior's bonus changes anything.
      creation_(game.character, ReadQuestClasses(game), questStart),
      questStart_(questStart),
      view_(game.views().create(PREVIEW_RECT, this)) {
    backColour = ui::colours::black;
    background = MenuPicture(game.settings, "bg_cc.bmp");
    // Limits the name to 17 characters.
    Text1.maxLength = 17;
    Text1.background = ui::Colour{64, 64, 64, 255};
    Text1.colour = ui::colours::lightGrey;
    Text1.border = false;
    // The screen's sceneView points into view_ and is valid only while view_ exists.
    sceneView = &view_->sceneView();
    // The continue pictures are the scroll screen's larger ones: shrunk, they keep their border.
    Command3.stretch = true;
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Command3.onClick = [this] { Command3_Click(); };
}

// Detaches this screen from the preview engine's events before the screen goes away.
Cc::~Cc() { view_->engine().setEvents(nullptr); }

void Cc::onLoad() {
    game_.frontEnd.currentForm = name();
    // Every button starts in its released picture.
    for (ui::PictureButton* b : {&Command1, &Command2, &Command3}) b->showReleased();
    Image1.picture = ClassPicture(game_.settings, creation_.shownInfo().picture);
    refst();
    focusControl(&Text1);
    // Windowed mode is set before Initialise, which takes the hardware 3D option from the
    // settings.
    preview().SetWindowed(true);
    preview().Initialise(game_.settings.options[OPT_HARDWARE_3D], false, 0, 0, 32);
}

// The popup that refused an empty name closed: the preview goes on.
void Cc::onGotFocus() {
    game_.frontEnd.currentForm = name();
    // Resumes the preview paused by Command3_Click, or by a failed import, once its popup has
    // closed and focus returns.
    preview().SetPaused(false);
}

// The five stat lines go to Label2, Label1, Label3, Label6 and Label5 in that order. By their
// rectangles (y 172, 189, 205, 221, 237) that is top to bottom.
void Cc::refst() {
    const std::array<std::string, 5> lines = creation_.statLines();
    ui::Label* labels[] = {&Label2, &Label1, &Label3, &Label6, &Label5};
    for (std::size_t i = 0; i < lines.size(); ++i) labels[i]->text = lines[i];
}

// Adds every class model in one pass and starts their animations in a second. actors_ is indexed
// by class number so that showClass can reach each model.
void Cc::Ready() {
    Engine3D& e = preview();
    ApplyRenderSettings(e, game_.settings.options);
    e.CameraSetPosition(0, 0, 0);
    e.EnableInput(false, false);
    const std::string& models = game_.settings.folders.modelFolder;
    for (int i = 0; i < CLASS_COUNT; ++i) {
        const ClassPreview& p = ClassInfoOf(static_cast<CharacterClass>(i)).preview;
        int actor = e.AddActor(2, JoinPath(models, std::string(p.model)), p.x, p.y, p.z);
        // The single light is added only once, during the first class's iteration.
        if (i == 0) e.AddLight(1, 100, 70, 70, 500, 1, 1, 1, true);
        e.ActorSetRenderFlags(actor, false, false);
        e.ActorSetTexture(actor, e.LoadTexture(JoinPath(models, std::string(p.skin))));
        e.ActorSetRotation(actor, 0, 180, 0);
        actors_[static_cast<std::size_t>(i)] = actor;
    }
    for (int i = 0; i < CLASS_COUNT; ++i) {
        const ClassPreview& p = ClassInfoOf(static_cast<CharacterClass>(i)).preview;
        e.ActorPlayAnimation(actors_[static_cast<std::size_t>(i)], p.firstFrame, p.lastFrame, true);
    }
    // Shows the class that CharacterCreation currently holds, not necessarily the first one.
    showClass(creation_.shownClass());
}

// Makes the chosen class's model visible and solid, and hides and ghosts every other one.
void Cc::showClass(CharacterClass shown) {
    for (int i = 0; i < CLASS_COUNT; ++i) {
        const bool on = static_cast<CharacterClass>(i) == shown;
        preview().ActorSetVisible(actors_[static_cast<std::size_t>(i)], on);
        preview().ActorSetGhost(actors_[static_cast<std::size_t>(i)], !on);
    }
}

void Cc::Command1_Click() {
    game_.sound().PlaySound("click.wav");
    // nextClass advances the choice and returns it. The picture and the stat lines are then
    // refreshed to match.
    showClass(creation_.nextClass());
    Image1.picture = ClassPicture(game_.settings, creation_.shownInfo().picture);
    refst();
}

void Cc::Command2_Click() {
    game_.sound().PlaySound("click.wav");
    // The preview stays paused while the file dialog is open; importChosen receives the result.
    preview().SetPaused(true);
    ui::FileDialogRequest request;
    request.title = "Import Thornvale Character";
    request.filter = "Thornvale Character(*.chr)|*.chr";
    game_.dialogs().show(request, [this](const ui::FileChoice& choice) { importChosen(choice); });
}

void Cc::importChosen(const ui::FileChoice& choice) {
    if (choice.cancelled()) {
        // A cancelled dialog shows no popup, so the preview is resumed here rather than by
        // onGotFocus.
        preview().SetPaused(false);
        return;
    }
    // A broken file changes nothing: the popup names it, and closing it resumes the preview.
    CharacterFileOutcome imported = ImportCharacter(choice.path, game_.character);
    if (!imported.done) {
        game_.dispt(imported.message);
        return;
    }
    // A successful import starts the quest from the start this screen was opened with.
    startQuest(questStart_);
}

void Cc::Command3_Click() {
    game_.sound().PlaySound("click.wav");
    // The confirmation checks the typed name. When accepted, it supplies the start position to
    // use.
    CreationOutcome outcome = creation_.confirm(Text1.text);
    if (!outcome.accepted) {
        // Paused until the popup closes; onGotFocus then resumes the preview.
        preview().SetPaused(true);
        game_.dispt(outcome.message);
        return;
    }
    startQuest(outcome.start);
}

void Cc::startQuest(const NodeStart& start) {
    // Rendering stops first, then the screen is closed, then the chosen game starts from `start`.
    preview().StopRendering();
    game_.navigator().close(*this);
    StartChosenGame(game_, start);
}

}  // namespace tv
