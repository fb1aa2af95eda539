#include "start/screens/StartScreens.h"

#include "app/Game.h"
#include "start/screens/Cr.h"
#include "start/screens/Frb.h"
#include "start/screens/Go.h"
#include "start/screens/Pop.h"
#include "start/screens/Strt.h"
#include "ui/Navigator.h"
#include "ui/ScreenStack.h"

namespace tv {

namespace {

template <class T>
ui::Navigator::Factory make(Game& game) {
    return [&game](const std::any&) { return std::make_unique<T>(game); };
}

}  // namespace

void RegisterStartScreens(Game& game) {
    ui::Navigator& nav = game.navigator();
    nav.registerScreen(screen_ids::frb, make<Frb>(game));
    nav.registerScreen(screen_ids::strt, make<Strt>(game));
    nav.registerScreen(screen_ids::cr, make<Cr>(game));
    nav.registerScreen(screen_ids::pop, make<Pop>(game));
    nav.registerScreen(screen_ids::go, make<Go>(game));
    nav.setTitle(screen_ids::strt);
    // An error that escapes a screen's handler: back to the title, and the popup says
    // which file and line.
    nav.screens().setErrorHandler([&game](const std::string& message) {
        game.navigator().resetToTitle();
        game.dispt(message);
    });
}

}  // namespace tv
