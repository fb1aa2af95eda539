#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lobby/IntervalTimer.h"
#include "lobby/LobbyHandler.h"
#include "lobby/LobbyProtocol.h"
#include "lobby/SeenMessageTable.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/udp/UdpSocket.h"

namespace tv::lobby {

// The lobby socket and its timers: frames and sends client records, receives
// the server's datagrams, acknowledges, filters and de-duplicates their
// records and hands each command to the handler. Polled from the frame loop.
class LobbyConnection {
public:
    LobbyConnection(UdpSocket& socket, Clock& clock, LobbyHandler& handler);

    // Binds the lobby socket to a local port (any local address), closing it first.
    bool bind(std::uint16_t localPort);
    void close();
    bool isOpen() const { return socket_.isOpen(); }

    // Where the server is (resolved by the caller, port 677 in the field).
    // Datagrams from any other address are dropped unseen: only the server
    // may talk to the lobby socket.
    void setServer(const UdpAddress& address) { server_ = address; }
    const std::optional<UdpAddress>& server() const { return server_; }

    // A fresh clientId for a registration or login: 1 to 1000001.
    std::int32_t drawClientId(Random& random);

    // Frames one record and sends it to the server; the payload goes in as given.
    void LobbySend(bool withReturnAddress, std::int32_t service, std::int16_t code, std::string_view payload);

    // Runs the timers, then reads every waiting datagram.
    void poll();
    // One datagram from the server (poll() calls this; tests and fuzzing too).
    void handleDatagram(std::string_view bytes);

    void startWatchdog();
    void stopWatchdog() { watchdog_.stop(); }
    bool watchdogRunning() const { return watchdog_.running(); }

    SeenMessageTable& seenMessages() { return seen_; }

    // Lobby state shared with the screens.
    std::int32_t clientId = 0;
    std::string localAddress;  // escaped, as sent in the return address
    std::int16_t lobbyUserNumber = 0;
    bool loggedIn = false;
    std::int32_t lobbyTicks = 0;

    std::uint16_t localPort() const { return socket_.localPort(); }
    // Datagrams from addresses other than the server's, dropped.
    std::uint64_t strayDatagrams() const { return strayDatagrams_; }

    // Records handled per datagram at most; the rest of a longer one is ignored.
    static constexpr std::size_t kMaxRecordsPerDatagram = 512;
    // Datagrams read per poll at most, so one frame cannot be held up for long.
    static constexpr int kMaxDatagramsPerPoll = 256;

private:
    void handleRecord(std::string_view record);

    UdpSocket& socket_;
    Clock& clock_;
    LobbyHandler& handler_;
    std::optional<UdpAddress> server_;
    SeenMessageTable seen_;
    IntervalTimer tickTimer_{kTickIntervalMs};
    IntervalTimer keepAliveTimer_{kKeepAliveMs};
    IntervalTimer slowKeepAliveTimer_{kSlowKeepAliveMs};
    IntervalTimer watchdog_{kWatchdogMs};
    std::uint64_t strayDatagrams_ = 0;
};

}  // namespace tv::lobby
