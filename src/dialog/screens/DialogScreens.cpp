#include "dialog/screens/DialogScreens.h"

#include <memory>

#include "app/Game.h"
#include "dialog/screens/Frd.h"
#include "dialog/screens/Frw.h"
#include "dialog/screens/Scr.h"
#include "quest/screens/GameScreenIds.h"
#include "ui/Navigator.h"

namespace tv {

namespace {

// The node file the quest runner opened the screen for; none when opened bare.
NodeFile NodeOf(const std::any& argument) {
    const auto* node = std::any_cast<NodeFile>(&argument);
    return node ? *node : NodeFile{};
}

}  // namespace

void RegisterDialogScreens(Game& game) {
    // Whether the choice just taken leads to another dialog outlives each dialog screen.
    auto dialogs = std::make_shared<DialogState>();
    ui::Navigator& nav = game.navigator();
    nav.registerScreen(screen_ids::frd, [&game, dialogs](const std::any& argument) {
        return std::make_unique<Frd>(game, *dialogs, NodeOf(argument));
    });
    nav.registerScreen(screen_ids::scr, [&game](const std::any& argument) {
        return std::make_unique<Scr>(game, NodeOf(argument));
    });
    nav.registerScreen(screen_ids::frw, [&game](const std::any&) { return std::make_unique<Frw>(game); });
}

}  // namespace tv
