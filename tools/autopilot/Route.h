#pragma once
#include <string>
#include <vector>

namespace tv::autopilot {

// One step of a route: what the pilot does next, as the route file says it.
struct RouteStep {
    enum class Kind {
        Click,     // click SCREEN CONTROL: when the control can be clicked
        Type,      // type TEXT: the rest of the line, one key a turn
        Key,       // key NAME: Escape, Return, Tab, Space, Up, Down, Left, Right
        WaitNode,  // node NAME: until the quest runs that node (a level, "frw" for the end)
        WaitScreen,  // screen ID: until that screen is open
        WaitTurns,   // turns N
        Go,        // go X Z [RADIUS]: walks there (straight; the route's points avoid walls)
        Face,      // face X Z
        Use,       // use: presses the use binding
        Fight,     // fight RADIUS [cast]: fights every hostile enemy that comes within RADIUS,
                   // with the chosen spell while there is mana for it when "cast" is said
        Play,      // play: until the player can move, skipping cutscenes (Escape)
        Pick,      // pick SCREEN LIST TEXT: clicks the list's line that begins with TEXT
    };
    Kind kind = Kind::WaitTurns;
    std::vector<std::string> words;  // the arguments as written
    std::string text;                // type: the text
    float x = 0, z = 0, radius = 0;
    int count = 0;
    bool cast = false;  // fight: with the chosen spell
    int line = 0;  // in the route file, for messages
};

// Reads a route: one step a line, '#' starts a comment. Throws DataError naming the file
// and line of anything it cannot read.
std::vector<RouteStep> ReadRoute(const std::string& path);
std::vector<RouteStep> ParseRoute(const std::string& text, const std::string& name);

}  // namespace tv::autopilot
