/*
 * Plays a route one turn at a time. Each turn, fly first sends the releases queued on the previous
 * turn, and that turn does nothing else. It then stops if the route has crashed, is finished, has
 * run out its turn limit or the player has died, and otherwise hands the current step to step. A
 * step either calls done(), which moves to the next step and resets the per-step state, or stays
 * pending for a later turn. Walking and fighting go through steer and engage, which turn angles
 * and distances into held pad buttons by way of hold.
 */
#include "Pilot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>

#include "app/App.h"
#include "app/PadBindings.h"
#include "character/ItemTable.h"
#include "level/LevelState.h"
#include "level/SpellList.h"
#include "level/screens/Form3.h"
#include "platform/Engine3D.h"
#include "platform/Engine3DConventions.h"
#include "quest/screens/GameScreenIds.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/ScreenStack.h"

namespace tv::autopilot {

namespace {

using Button = ui::PadEvent::Button;
using K = RouteStep::Kind;

// How near an enemy comes before a walk stops to fight it.
constexpr float kDefendRadius = 36.0f;
// A walk that comes no nearer for this many turns steps aside, for this many.
constexpr int kStuckTurns = 120;
// With 50 turns, stepAside backs off while detour_ runs 49 down to 31 (19 turns). It then walks
// forward from 30 to 1 and holds the side turn only from 30 to 13, so the walk ends with a
// straight stretch.
constexpr int kDetourTurns = 50;

// Turns a step may take before the route is taken for lost (60 turns a second).
int TurnLimit(const RouteStep& s) {
    // WaitTurns is never checked against its limit in fly, since it ends itself. The others allow
    // 7200 turns (2 min) for go, 18000 (5 min) for fight, and 3600 (1 min) for any other step.
    switch (s.kind) {
        case K::WaitTurns: return s.count + 1;
        case K::Go: return 60 * 120;
        case K::Fight: return 60 * 300;
        default: return 60 * 60;
    }
}

// Unknown names give 0, which the key step reports as a failure.
int KeyCode(const std::string& name) {
    static const std::map<std::string, int> codes{
        {"Escape", ui::keys::Escape}, {"Return", ui::keys::Return}, {"Tab", ui::keys::Tab},
        {"Space", ui::keys::Space},   {"Up", ui::keys::Up},         {"Down", ui::keys::Down},
        {"Left", ui::keys::Left},     {"Right", ui::keys::Right},   {"Back", ui::keys::Back},
    };
    auto it = codes.find(name);
    return it == codes.end() ? 0 : it->second;
}

// ch carries the typed character for type steps and is 0 for named keys.
ui::InputEvent Key(int code, char32_t ch, bool down) {
    ui::InputEvent e;
    e.kind = down ? ui::InputEvent::Kind::KeyDown : ui::InputEvent::Kind::KeyUp;
    e.key = code;
    e.ch = ch;
    return e;
}

// The signed turn from `from` to `to` in degrees, -180 to 180.
float TurnBetween(float from, float to) {
    // Example: from 350 to 10 gives fmod(200, 360) - 180 = 20, a right turn of 20 degrees. From 10
    // to 350 gives fmod(880, 360) - 180 = -20.
    float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    return d;
}

}  // namespace

Pilot::Pilot(App& app, std::vector<RouteStep> route) : app_(app), route_(std::move(route)) {}

// Null while the Form3 screen is not on the stack. inPlay treats that as not in play, and engage
// relies on being called only after inPlay.
Engine3D* Pilot::engine() const {
    auto* form = app_.screens().find<Form3>(screen_ids::Form3);
    return form ? &form->engine() : nullptr;
}

bool Pilot::inPlay() const {
    const Game& g = app_.game();
    return engine() && !g.quest.paused && !g.level.cutsceneActive && g.level.warmUp >= WARM_UP_FRAMES &&
           !g.level.playerDead;
}

// 0 when there is no engine; the pitch is read and dropped.
float Pilot::heading() const {
    float h = 0, pitch = 0;
    if (Engine3D* e = engine()) e->CameraGetRotation(h, pitch);
    return h;
}

// Used for trace lines and appended to every failure message. The figures are item table records
// read by index.
std::string Pilot::where() const {
    const Game& g = app_.game();
    char at[128];
    const ItemTable& items = g.character.items;
    auto figure = [&](int record) { return static_cast<double>(items[static_cast<std::size_t>(record)].value); };
    std::snprintf(at, sizeof at, "player at %.0f, %.0f facing %.0f, HP %.0f/%.0f, XP %.0f, J %.0f",
                  static_cast<double>(g.level.playerX), static_cast<double>(g.level.playerZ),
                  static_cast<double>(heading()), figure(REC_HP), figure(REC_MAX_HP), figure(REC_XP),
                  figure(REC_JADES));
    const ui::Screen* focused = app_.screens().focused();
    const int spell = SelectedSpellRecord(g.level, g.character);
    const std::string chosen = spell != 0 ? ", spell " + g.character.items[static_cast<std::size_t>(spell)].name : "";
    return " (node " + g.quest.currentNode + ", " + at + chosen + ", screen " + (focused ? focused->name() : "none") +
           (g.level.cutsceneActive ? ", in a cutscene" : "") + (g.quest.paused ? ", paused" : "") + ")";
}

// A non-empty crash_ makes fly only let go of buttons from then on, and makes PilotHost end the
// run.
void Pilot::fail(const RouteStep& s, const std::string& why) {
    crash_ = "route line " + std::to_string(s.line) + ": " + why + where();
}

// best_ is set far out so that the next walk's first distance counts as progress.
void Pilot::done() {
    if (trace)
        std::fprintf(stderr, "turn %d: line %d done%s\n", turn_, route_[next_].line, where().c_str());
    ++next_;
    turnsOnStep_ = 0;
    typed_ = 0;
    walked_ = false;
    detour_ = 0;
    sinceBest_ = 0;
    best_ = 1e9f;
}

// Sends an event only when the state changes, so callers may set every button on every turn
// without flooding the mapper.
void Pilot::hold(Button button, bool down, std::deque<ui::InputEvent>& out) {
    const bool held = std::find(held_.begin(), held_.end(), button) != held_.end();
    if (held == down) return;
    if (down) held_.push_back(button);
    else std::erase(held_, button);
    ui::PadEvent e;
    e.kind = down ? ui::PadEvent::Kind::ButtonDown : ui::PadEvent::Kind::ButtonUp;
    e.button = button;
    pad_.map(e, app_.screens(), out);
}

// Iterates over a copy because hold erases from held_.
void Pilot::letGo(std::deque<ui::InputEvent>& out) {
    for (Button b : std::vector<Button>(held_)) hold(b, false, out);
}

// fly lets go of the button at the start of the next turn, so a tap always spans two turns.
void Pilot::tap(Button button, std::deque<ui::InputEvent>& out) {
    hold(button, true, out);
    release_.push_back(button);
}

// The 3-degree dead zone keeps the player from swinging back and forth across the target. Walking
// needs the target within 40 degrees. Example: a turn of 25 holds Right and Up; a turn of -60
// holds Left and lets go of Up, turning on the spot.
float Pilot::steer(float x, float z, bool walk, std::deque<ui::InputEvent>& out) {
    const Game& g = app_.game();
    const float dx = x - g.level.playerX, dz = z - g.level.playerZ;
    const float distance = std::hypot(dx, dz);
    const float turn = TurnBetween(heading(), engine3d::HeadingTowards(dx, dz));
    // Positive headings turn right: the pad's right holds the binding that turns that way.
    hold(Button::Right, turn > 3.0f, out);
    hold(Button::Left, turn < -3.0f, out);
    hold(Button::Up, walk && std::abs(turn) < 40.0f, out);
    return distance;
}

// Backs off for a while, then walks on turning to one side.
void Pilot::stepAside(std::deque<ui::InputEvent>& out) {
    // detour_ is decremented before it is tested, so a detour set to 50 ends when it reaches 0,
    // with Up let go. The opposite side button is forced up in case steer left it held.
    const bool backing = --detour_ > kDetourTurns - 20;
    hold(Button::Down, backing, out);
    hold(Button::Up, !backing && detour_ > 0, out);
    hold(detourRight_ ? Button::Right : Button::Left, !backing && detour_ > 12, out);
    hold(detourRight_ ? Button::Left : Button::Right, false, out);
}

// The bindings are rebuilt every turn, so any change to the key settings reaches the pad mapping
// at once.
void Pilot::fly(std::deque<ui::InputEvent>& out) {
    ++turn_;
    pad_.setBindings(PadBindings(app_.game().settings.keys));
    // What was pressed on the last turn is let go of first, on a turn of its own.
    if (!nextTurn_.empty() || !release_.empty()) {
        out.insert(out.end(), nextTurn_.begin(), nextTurn_.end());
        nextTurn_.clear();
        for (Button b : release_) hold(b, false, out);
        release_.clear();
        return;
    }
    // After a crash or the last step, any buttons still held are let go and nothing more is sent.
    if (!crash_.empty() || next_ >= route_.size()) {
        letGo(out);
        return;
    }
    const RouteStep& s = route_[next_];
    // The counter rises before the check, so a step fails on turn limit + 1.
    if (++turnsOnStep_ > TurnLimit(s) && s.kind != K::WaitTurns) {
        fail(s, "not done after " + std::to_string(TurnLimit(s)) + " turns");
        return;
    }
    // Only checked while the 3D form exists, so a death on another screen does not fail the step.
    if (app_.game().level.playerDead && engine()) {
        fail(s, "the player died");
        return;
    }
    step(s, out);
}

// Fights the nearest hostile enemy within `radius`: faces it, closes in, strikes when the
// weapon is charged. False when there is none.
bool Pilot::engage(float radius, bool cast, std::deque<ui::InputEvent>& out) {
    // Among enemies within radius, the nearest present, hostile, living one with an actor wins; on
    // an equal distance the later one is taken.
    const Game& g = app_.game();
    Engine3D& e = *engine();
    const EnemyRecord* target = nullptr;
    float nearest = radius, tx = 0, tz = 0;
    for (const EnemyRecord& enemy : g.quest.level.enemies) {
        if (!enemy.present || !enemy.hostile || enemy.dying || enemy.hp <= 0 || enemy.actor == 0) continue;
        float x = 0, y = 0, z = 0;
        e.ActorGetPosition(enemy.actor, x, y, z);
        const float d = std::hypot(x - g.level.playerX, z - g.level.playerZ);
        if (d <= nearest) nearest = d, target = &enemy, tx = x, tz = z;
    }
    if (!target) return false;
    // With a spell chosen and the mana for it, the spell's reach; else the weapon's.
    const CharacterState& c = g.character;
    // Casting needs both the cast flag and enough MP for the chosen spell's required value.
    // Otherwise the weapon's reach and button apply.
    const int spell = cast ? SelectedSpellRecord(g.level, c) : 0;
    const ItemRecord* chosen = spell != 0 ? &c.items[static_cast<std::size_t>(spell)] : nullptr;
    const bool casting = chosen && c.items[REC_MP].value >= static_cast<Single>(chosen->reqValue);
    const float reach = static_cast<float>(target->size + (casting ? chosen->reach : c.weaponReach));
    // The player closes in only while farther than 70% of the reach. Example: size 2 plus reach 8
    // gives 10, so walking stops inside 7.
    const float distance = steer(tx, tz, nearest > reach * 0.7f, out);
    const bool facing =
        std::abs(TurnBetween(heading(), engine3d::HeadingTowards(tx - g.level.playerX, tz - g.level.playerZ))) < 15.0f;
    // Y casts and A strikes; both need the player facing within 15 degrees, in reach, and with the
    // weapon charge up to its delay. The function returns true even when it does not strike, so
    // callers keep fighting.
    if (facing && distance <= reach && c.weaponCharge >= c.weaponDelay) tap(casting ? Button::Y : Button::A, out);
    return true;
}

// Each case either finishes the step with done(), fails it, or returns to try again next turn.
void Pilot::step(const RouteStep& s, std::deque<ui::InputEvent>& out) {
    ui::ScreenStack& screens = app_.screens();
    const Game& g = app_.game();
    switch (s.kind) {
        // Waits until the screen and control are both visible and enabled. It then presses at the
        // control's centre in window coordinates (screen at x 100, control at x 20, width 60: x
        // 150). Move and down go this turn and up goes the next.
        case K::Click: {
            const ui::Screen* screen = screens.find(s.words[0]);
            const ui::Control* c = screen ? screen->find(s.words[1]) : nullptr;
            if (!screen || !screen->visible || !screen->enabled || !c || !c->visible || !c->enabled) return;
            ui::InputEvent e;
            e.pos = {screen->rect.x + c->rect.x + c->rect.w / 2, screen->rect.y + c->rect.y + c->rect.h / 2};
            e.kind = ui::InputEvent::Kind::MouseMove;
            out.push_back(e);
            e.kind = ui::InputEvent::Kind::MouseDown;
            out.push_back(e);
            e.kind = ui::InputEvent::Kind::MouseUp;
            nextTurn_.push_back(e);
            return done();
        }
        // The parser requires at least one word, so text is never empty here. One character goes
        // per step call, and each release turn takes a turn of its own.
        case K::Type: {
            const auto c = static_cast<unsigned char>(s.text[typed_]);
            // Letters, digits and the space have key codes of their own; other characters
            // come with none (their codes would be keys such as the arrows).
            const int code = std::isalpha(c) ? std::toupper(c) : (std::isdigit(c) || c == ' ') ? c : 0;
            out.push_back(Key(code, static_cast<char32_t>(c), true));
            nextTurn_.push_back(Key(code, static_cast<char32_t>(c), false));
            if (++typed_ >= s.text.size()) done();
            return;
        }
        case K::Key: {
            const int code = KeyCode(s.words[0]);
            if (code == 0) return fail(s, "no key is called " + s.words[0]);
            out.push_back(Key(code, 0, true));
            nextTurn_.push_back(Key(code, 0, false));
            return done();
        }
        // While the frw screen exists, the step matches only a route naming frw; otherwise it
        // matches the quest's current node.
        case K::WaitNode: {
            const bool complete = screens.find(screen_ids::frw) != nullptr;
            if (complete ? s.words[0] == screen_ids::frw : g.quest.currentNode == s.words[0]) done();
            return;
        }
        case K::WaitScreen:
            // Done as soon as the named screen is found and visible.
            if (const ui::Screen* screen = screens.find(s.words[0]); screen && screen->visible) {
                // What the screen says, for whoever writes the route's next steps.
                if (trace)
                    for (const auto& c : screen->controls())
                        if (const auto* label = dynamic_cast<const ui::Label*>(c.get()); label && !label->text.empty())
                            std::fprintf(stderr, "  %s.%s: %s\n", screen->name().c_str(), label->name().c_str(),
                                         label->text.c_str());
                done();
            }
            return;
        // Example: "turns 3" finishes on its fourth step call, when turnsOnStep_ is 4.
        case K::WaitTurns:
            if (turnsOnStep_ > s.count) done();
            return;
        // A walk never yet in play waits. Once it has walked, losing play counts as arrival.
        case K::Go:
        case K::Face: {
            if (!inPlay()) {
                letGo(out);
                // Walking into a trigger ends the walk as it would a player's: a scroll,
                // a dialog, a cutscene or the next level takes over.
                if (walked_) done();
                return;
            }
            walked_ = true;
            // An enemy that comes at the player on the way is fought first, as a player would.
            if (engage(kDefendRadius, spells_, out)) return;
            if (detour_ > 0) return stepAside(out);
            const float distance = steer(s.x, s.z, s.kind == K::Go, out);
            // Go arrives within its radius, and face within 3 degrees of the point.
            const bool arrived = s.kind == K::Go
                                     ? distance <= s.radius
                                     : std::abs(TurnBetween(heading(), engine3d::HeadingTowards(
                                                                           s.x - g.level.playerX, s.z - g.level.playerZ))) < 3.0f;
            if (arrived) {
                letGo(out);
                return done();
            }
            // Only a gain of more than half a unit counts as progress. Without it, a go step
            // starts a detour every 120 turns, alternating sides, four times in all. At 600 turns
            // it fails, since detour turns return before this count.
            if (distance < best_ - 0.5f) {
                best_ = distance;
                sinceBest_ = 0;
            } else if (s.kind == K::Go && ++sinceBest_ % kStuckTurns == 0) {
                // Held up (a body, a prop's corner): back off and go round, one side then the other.
                if (sinceBest_ > 4 * kStuckTurns) return fail(s, "stuck on the way to " + s.words[0] + ", " + s.words[1]);
                detour_ = kDetourTurns;
                detourRight_ = !detourRight_;
            }
            return;
        }
        // Only the first item whose text starts with the step's text is used. If nothing matches,
        // the step waits and may run out its turn limit.
        case K::Pick: {
            const ui::Screen* screen = screens.find(s.words[0]);
            const auto* list = screen ? dynamic_cast<const ui::ListBox*>(screen->find(s.words[1])) : nullptr;
            if (!screen || !screen->visible || !screen->enabled || !list || !list->visible || !list->enabled) return;
            for (int i = 0; i < list->count(); ++i) {
                if (!list->item(i).text.starts_with(s.text)) continue;
                // Example: with a line height of 16, row 2 is pressed 2*16 + 8 + 1 = 41 pixels
                // below the list's top, 4 pixels in from its left.
                const int row = i - list->topIndex();
                ui::InputEvent e;
                e.pos = {screen->rect.x + list->rect.x + 4,
                         screen->rect.y + list->rect.y + row * list->lineHeight() + list->lineHeight() / 2 + 1};
                // One wheel notch a turn: +1 when the item is above the view and -1 when below.
                // The step is retried until the item is in view.
                if (row < 0 || row >= list->visibleLines()) {
                    // Out of view: the wheel over the list brings it nearer, as a player scrolls.
                    e.pos.y = screen->rect.y + list->rect.y + list->rect.h / 2;
                    e.kind = ui::InputEvent::Kind::Wheel;
                    e.wheel = row < 0 ? 1.0f : -1.0f;
                    out.push_back(e);
                    return;
                }
                e.kind = ui::InputEvent::Kind::MouseDown;
                out.push_back(e);
                e.kind = ui::InputEvent::Kind::MouseUp;
                nextTurn_.push_back(e);
                return done();
            }
            return;  // not listed yet
        }
        // While a cutscene runs, Escape is pressed on every 30th turn of the step to skip it.
        case K::Play:
            if (inPlay()) return done();
            if (g.level.cutsceneActive && turnsOnStep_ % 30 == 0) {
                out.push_back(Key(ui::keys::Escape, 0, true));
                nextTurn_.push_back(Key(ui::keys::Escape, 0, false));
            }
            return;
        // Waits for play, then taps X once.
        case K::Use:
            if (!inPlay()) return;
            tap(Button::X, out);
            return done();
        case K::Fight:
            if (!inPlay()) {
                letGo(out);
                // A death that runs a node (a scroll, the next level) ends the fight.
                if (walked_) done();
                return;
            }
            walked_ = true;
            // Once any fight has cast, every later walk defends with spells too. The fight ends
            // when no enemy is left within its radius.
            spells_ = spells_ || s.cast;
            if (!engage(s.radius, s.cast, out)) {
                letGo(out);
                done();
            }
            return;
    }
}

}  // namespace tv::autopilot
