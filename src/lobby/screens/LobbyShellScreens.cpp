/*
 * Registers the lobby shell's screen factories with the navigator. The platform is moved into one
 * shared const copy that every factory captures, so it outlives this call and is read by each
 * screen built later. Form1 and the game loader open without an argument. The login, registration,
 * connecting and update screens open only with a client. The message popups open either way and
 * keep a null client.
 */
#include "lobby/screens/LobbyShellScreens.h"

#include <memory>

#include "app/Game.h"
#include "lobby/screens/Dlpa.h"
#include "lobby/screens/Form1.h"
#include "lobby/screens/GameLoader.h"
#include "lobby/screens/LobbyPopups.h"
#include "lobby/screens/LobbyScreenIds.h"
#include "lobby/screens/LoginScreens.h"
#include "quest/screens/GameScreenIds.h"
#include "ui/Navigator.h"

namespace tv {

void RegisterLobbyShellScreens(Game& game, LobbyPlatform platform) {
    auto shared = std::make_shared<const LobbyPlatform>(std::move(platform));
    ui::Navigator& nav = game.navigator();
    // The factories capture game by reference, so the Game must outlive the navigator's
    // registrations.
    nav.registerScreen(screen_ids::Form1, [&game, shared](const std::any&) {
        return std::make_unique<Form1>(game, *shared);
    });
    // The screens of a running lobby are opened with its client; without one they do not open.
    auto withClient = [&nav](const char* id, auto make) {
        nav.registerScreen(id, [make](const std::any& argument) -> std::unique_ptr<ui::Screen> {
            lobby::LobbyClient* client = LobbyClientArgument(argument);
            if (!client) return nullptr;
            return make(*client);
        });
    };
    withClient(screen_ids::mppopa, [&game, shared](lobby::LobbyClient& c) {
        // Without a detectAddress function, the login popup starts with the loopback address.
        return std::make_unique<Mppopa>(game, c, shared->detectAddress ? shared->detectAddress() : "127.0.0.1");
    });
    nav.registerScreen(screen_ids::hlload, [&game, shared](const std::any&) {
        return std::make_unique<GameLoader>(game, *shared);
    });
    withClient(screen_ids::Form2, [&game](lobby::LobbyClient& c) { return std::make_unique<Form2>(game, c); });
    withClient(screen_ids::hlconnect, [&game](lobby::LobbyClient& c) { return std::make_unique<Hlconnect>(game, c); });
    withClient(screen_ids::dlpa, [&game, shared](lobby::LobbyClient& c) {
        // Each update screen gets a new picture loader from the platform.
        return std::make_unique<Dlpa>(game, c, shared->makePictureLoader());
    });
    // Registers one factory per kind, each capturing its own kind, under the id LobbyPopupId gives
    // it.
    for (lobby::Popup kind : {lobby::Popup::Hlpo, lobby::Popup::Hlpop, lobby::Popup::Hlpopa, lobby::Popup::Hlpopb})
        nav.registerScreen(LobbyPopupId(kind), [&game, kind](const std::any& argument) {
            return std::make_unique<LobbyMessagePopup>(game, kind, LobbyClientArgument(argument));
        });
}

}  // namespace tv
