#pragma once
#include <deque>
#include <string>
#include <vector>

#include "Route.h"
#include "ui/Gamepad.h"
#include "ui/Input.h"

namespace tv {
class App;
class Engine3D;
}  // namespace tv

namespace tv::autopilot {

// Plays a route: at the start of each turn it looks at the game as a player looks at the
// screen (which screens are open, where the player stands and faces, which enemies are
// near) and gives the input a player would: clicks on controls by name, typed keys, and
// the play bindings held through a gamepad mapping, so the keys of controls.cfg apply.
class Pilot {
public:
    Pilot(App& app, std::vector<RouteStep> route);
    // Says each step as it is done, with the turn and where the player stands.
    bool trace = false;

    // This turn's input, appended to `out`.
    void fly(std::deque<ui::InputEvent>& out);
    // Every step is done.
    bool landed() const { return crash_.empty() && next_ >= route_.size(); }
    // Why the route cannot go on ("" while it can): the step's line and what was seen.
    const std::string& crash() const { return crash_; }

private:
    bool inPlay() const;
    Engine3D* engine() const;
    float heading() const;
    void step(const RouteStep& s, std::deque<ui::InputEvent>& out);
    void done();
    void fail(const RouteStep& s, const std::string& why);
    // Holds or lets go of a pad button standing for a play binding.
    void hold(ui::PadEvent::Button button, bool down, std::deque<ui::InputEvent>& out);
    void letGo(std::deque<ui::InputEvent>& out);
    // Turns towards (x, z) and walks when facing it closely enough; the distance left.
    float steer(float x, float z, bool walk, std::deque<ui::InputEvent>& out);
    // Presses a pad button this turn and lets go of it on the next.
    void tap(ui::PadEvent::Button button, std::deque<ui::InputEvent>& out);
    bool engage(float radius, bool cast, std::deque<ui::InputEvent>& out);
    void stepAside(std::deque<ui::InputEvent>& out);
    std::string where() const;

    App& app_;
    std::vector<RouteStep> route_;
    std::size_t next_ = 0;
    int turnsOnStep_ = 0;
    std::string crash_;
    ui::PadMapper pad_;
    std::vector<ui::PadEvent::Button> held_;
    std::deque<ui::InputEvent> nextTurn_;       // key and button releases
    std::vector<ui::PadEvent::Button> release_;  // pad buttons to let go of next turn
    std::size_t typed_ = 0;
    float best_ = 0;     // go: the closest the player came
    int sinceBest_ = 0;  // go: turns since then
    int turn_ = 0;
    bool walked_ = false;  // go, fight: the step began in play
    bool spells_ = false;  // a fight has cast: walks defend with spells too
    int detour_ = 0;       // go: turns left of stepping aside
    bool detourRight_ = false;
};

}  // namespace tv::autopilot
