/*
 * Drives GameServerLink through a fake UDP socket and a manual clock. Opening binds local port
 * 3092, CreateGame sends the new-game request, and only a "g" answer from the server's own address
 * sets the hosted game number. After that, poll sends a keep-alive every 20,000 ms while hosting
 * is true, and EndGame sends the game number.
 */
#include <gtest/gtest.h>

#include "lobby/GameServerLink.h"
#include "lobby/LobbyRequests.h"
#include "LobbyTestDoubles.h"

namespace tv::lobby {
namespace {

const UdpAddress kServer{0x7f000001, 677};

TEST(GameServerLink, CreationAnswerStartsTheKeepAlive) {
    tv::testing::FakeUdpSocket socket;
    tv::testing::ManualClock clock;
    GameServerLink link(socket, clock);
    ASSERT_TRUE(link.open(kServer));
    EXPECT_EQ(socket.localPort(), 3092);
    link.hosting = true;

    request::NewGame g{"Swamp", "", "1.2.3.4", "0", "ISDN", "main.qst", "Guests", "ann"};
    request::CreateGame(link, g);
    // The NewGame fields appear in order, separated by ":/".
    EXPECT_EQ(socket.sent.back(), "*/84338478>/0:/Swamp:/:/1.2.3.4:/0:/ISDN:/main.qst:/Guests:/ann:/0:/0*/");

    // Other commands, short datagrams and other senders change nothing; nothing is acknowledged.
    socket.deliver(kServer, "*/a:/1:/2:/0:/55");
    socket.deliver(kServer, "*/a:/1:/1:/0");
    socket.deliver(UdpAddress{0x7f000001, 9}, "*/a:/1:/1:/0:/66");
    link.poll();
    EXPECT_FALSE(link.hostedGameNumber().has_value());
    EXPECT_EQ(socket.sent.size(), 1u);

    socket.deliver(kServer, "*/g:/4:/1:/0:/77:/0*/");
    link.poll();
    ASSERT_EQ(link.hostedGameNumber(), 77);
    // At 19,999 ms nothing is due; the next millisecond reaches 20,000 and sends the keep-alive
    // carrying 77.
    clock.advance(19'999);
    link.poll();
    EXPECT_EQ(socket.sent.size(), 1u);
    clock.advance(1);
    link.poll();
    EXPECT_EQ(socket.sent.back(), "*/84338478>/3:/77*/");

    link.hosting = false;  // the game is over: no more keep-alives
    clock.advance(20'000);
    link.poll();
    EXPECT_EQ(socket.sent.size(), 2u);
    // EndGame still sends after hosting is cleared, using the stored number 77.
    request::EndGame(link);
    EXPECT_EQ(socket.sent.back(), "*/84338478>/2:/77*/");
}

}  // namespace
}  // namespace tv::lobby
