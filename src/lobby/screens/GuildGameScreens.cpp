/*
 * Registers the guild screens and the game-creating and game-joining popups with the navigator.
 * Register builds a factory for each screen id. The factory takes the lobby client from the
 * opening argument and throws std::logic_error when none is given.
 */
#include "lobby/screens/GuildGameScreens.h"

#include <stdexcept>

#include "app/Game.h"
#include "lobby/screens/GamePopups.h"
#include "lobby/screens/LobbyScreenParts.h"
#include "lobby/screens/GuildHouse.h"
#include "lobby/screens/GuildPopups.h"
#include "lobby/screens/LobbyScreenIds.h"
#include "ui/Navigator.h"

namespace tv {

namespace {
template <class ScreenT>
void Register(Game& game, const char* id) {
    // The id pointer is captured by value, so the string it points to must outlive the
    // registration.
    game.navigator().registerScreen(id, [&game, id](const std::any& argument) {
        lobby::LobbyClient* client = LobbyClientArgument(argument);
        // Opened without the lobby's client, the screen would have nothing to work on.
        if (!client) throw std::logic_error(std::string(id) + " needs the lobby");
        return std::make_unique<ScreenT>(game, *client);
    });
}
}  // namespace

void RegisterGuildGameScreens(Game& game) {
    Register<GuildHouse>(game, screen_ids::Form5);
    Register<NewGuildPopup>(game, screen_ids::Form3a);
    Register<JoinGuildPopup>(game, screen_ids::Form6);
    Register<GuildPasswordPopup>(game, screen_ids::gpa);
    Register<CreateGamePopup>(game, screen_ids::creategame);
    Register<QuestChoicePopup>(game, screen_ids::mphostpopa);
    Register<GamePasswordPopup>(game, screen_ids::gpass);
}

}  // namespace tv
