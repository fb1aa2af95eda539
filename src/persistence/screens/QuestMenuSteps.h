#pragma once
#include <functional>

namespace tv {

struct Game;
struct NodeStart;
namespace ui {
class Screen;
struct FileChoice;
}  // namespace ui

// Steps the quest menus (the main quest's and a custom quest's) share.

// A quest screen hands over to the game (creation or a loaded level): the title hides
// and the quest screen goes.
void LeaveTitle(Game& game, ui::Screen& questScreen);

// The "Open Thornvale Save" dialog in the saves folder; a cancelled dialog calls nothing.
void ChooseSave(Game& game, std::function<void(const ui::FileChoice&)> chosen);

// The quest screen's Close: back to the title; while a co-op game is being set up, back
// to the quest choice (hosting) or to the lobby, which the join is given up for.
void CloseQuestMenu(Game& game, ui::Screen& questScreen);

// A custom quest chosen for a co-op game cannot be read: the set-up is given up, the
// quest screen and the quest choice go, and the lobby says so.
void AbandonCoopQuestSetUp(Game& game, ui::Screen& questScreen);

// A save was read: the title music stops, the title and the quest screen go, and the
// saved node runs.
void ResumeSavedGame(Game& game, ui::Screen& questScreen, const NodeStart& resume);

}  // namespace tv
