/*
 * Owns the socket and lobby link through which a hosted game is listed. announce opens the link,
 * starts polling it and announces the game. withdraw and end stop polling and close the link. The
 * destructor calls end.
 */
#include "lobby/screens/HostedGame.h"

#include "app/Game.h"
#include "lobby/GamesModel.h"
#include "lobby/LobbyRequests.h"

namespace tv {

HostedGame::HostedGame(Game& game, std::unique_ptr<UdpSocket> socket)
    : game_(game), socket_(std::move(socket)), link_(*socket_, game.clock()) {}

HostedGame::~HostedGame() { end(); }

bool HostedGame::announce(const UdpAddress& server, const std::string& localAddress, const std::string& questFile,
                          std::uint16_t localPort) {
    // On failure no poller is added; the caller closes its transport.
    if (!link_.open(server, localPort)) return false;
    poll_ = game_.pollers().add("in-game socket", [this](std::uint32_t) { link_.poll(); });
    const lobby::LobbyState& lobby = game_.lobby;
    lobby::GamesModel(game_.lobby, game_.session).announceHostedGame(link_, localAddress, questFile, lobby.guildName,
                                                      lobby.displayName);
    return true;
}

void HostedGame::withdraw() {
    if (!link_.isOpen()) return;
    // EndGame is sent only once a game number is known.
    if (link_.hostedGameNumber()) lobby::request::EndGame(link_);
    link_.hosting = false;
    poll_.reset();
    link_.close();
}

void HostedGame::end() {
    // A closed link returns early, so end after withdraw does nothing.
    if (!link_.isOpen()) return;
    lobby::GamesModel(game_.lobby, game_.session).endHostedGame(link_);
    poll_.reset();
    link_.close();
}

}  // namespace tv
