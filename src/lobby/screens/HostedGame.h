#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "lobby/GameServerLink.h"
#include "multiplayer/CoopSession.h"
#include "platform/udp/UdpSocket.h"
#include "ui/Pollers.h"

namespace tv {

struct Game;

// The host's side of a listed game, for the game loader: announces the new game
// over the in-game socket, keeps it listed every 20 s once the server has numbered
// it (polled from the frame loop), and withdraws it when the game ends or this goes.
// The game's name, password, guild flag and speed are the new-game popup's.
class HostedGame : public ListedGame {
public:
    HostedGame(Game& game, std::unique_ptr<UdpSocket> socket);
    ~HostedGame() override;
    HostedGame(const HostedGame&) = delete;
    HostedGame& operator=(const HostedGame&) = delete;

    // False when the in-game socket cannot be bound.
    bool announce(const UdpAddress& server, const std::string& localAddress, const std::string& questFile,
                  std::uint16_t localPort = lobby::kInGameLocalPort);
    // Game over, leaving through the menu, the export screen: the game is withdrawn
    // (while it is a hosted multiplayer game) and the socket closed.
    void end();
    // The game ended, whatever the flags say by now: withdrawn and the socket closed.
    void withdraw() override;

    std::optional<std::int32_t> hostedGameNumber() const { return link_.hostedGameNumber(); }
    bool keepAliveRunning() const { return link_.keepAliveRunning(); }
    bool isOpen() const { return link_.isOpen(); }

private:
    Game& game_;
    std::unique_ptr<UdpSocket> socket_;
    lobby::GameServerLink link_;
    ui::Pollers::Registration poll_;
};

}  // namespace tv
