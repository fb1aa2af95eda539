/*
 * The level screen: it lays out the HUD labels, side buttons, bars, spell list, message box and
 * chat line around a 3D view, and builds a quest-node runner, a cutscene context, a level runtime
 * and a setup object over the shared game state. Mouse and list input go to the runtime, which
 * calls back through labelsChanged, barChanged, messageAdded and showGameOver. ld fills the HUD
 * before the view shows, Ready finishes setup and takes input, and Frame drives the runtime with
 * the clock. stopEngine and stopLevelView terminate the engine, and a game over opens on the next
 * tick.
 */
#include "level/screens/Form3.h"

#include <utility>

#include "app/Game.h"
#include "character/LevelUp.h"
#include "level/HudText.h"
#include "multiplayer/CoopSession.h"
#include "platform/Clock.h"
#include "quest/screens/GameScreenIds.h"
#include "start/screens/MenuPictures.h"
#include "ui/Navigator.h"
#include "ui/SceneView.h"

namespace tv {

namespace {

constexpr ui::Colour DARK_GREY{64, 64, 64, 255};
constexpr ui::Colour DARK_RED{128, 0, 0, 255};
constexpr int TWIPS_PER_PIXEL = 15;

// Labels are bold Verdana and do not wrap.
ui::Label& AddHudLabel(ui::Screen& s, const char* name, ui::Rect r, float points, ui::Colour colour) {
    auto& l = s.add<ui::Label>(name, r, ui::FontSpec{"Verdana", points, true});
    l.colour = colour;
    l.wordWrap = false;
    return l;
}

// Each button loads its released and pressed pictures from the menu pictures.
ui::PictureButton& AddSideButton(ui::Screen& s, const Settings& settings, const char* name, ui::Rect r,
                                 const char* released, const char* pressed) {
    return s.add<ui::PictureButton>(name, r, MenuPicture(settings, released), MenuPicture(settings, pressed));
}

ui::PictureBox& AddBar(ui::Screen& s, const Settings& settings, const char* name, ui::Rect r, const char* picture) {
    return s.add<ui::PictureBox>(name, r, MenuPicture(settings, picture));
}

}  // namespace

// Members initialise in declaration order, so view_, nodes_ and cutscene_ must be declared before
// runtime_, whose context uses the view's engine, the runner and &cutscene_.
Form3::Form3(Game& game)
    : ui::Screen(screen_ids::Form3, {0, 0, 639, 479}),
      Label1(AddHudLabel(*this, "Label1", {520, 7, 121, 15}, 8.25f, DARK_GREY)),
      Label2(AddHudLabel(*this, "Label2", {520, 24, 121, 15}, 8.25f, DARK_RED)),
      Label3(AddHudLabel(*this, "Label3", {520, 40, 121, 15}, 8.25f, DARK_RED)),
      Label4(AddHudLabel(*this, "Label4", {520, 56, 187, 15}, 6.75f, DARK_RED)),
      Label5(AddHudLabel(*this, "Label5", {520, 72, 197, 15}, 8.25f, DARK_RED)),
      Label7(AddHudLabel(*this, "Label7", {520, 88, 197, 15}, 6.75f, DARK_GREY)),
      Label8(AddHudLabel(*this, "Label8", {520, 101, 197, 15}, 6.75f, DARK_GREY)),
      Label9(AddHudLabel(*this, "Label9", {520, 114, 197, 15}, 6.75f, DARK_GREY)),
      Label6(AddHudLabel(*this, "Label6", {520, 128, 197, 15}, 6.75f, DARK_RED)),
      Command1(AddSideButton(*this, game.settings, "Command1", {518, 139, 112, 51}, "levelup1.bmp", "levelup2.bmp")),
      Command3(AddSideButton(*this, game.settings, "Command3", {520, 190, 112, 41}, "sp.bmp", "sp1.bmp")),
      List1(add<ui::ListBox>("List1", ui::Rect{519, 232, 114, 119}, ui::FontSpec{"Verdana", 8.25f, true})),
      Image3(AddSideButton(*this, game.settings, "Image3", {11, 54, 101, 41}, "menug.bmp", "menur.bmp")),
      Image1(AddSideButton(*this, game.settings, "Image1", {11, 118, 101, 41}, "equipg.bmp", "equipr.bmp")),
      Image2(AddSideButton(*this, game.settings, "Image2", {11, 188, 101, 41}, "useg.bmp", "user.bmp")),
      Image4(AddSideButton(*this, game.settings, "Image4", {11, 252, 101, 41}, "giveg.bmp", "giver.bmp")),
      Shape2(AddBar(*this, game.settings, "Shape2", {234, 4, 161, 15}, "rechbar.bmp")),
      Image6(AddBar(*this, game.settings, "Image6", {118, 321, 196, 15}, "hpbar.bmp")),
      Image5(AddBar(*this, game.settings, "Image5", {317, 321, 196, 15}, "mpbar.bmp")),
      text1(add<ui::TextBox>("text1", ui::Rect{70, 355, 507, 103}, ui::FontSpec{"Verdana", 9, true})),
      Text2(add<ui::TextBox>("Text2", ui::Rect{114, 460, 433, 17}, ui::FontSpec{"Verdana", 8.25f, true})),
      game_(game),
      view_(game.views().create(VIEW_RECT, this)),
      nodes_(game),
      cutscene_(CutsceneContext{game.cutscene, game.quest, game.level, game.character, game.settings, view_->engine(),
                                game.sound(), game.clock(), nodes_, game.services.session}),
      runtime_(LevelContext{game.quest, game.level, game.character, game.cutscene.caption, game.settings.keys,
                            game.settings.options, view_->engine(), game.heldKeys(), game.sound(), game.random(), nodes_,
                            *this, &cutscene_, game.services.session}),
      setup_(view_->engine(), game.quest, game.level, game.character, game.settings) {
    backColour = ui::colours::black;
    background = MenuPicture(game.settings, "bg_form3.bmp");
    sceneView = &view_->sceneView();
    navigable = false;  // arrows and Space are the player's keys here
    // With a session, the partner's avatar placement is set up and the session is given the
    // runtime's context; the destructor takes it back.
    if (CoopSession* session = game.services.session) {
        setup_.setPartnerAvatarPlacement(session);
        session->attachLevel(&runtime_.context());
    }

    // The level-up button stays hidden until ld finds a level-up offered.
    Command1.visible = false;
    List1.colour = ui::colours::lightGrey;
    List1.background = ui::colours::black;
    List1.border = false;
    text1.colour = ui::colours::white;
    text1.background = ui::colours::black;
    text1.multiLine = true;
    text1.readOnly = true;
    text1.border = false;
    Text2.colour = ui::colours::lightGrey;
    Text2.background = DARK_GREY;
    Text2.maxLength = 100;
    // The chat line is shown only in a multiplayer game, from Ready.
    Text2.visible = false;

    Command1.onClick = [this] { openOverLevel(SideButton::LevelUp, screen_ids::lvl); };
    Image3.onClick = [this] { openOverLevel(SideButton::Menu, screen_ids::mnu); };
    Image1.onClick = [this] { openOverLevel(SideButton::Equipment, screen_ids::eqp); };
    Image2.onClick = [this] { openOverLevel(SideButton::Items, screen_ids::itm); };
    // Giving needs a partner present.
    Image4.onClick = [this] {
        if (game_.session.partnerPresent) openOverLevel(SideButton::Give, screen_ids::gve);
    };
    Text2.onEnter = [this] {
        // The line is cleared only when the session accepts it, so a failed send keeps the text.
        if (game_.services.session && game_.services.session->sendChatLine(Text2.text)) Text2.text.clear();
    };
    Command3.onClick = [this] { runtime_.castClicked(); };
    // The list shows whatever entry the runtime returns, which is the previous one when a key
    // press set the guard.
    List1.onMouseDown = [this](const ui::InputEvent&) { List1.select(runtime_.spellListClicked(List1.selectedIndex())); };
    // Clicks on the HUD labels, bars and message box reach the runtime as clicks on the background
    // do.
    for (ui::Control* c : {static_cast<ui::Control*>(&Label1), static_cast<ui::Control*>(&Label2),
                           static_cast<ui::Control*>(&Label3), static_cast<ui::Control*>(&Label4),
                           static_cast<ui::Control*>(&Label5), static_cast<ui::Control*>(&Label6),
                           static_cast<ui::Control*>(&Label7), static_cast<ui::Control*>(&Label8),
                           static_cast<ui::Control*>(&Label9), static_cast<ui::Control*>(&Shape2),
                           static_cast<ui::Control*>(&Image5), static_cast<ui::Control*>(&Image6),
                           static_cast<ui::Control*>(&text1)})
        passMouseToRuntime(*c);
}

// Detaching first leaves the session no pointer to the runtime's context once this screen is gone.
Form3::~Form3() {
    if (CoopSession* session = game_.services.session) session->attachLevel(nullptr);
    view_->engine().setEvents(nullptr);
}

namespace {

// The engine's numbering of mouse buttons: 1 the left one, 2 any other.
int EngineButton(const ui::InputEvent& e) { return e.button == ui::MouseButton::Left ? 1 : 2; }

}  // namespace

// Replaces any mouse handlers the control had.
void Form3::passMouseToRuntime(ui::Control& control) {
    control.onMouseDown = [this](const ui::InputEvent& e) { runtime_.mouseDown(EngineButton(e)); };
    control.onMouseUp = [this](const ui::InputEvent& e) { runtime_.mouseUp(EngineButton(e)); };
}

void Form3::onBackgroundMouseDown(const ui::InputEvent& e) { runtime_.mouseDown(EngineButton(e)); }

void Form3::onBackgroundMouseUp(const ui::InputEvent& e) { runtime_.mouseUp(EngineButton(e)); }

void Form3::onLoad() {
    // Every side button starts showing its released picture.
    for (ui::PictureButton* b : {&Command3, &Image1, &Image2, &Image3, &Image4, &Command1}) b->showReleased();
}

void Form3::onUnload() { stopEngine(); }

void Form3::onGotFocus() { game_.frontEnd.currentForm = name(); }

void Form3::stopEngine() {
    // The flag is set before the engine stops, so DrawOverlay stops drawing the runtime's overlay.
    game_.quest.engineStopped = true;
    engine().StopRendering();
    engine().Terminate();
}

// Bars, level-up button, labels and an empty spell selection are set from the character, then
// setup's ld runs and the message box is emptied before the screen shows.
void Form3::ld() {
    const CharacterState& c = game_.character;
    const ItemTable& items = c.items;
    barChanged(HudBar::Mp, HpMpBarTwips(items[REC_MP].value, items[REC_MAX_MP].value));
    barChanged(HudBar::Hp, HpMpBarTwips(items[REC_HP].value, items[REC_MAX_HP].value));
    barChanged(HudBar::Recharge, RechargeBarTwips(c.weaponCharge, c.weaponDelay));
    Command1.visible = LevelUpOffered(items);
    labelsChanged(MakeStatisticsLabels(c));
    List1.select(-1);
    setup_.ld();
    text1.text.clear();
    visible = true;
}

void Form3::Ready() {
    // The screen stays disabled while setup, input and the spell list are prepared.
    enabled = false;
    setup_.Ready();
    runtime_.takeInput();
    fillSpellList();
    Text2.visible = game_.session.multiplayerActive;
    enabled = true;
    game_.navigator().enable(screen_ids::Form3);
}

void Form3::fillSpellList() {
    runtime_.refillSpellList();
    List1.clear();
    const std::vector<std::string> names = runtime_.spellNames();
    // Each line carries its record as item data; names and spellRecords are in the same order.
    for (std::size_t i = 0; i < names.size(); ++i) List1.addItem(names[i], game_.level.spellRecords[i]);
    // The selected spell is a line of the list (refs moved it with its record).
    const int selected = game_.character.selectedSpell;
    List1.select(selected >= 0 && selected < List1.count() ? selected : -1);
    // Filling the list spends the level start's guard as the click of a filled list would
    // (with a line selected or none), so the player's first click is a click of his own.
    List1.select(runtime_.spellListClicked(List1.selectedIndex()));
}

void Form3::Frame() { runtime_.frame(game_.clock().nowMs()); }

void Form3::DrawOverlay() {
    if (!game_.quest.engineStopped) runtime_.drawOverlay();
}

// Unlike stopEngine, this hides and disables the screen and leaves engineStopped unset.
void Form3::stopLevelView() {
    enabled = false;
    engine().StopRendering();
    engine().Terminate();
    visible = false;
}

void Form3::endLevelView() { stopEngine(); }

void Form3::resumeFromScreen() {
    game_.navigator().enable(screen_ids::Form3);
    runtime_.resumeFromScreen(game_.clock().nowMs());
}

void Form3::openOverLevel(SideButton button, const char* screenId) {
    if (!game_.navigator().isRegistered(screenId)) return;  // a screen this build does not have
    // The runtime decides whether the button acts now; only then is this screen disabled and the
    // other opened over it.
    if (!runtime_.sideButtonClicked(button)) return;
    enabled = false;
    game_.navigator().open(screenId);
}

bool Form3::onKeyDown(const ui::InputEvent& e) {
    // Escape during a cutscene skips it and is consumed.
    if (e.key == ui::keys::Escape && game_.level.cutsceneActive) {
        cutscene_.SkipCutscene();
        return true;
    }
    // Keys may move the list's selection, never the selected spell: the click their move
    // makes finds the guard set and puts the selection back.
    // A key that moves nothing (a turn, an attack) sets no guard, which would swallow the
    // player's next click.
    if (focusedControl() == &List1) {
        const int before = List1.selectedIndex();
        List1.keyDown(e);
        if (List1.selectedIndex() != before) {
            runtime_.spellListKeyPressed();
            List1.select(runtime_.spellListClicked(List1.selectedIndex()));
        }
        // Every key is consumed while the list has focus, even one that moved nothing.
        return true;
    }
    // Other keys are left to the caller.
    return false;
}

// The message box shows the runtime's whole text, not just the line added.
void Form3::messageAdded(const std::string&) { text1.text = runtime_.messageBoxText(); }

void Form3::labelsChanged(const StatisticsLabels& l) {
    Label1.text = l.name;
    Label2.text = l.hp;
    Label3.text = l.mp;
    Label4.text = l.weapon;
    Label5.text = l.jades;
    Label6.text = l.experience;
    Label7.text = l.level;
    Label8.text = l.magicLevel;
    Label9.text = l.power;
}

void Form3::barChanged(HudBar bar, int twips) {
    // Hp maps to Image6, Mp to Image5, and anything else to the recharge bar Shape2.
    ui::PictureBox& b = bar == HudBar::Hp ? Image6 : bar == HudBar::Mp ? Image5 : Shape2;
    // Widths arrive in twips: 2940 twips / 15 gives 196 pixels, and integer division turns 14
    // twips into 0.
    b.rect.w = twips / TWIPS_PER_PIXEL;
}

void Form3::showGameOver() { gameOverDue_ = true; }

void Form3::onTick(std::uint32_t) {
    // exchange reads and clears the flag, so the game-over screen opens once, on the tick after
    // showGameOver, and not inside the runtime's call.
    if (!std::exchange(gameOverDue_, false)) return;
    game_.navigator().open(screen_ids::go);
}

}  // namespace tv
