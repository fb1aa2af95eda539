/*
 * Drives the host's in-game socket. poll sends keep-alives and drains replies. A game-created
 * reply from the server stores the hosted game's number and starts the keep-alive timer, so
 * keep-alives begin only after that reply.
 */
#include "lobby/GameServerLink.h"

#include "lobby/LobbyText.h"

namespace tv::lobby {

bool GameServerLink::open(const UdpAddress& server, std::uint16_t localPort) {
    // Reopening closes first, which stops keep-alives and forgets the hosted game number.
    close();
    server_ = server;
    return socket_.open("", localPort);
}

void GameServerLink::close() {
    socket_.close();
    keepAlive_.stop();
    hostedGameNumber_.reset();
}

void GameServerLink::GameServerSend(std::int32_t service, std::int16_t code, std::string_view payload) {
    // Before open has set the server, sends are dropped.
    if (!server_) return;
    socket_.sendTo(*server_, FrameClientRecord(service, code, payload, nullptr));
}

void GameServerLink::poll() {
    if (keepAlive_.fired(clock_.nowMs()) && hosting && hostedGameNumber_)
        GameServerSend(kGameService, game::kKeepAlive, std::to_string(*hostedGameNumber_));
    // At most 64 datagrams are read per poll, so a flood cannot hold a frame. Datagrams from any
    // other address are ignored.
    for (int i = 0; i < 64 && socket_.isOpen(); ++i) {
        auto datagram = socket_.receive();
        if (!datagram) break;
        if (server_ && datagram->from == *server_) handleDatagram(datagram->bytes);
    }
}

void GameServerLink::handleDatagram(std::string_view bytes) {
    auto fields = SplitOn(bytes, kFieldSeparator);
    // Field 2 holds the command and field 4 the game number. Anything else, or an unparsable
    // number, is skipped.
    if (fields.size() < 5) return;
    auto command = ParseInt16(fields[2]);
    if (!command || *command != cmd::kGameCreated) return;
    auto number = ParseInt32(fields[4]);
    if (!number) return;
    hostedGameNumber_ = *number;
    keepAlive_.start(clock_.nowMs());
}

}  // namespace tv::lobby
