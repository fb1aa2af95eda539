#pragma once

namespace tv {

struct Game;
namespace ui {
class Screen;
}

// A quest screen hands over to the game (creation or a loaded level): the title hides
// and the quest screen goes.
void LeaveTitle(Game& game, ui::Screen& questScreen);

}  // namespace tv
