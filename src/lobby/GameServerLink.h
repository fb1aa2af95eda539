#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lobby/IntervalTimer.h"
#include "lobby/LobbyProtocol.h"
#include "platform/Clock.h"
#include "platform/udp/UdpSocket.h"

namespace tv::lobby {

// The host's in-game socket: announces the hosted game, keeps it listed every
// 20 s once the server has given its number, and withdraws it at the end.
// Its datagrams are not framed as lobby records: the whole datagram is split
// on ":/", nothing is acknowledged and no client id is checked.
class GameServerLink {
public:
    GameServerLink(UdpSocket& socket, Clock& clock) : socket_(socket), clock_(clock) {}

    // Binds the in-game socket (3092 by default) and sets the server's address.
    bool open(const UdpAddress& server, std::uint16_t localPort = kInGameLocalPort);
    void close();
    bool isOpen() const { return socket_.isOpen(); }

    // The same framing as LobbySend, without the return address.
    void GameServerSend(std::int32_t service, std::int16_t code, std::string_view payload);

    // Keep-alives are sent only while this is set (multiplayerActive and hostingGame).
    bool hosting = false;

    void poll();
    void handleDatagram(std::string_view bytes);

    std::optional<std::int32_t> hostedGameNumber() const { return hostedGameNumber_; }
    bool keepAliveRunning() const { return keepAlive_.running(); }

private:
    UdpSocket& socket_;
    Clock& clock_;
    std::optional<UdpAddress> server_;
    std::optional<std::int32_t> hostedGameNumber_;
    IntervalTimer keepAlive_{kGameKeepAliveMs};
};

}  // namespace tv::lobby
