#include <gtest/gtest.h>

#include "lobby/LobbyConnection.h"
#include "lobby/LobbyRequests.h"
#include "lobby/LobbyText.h"
#include "LobbyTestDoubles.h"

namespace tv::lobby {
namespace {

using tv::testing::FakeUdpSocket;
using tv::testing::FixedRandom;
using tv::testing::ManualClock;
using tv::testing::RecordingHandler;

const UdpAddress kServer{0x7f000001, 677};

class LobbyConnectionTest : public ::testing::Test {
protected:
    LobbyConnectionTest() : lobby(socket, clock, handler) {
        lobby.bind(450);
        lobby.setServer(kServer);
        lobby.clientId = 123;
        lobby.localAddress = "10.0.0.5";
    }
    std::string ack(const std::string& token) { return "*/1>/0:/" + token + ">/123<>10.0.0.5>/450*/"; }
    // Queues the bytes as if they came from the server and polls once, so handling is done when
    // deliver returns.
    void deliver(std::string bytes) {
        socket.deliver(kServer, std::move(bytes));
        lobby.poll();
    }

    FakeUdpSocket socket;
    ManualClock clock;
    RecordingHandler handler;
    LobbyConnection lobby;
};

TEST_F(LobbyConnectionTest, TwoRecordsAreAcknowledgedAndHandledInOrder) {
    // Commands 4 and 7 map to rooms-cleared and users-cleared. Each record is acknowledged as it
    // is taken, in datagram order.
    deliver("*/a:/5:/4:/123*/*/b:/6:/7:/123*/");
    EXPECT_EQ(socket.sent, (std::vector<std::string>{ack("a"), ack("b")}));
    EXPECT_EQ(handler.events, (std::vector<std::string>{"rooms-cleared", "users-cleared"}));
    EXPECT_EQ(socket.lastTo, kServer);
}

TEST_F(LobbyConnectionTest, AnotherClientsRecordIsOnlyAcknowledged) {
    // Client id 124 is not this connection's 123. The record is acknowledged but neither handled
    // nor entered in the repeat table.
    deliver("*/t:/9:/4:/124*/");
    EXPECT_EQ(socket.sent, std::vector<std::string>{ack("t")});
    EXPECT_TRUE(handler.events.empty());
    // Not remembered either: the same number for this client is handled.
    deliver("*/u:/9:/4:/123*/");
    EXPECT_EQ(handler.events, std::vector<std::string>{"rooms-cleared"});
}

TEST_F(LobbyConnectionTest, RepeatIsDroppedWithinSixtyTicksAndHandledAfterAScan) {
    // lobbyTicks follows the clock in whole seconds and is updated only by a poll. The second
    // delivery, at tick 30, repeats number 5 and is dropped. The delivery at tick 61 scans the
    // table and frees number 5, since more than 60 ticks have passed, so the last copy is handled.
    deliver("*/a:/5:/4:/123*/");
    clock.advance(30'000);
    deliver("*/a:/5:/4:/123*/");
    EXPECT_EQ(handler.events.size(), 1u);
    EXPECT_EQ(socket.sent.size(), 2u);  // both acknowledged

    clock.advance(31'000);  // lobbyTicks 61
    EXPECT_EQ(lobby.lobbyTicks, 30);
    deliver("*/c:/6:/7:/123*/");  // its scan frees entry 5
    EXPECT_EQ(lobby.lobbyTicks, 61);
    deliver("*/a:/5:/4:/123*/");
    EXPECT_EQ(handler.events, (std::vector<std::string>{"rooms-cleared", "users-cleared", "rooms-cleared"}));
}

TEST_F(LobbyConnectionTest, EmptyPiecesAndEmptyDatagramsAreIgnored) {
    // An empty datagram and empty pieces between marks bring no acknowledgement. Command 9 is
    // users-complete.
    deliver("");
    deliver("*/*/*/");
    deliver("*/x:/1:/9:/123");  // no closing mark: still a record
    EXPECT_EQ(socket.sent, std::vector<std::string>{ack("x")});
    EXPECT_EQ(handler.events, std::vector<std::string>{"users-complete"});
}

TEST_F(LobbyConnectionTest, DatagramsFromOtherAddressesAreDropped) {
    lobby.startWatchdog();
    // Port 678 is not the server's. The datagram is counted as stray and is neither acknowledged,
    // handled nor taken as a sign of life, so the watchdog still fires at 65,000 plus 535 ms.
    socket.deliver(UdpAddress{0x7f000001, 678}, "*/a:/5:/4:/123*/");
    clock.advance(65'000);
    lobby.poll();
    EXPECT_TRUE(socket.sent.empty());
    EXPECT_TRUE(handler.events.empty());
    EXPECT_EQ(lobby.strayDatagrams(), 1u);
    clock.advance(535);
    lobby.poll();
    EXPECT_EQ(handler.events, std::vector<std::string>{"connection-lost"});
}

TEST_F(LobbyConnectionTest, LoginCarriesTheReturnAddress) {
    // The ":/" inside the password is sent as ":\" so that it cannot split the field; "1.3" and
    // the return address follow it.
    request::Login(lobby, "Guests", "bob", "pa:/ss");
    EXPECT_EQ(socket.sent.back(), "*/1>/4:/Guests:/bob:/pa:\\ss:/1.3>/123<>10.0.0.5>/450*/");
}

TEST_F(LobbyConnectionTest, AfterLoginRecordsGoInTheirFixedOrder) {
    // The user number from the login reply appears in each of the four records.
    lobby.lobbyUserNumber = 17;
    request::AfterLogin(lobby);
    EXPECT_EQ(socket.sent, (std::vector<std::string>{"*/84338478>/4:/17>/123<>10.0.0.5>/450*/", "*/1>/7:/17*/",
                                                     "*/84338478>/1:/17>/123<>10.0.0.5>/450*/", "*/13493993>/0:/17*/"}));
}

TEST_F(LobbyConnectionTest, KeepAlivesRunOnlyWhileLoggedIn) {
    // Before login a poll sends no keep-alive. Once logged in, each of ten 5000 ms polls sends the
    // fast one, and the slow one goes out once in the ten. The 55 ticks cover all 55,000 ms, the
    // first 5000 included.
    clock.advance(5000);
    lobby.poll();
    EXPECT_TRUE(socket.sent.empty());
    lobby.loggedIn = true;
    lobby.lobbyUserNumber = 17;
    for (int i = 0; i < 10; ++i) {
        clock.advance(5000);
        lobby.poll();
    }
    int fast = 0, slow = 0;
    for (const auto& s : socket.sent) {
        fast += s == "*/1>/2:/17*/";
        slow += s == "*/1>/7:/17*/";
    }
    EXPECT_EQ(fast, 10);
    EXPECT_EQ(slow, 1);  // at 50000 ms
    EXPECT_EQ(lobby.lobbyTicks, 55);
}

TEST_F(LobbyConnectionTest, WatchdogFiresAfterSilenceAndAnyDatagramRestartsIt) {
    // 65,535 ms of silence fires the watchdog. Each 65,000 ms gap here ends with a datagram, even
    // an empty one or one for another client id, and that restarts the count. Then 65,534 ms plus
    // 1 ms fires it once, after which the watchdog stops, and 200,000 ms more add no event.
    lobby.startWatchdog();
    clock.advance(65'000);
    lobby.poll();
    // Not logged in, another client id: it still proves the server is alive.
    deliver("*/a:/5:/4:/999*/");
    clock.advance(65'000);
    lobby.poll();
    deliver("");
    clock.advance(65'534);
    lobby.poll();
    EXPECT_TRUE(handler.events.empty());
    clock.advance(1);
    lobby.poll();
    EXPECT_EQ(handler.events, std::vector<std::string>{"connection-lost"});
    EXPECT_FALSE(lobby.watchdogRunning());
    clock.advance(200'000);
    lobby.poll();
    EXPECT_EQ(handler.events.size(), 1u);
}

TEST_F(LobbyConnectionTest, AHandlerThatClosesTheLobbyStopsTheDatagram) {
    // Its onExpelled closes the connection partway through the datagram. The second record,
    // command 4, must then not reach the handler.
    struct Closer : RecordingHandler {
        LobbyConnection* lobby = nullptr;
        void onExpelled() override {
            add("expelled");
            lobby->close();
        }
    } closer;
    LobbyConnection c(socket, clock, closer);
    closer.lobby = &c;
    c.bind(450);
    c.setServer(kServer);
    c.clientId = 123;
    c.handleDatagram("*/a:/1:/29:/123*/*/b:/2:/4:/123*/");
    EXPECT_EQ(closer.events, std::vector<std::string>{"expelled"});
}

// Uses a connection of its own. A draw of 0 gives 1, 0.5 gives 500,001 and the largest float below
// 1 gives 1,000,001, and the last draw is stored as clientId.
TEST(ClientId, DrawnFromOneToAMillionAndOne) {
    FakeUdpSocket socket;
    ManualClock clock;
    RecordingHandler handler;
    LobbyConnection lobby(socket, clock, handler);
    FixedRandom r(0.0f);
    EXPECT_EQ(lobby.drawClientId(r), 1);
    r.value = 0.99999994f;  // the largest Single below 1
    EXPECT_EQ(lobby.drawClientId(r), 1000001);
    r.value = 0.5f;
    EXPECT_EQ(lobby.drawClientId(r), 500001);
    EXPECT_EQ(lobby.clientId, 500001);
}

}  // namespace
}  // namespace tv::lobby
