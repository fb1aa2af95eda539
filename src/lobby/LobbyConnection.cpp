/*
 * Keeps the lobby's UDP socket, its millisecond timers and the handler together. poll() first
 * counts elapsed one-second ticks, sends keep-alives while logged in and reports a lapsed
 * watchdog, then drains a bounded number of datagrams. Only datagrams from the server address
 * reach handleDatagram. There each record is acknowledged, dropped unless addressed to this
 * clientId, de-duplicated by message number through the seen table and passed to
 * DispatchLobbyCommand. LobbySend sends nothing until setServer has been called.
 */
#include "lobby/LobbyConnection.h"

#include <cmath>

#include "lobby/LobbyDispatch.h"
#include "lobby/LobbyText.h"

namespace tv::lobby {

LobbyConnection::LobbyConnection(UdpSocket& socket, Clock& clock, LobbyHandler& handler)
    : socket_(socket), clock_(clock), handler_(handler) {
    // The lobby screen's timers run while it is loaded, whether logged in or not.
    std::uint32_t now = clock_.nowMs();
    // The three periodic timers start here, but the watchdog does not; it runs only after
    // startWatchdog().
    tickTimer_.start(now);
    keepAliveTimer_.start(now);
    slowKeepAliveTimer_.start(now);
}

bool LobbyConnection::bind(std::uint16_t localPort) { return socket_.open("", localPort); }

void LobbyConnection::close() {
    socket_.close();
    // Stopping the watchdog keeps a closed lobby from reporting a lost connection on a later poll.
    watchdog_.stop();
}

std::int32_t LobbyConnection::drawClientId(Random& random) {
    // Rounded to the nearest whole number, ties to even (the default rounding mode).
    double drawn = static_cast<double>(random.next()) * 1000000.0 + 1.0;
    clientId = static_cast<std::int32_t>(std::nearbyint(drawn));
    return clientId;
}

void LobbyConnection::LobbySend(bool withReturnAddress, std::int32_t service, std::int16_t code,
                                std::string_view payload) {
    // Before setServer there is no destination, so the record is dropped without notice.
    if (!server_) return;
    // The return address (clientId, escaped local address, bound port) is framed in only when
    // withReturnAddress is set.
    ReturnAddress ra{clientId, localAddress, socket_.localPort()};
    socket_.sendTo(*server_, FrameClientRecord(service, code, payload, withReturnAddress ? &ra : nullptr));
}

void LobbyConnection::startWatchdog() { watchdog_.start(clock_.nowMs()); }

void LobbyConnection::poll() {
    std::uint32_t now = clock_.nowMs();
    // Adds only whole intervals, so lobbyTicks counts seconds; the seen-message table ages entries
    // by this count.
    lobbyTicks += static_cast<std::int32_t>(tickTimer_.elapsedIntervals(now));
    if (keepAliveTimer_.fired(now) && loggedIn)
        LobbySend(false, kAccountService, account::kKeepAlive, std::to_string(lobbyUserNumber));
    if (slowKeepAliveTimer_.fired(now) && loggedIn)
        LobbySend(false, kAccountService, account::kSlowKeepAlive, std::to_string(lobbyUserNumber));
    // Stopped before the handler runs, so a lapse is reported once; the handler may start it
    // again.
    if (watchdog_.fired(now)) {
        watchdog_.stop();
        handler_.onConnectionLost();
    }

    // isOpen is rechecked on each pass because a handler may close the socket while records are
    // handled.
    for (int i = 0; i < kMaxDatagramsPerPoll && socket_.isOpen(); ++i) {
        auto datagram = socket_.receive();
        if (!datagram) break;
        if (!server_ || datagram->from != *server_) {
            ++strayDatagrams_;
            continue;
        }
        handleDatagram(datagram->bytes);
    }
}

void LobbyConnection::handleDatagram(std::string_view bytes) {
    // Any datagram at all proves the server is alive.
    if (watchdog_.running()) startWatchdog();
    if (bytes.empty()) return;
    std::size_t handled = 0;
    for (std::string_view piece : SplitOn(bytes, kRecordMark)) {
        if (piece.empty()) continue;
        // Only non-empty pieces count, so the 513th record and all after it are ignored.
        if (++handled > kMaxRecordsPerDatagram) break;
        handleRecord(piece);
        // A handler may have closed the lobby (logout, expulsion): stop here.
        if (!socket_.isOpen()) break;
    }
}

void LobbyConnection::handleRecord(std::string_view record) {
    std::vector<std::string_view> fields = SplitOn(record, kFieldSeparator);
    // The first field is acknowledged before any check, so records for another client and repeated
    // records are acknowledged too.
    LobbySend(true, kAccountService, account::kAck, fields[0]);
    // The last field names the addressee; a record for a different clientId, or with no number
    // there, goes no further.
    auto addressee = ParseInt32(fields.back());
    if (!addressee || *addressee != clientId) return;
    if (fields.size() < 2) return;
    auto number = ParseInt32(fields[1]);
    // Field 1 is the message number; a number still held in the seen table is acknowledged but not
    // handled again.
    if (!number || seen_.IsMessageSeen(*number)) return;
    seen_.RememberMessage(*number, lobbyTicks);
    DispatchLobbyCommand(fields, handler_);
}

}  // namespace tv::lobby
