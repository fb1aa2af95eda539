// Whole conversations between real lobby clients and the real server.
#include <gtest/gtest.h>

#include <set>

#include "LobbyHarness.h"
#include "lobby/GameServerLink.h"
#include "server/PasswordHasher.h"

namespace tv::testing {
namespace {

ScriptedClient& Join(LobbyHarness& h, const std::string& name, float draw) { return h.join(name, draw); }

std::string UserLine(const ScriptedClient& c, const std::string& name) {
    return "user " + name + " " + std::to_string(c.lobby.lobbyUserNumber);
}

TEST(Conversation, RegisterLogInAndReceiveTheLobby) {
    LobbyHarness h;
    ScriptedClient& ann = Join(h, "ann", 0.25f);
    EXPECT_TRUE(ann.saw("registration 0"));
    EXPECT_TRUE(ann.saw("login 0 " + std::to_string(ann.lobby.lobbyUserNumber) + " 0"));
    EXPECT_TRUE(ann.saw("leader false"));
    EXPECT_TRUE(ann.saw("download 127.0.0.1:8080/banner.gif 2"));
    EXPECT_TRUE(ann.saw("download 127.0.0.1:8080/news.rtf 3"));
    EXPECT_TRUE(ann.saw("games-cleared"));
    for (const char* e : {"rooms-cleared", "room Lobby", "room Adventurers", "room Trade"}) EXPECT_TRUE(ann.saw(e)) << e;
    EXPECT_EQ(h.server->loggedInCount(), 1u);

    // Keep-alives keep the user logged in well past the silence limit.
    h.advance(300'000, 5000);
    EXPECT_EQ(h.server->loggedInCount(), 1u);
    EXPECT_FALSE(ann.saw("connection-lost"));

    // Logging out ends the session at once.
    lobby::request::Logout(ann.lobby);
    ASSERT_TRUE(h.pump([&] { return h.server->loggedInCount() == 0; }));
}

TEST(Conversation, LoginRefusals) {
    LobbyHarness h([](server::ServerConfig& c) { c.updatePackage = "127.0.0.1:8080/thornvale-update.exe"; });
    Join(h, "ann", 0.25f);
    ScriptedClient& other = h.client();
    struct Case {
        const char* guild;
        const char* user;
        const char* password;
        const char* reply;
    } cases[] = {
        {"Guests", "nobody", "x", "login 1 0 0"},
        {"Guests", "ann", "wrong", "login 5 0 0"},
        {"Wolves", "ann", "secret-ann", "login 2 0 0"},  // no such guild
        {"Guests", "ANN", "secret-ann", "login 3 0 0"},  // logged in elsewhere; names ignore case
    };
    float draw = 0.1f;
    for (const auto& c : cases) {
        other.events.clear();
        other.loginAs(c.guild, c.user, c.password, draw += 0.01f);
        EXPECT_TRUE(h.pump([&] { return !other.events.empty(); })) << c.reply;
        EXPECT_EQ(other.events, std::vector<std::string>{c.reply});
    }
    // An older client is told to update.
    other.events.clear();
    other.lobby.LobbySend(true, lobby::kAccountService, lobby::account::kLogin, "Guests:/ann:/secret-ann:/1.2");
    EXPECT_TRUE(h.pump([&] { return other.saw("download 127.0.0.1:8080/thornvale-update.exe 1"); }));
    EXPECT_EQ(other.events.front(), "login 13 0 0");
    // Registering a taken name.
    other.events.clear();
    other.registerAs("Ann", "pw", 0.77f);
    EXPECT_TRUE(h.pump([&] { return other.saw("registration 1"); }));
}

TEST(Conversation, ChatInARoomAndPrivateLines) {
    LobbyHarness h;
    ScriptedClient& ann = Join(h, "ann", 0.25f);
    ScriptedClient& bob = Join(h, "bob", 0.35f);
    lobby::request::ChooseRoom(ann.lobby, "Lobby");
    ASSERT_TRUE(h.pump([&] { return ann.saw("users-complete"); }));
    ann.events.clear();

    lobby::request::ChooseRoom(bob.lobby, "lobby");  // letter case does not matter
    ASSERT_TRUE(h.pump([&] { return bob.saw("users-complete") && ann.sawPrefix("user bob"); }));
    EXPECT_EQ(ann.events, std::vector<std::string>{UserLine(bob, "bob")});
    std::vector<std::string> joined(bob.events.end() - 4, bob.events.end());
    EXPECT_EQ(joined, (std::vector<std::string>{"users-cleared", UserLine(ann, "ann"), UserLine(bob, "bob"),
                                                "users-complete"}));

    ann.events.clear();
    bob.events.clear();
    lobby::request::ChatLine(ann.lobby, "hello: /all");
    lobby::request::PrivateLine(bob.lobby, ann.lobby.lobbyUserNumber, "psst |Private| ann");
    ASSERT_TRUE(h.pump([&] { return bob.sawPrefix("chat") && ann.sawPrefix("chat"); }));
    h.settle();
    EXPECT_EQ(bob.events, std::vector<std::string>{"chat ann: hello: /all"});
    EXPECT_EQ(ann.events, std::vector<std::string>{"chat |Private| bob: psst (Private( ann"});

    // A line sent under someone else's user number is ignored.
    bob.lobby.LobbySend(false, lobby::kChatService, lobby::chat::kChatLine,
                        std::to_string(ann.lobby.lobbyUserNumber) + ":/forged");
    h.settle();
    EXPECT_FALSE(bob.sawPrefix("chat ann: forged"));
    EXPECT_EQ(ann.events.size(), 1u);

    // Leaving for another room tells those left behind.
    lobby::request::ChooseRoom(bob.lobby, "Trade");
    ASSERT_TRUE(h.pump([&] { return ann.sawPrefix("left"); }));
    EXPECT_TRUE(ann.saw("left " + std::to_string(bob.lobby.lobbyUserNumber) + " Lobby"));
}

TEST(Conversation, ASilentUserIsLoggedOutAndLeavesTheRoom) {
    LobbyHarness h;
    ScriptedClient& ann = Join(h, "ann", 0.25f);
    ScriptedClient& bob = Join(h, "bob", 0.35f);
    lobby::request::ChooseRoom(ann.lobby, "Lobby");
    lobby::request::ChooseRoom(bob.lobby, "Lobby");
    h.settle();
    bob.lobby.loggedIn = false;  // bob's keep-alives stop
    h.advance(115'000, 5000);
    EXPECT_EQ(h.server->loggedInCount(), 2u);
    h.advance(10'000, 5000);
    EXPECT_EQ(h.server->loggedInCount(), 1u);
    EXPECT_TRUE(ann.saw("left " + std::to_string(bob.lobby.lobbyUserNumber) + " Lobby"));
}

TEST(Conversation, WatchdogEndsTheSessionWhenTheServerFallsSilent) {
    LobbyHarness h;
    ScriptedClient& ann = Join(h, "ann", 0.25f);
    ASSERT_TRUE(ann.lobby.watchdogRunning());
    h.server.reset();  // the server goes away
    for (int i = 0; i < 13; ++i) {
        h.clock.advance(5000);
        ann.lobby.poll();
    }
    EXPECT_FALSE(ann.saw("connection-lost"));  // 65000 ms
    h.clock.advance(535);
    ann.lobby.poll();
    EXPECT_TRUE(ann.saw("connection-lost"));
}

TEST(Conversation, UnacknowledgedRecordsAreRepeatedAndHandledOnce) {
    LobbyHarness h;
    ScriptedClient& ann = h.client();
    ann.socket.dropAcks = true;
    ann.registerAs("ann", "pw", 0.25f);
    ASSERT_TRUE(h.pump([&] { return ann.lobby.loggedIn; }));
    h.settle();
    std::size_t waiting = h.server->unacknowledgedCount();
    EXPECT_GT(waiting, 5u);
    // Repeats after 1 s, then 2 s: each arrives again and is dropped as seen.
    h.advance(1000, 1000);
    h.advance(2000, 1000);
    EXPECT_GE(h.server->stats().resends, 2 * waiting);
    EXPECT_EQ(ann.count("registration 0"), 1);
    EXPECT_EQ(ann.count("login 0 " + std::to_string(ann.lobby.lobbyUserNumber) + " 0"), 1);
    EXPECT_EQ(ann.count("room Lobby"), 1);
    // Once acknowledgements get through, the repeats stop.
    ann.socket.dropAcks = false;
    h.advance(4000, 1000);
    EXPECT_EQ(h.server->unacknowledgedCount(), 0u);
    EXPECT_EQ(h.server->stats().lostRecords, 0u);

    // A record never acknowledged is given up after its last repeat.
    ann.socket.dropAcks = true;
    lobby::request::ChooseRoom(ann.lobby, "Trade");
    h.advance(70'000, 1000);
    EXPECT_GE(h.server->stats().lostRecords, 3u);  // 7, 8 and 9 of the room
    EXPECT_EQ(ann.count("users-complete"), 1);
    ann.socket.dropAcks = false;
    h.advance(5000, 1000);
    EXPECT_EQ(h.server->unacknowledgedCount(), 0u);
}

// The client never repeats a record: the same line typed twice is two lines.
TEST(Conversation, EveryClientRecordIsHandledEvenWhenItsContentRepeats) {
    LobbyHarness h;
    ScriptedClient& ann = Join(h, "ann", 0.25f);
    ScriptedClient& bob = Join(h, "bob", 0.35f);
    lobby::request::ChooseRoom(ann.lobby, "Lobby");
    lobby::request::ChooseRoom(bob.lobby, "Lobby");
    h.settle();
    bob.events.clear();
    ann.events.clear();
    lobby::request::ChatLine(ann.lobby, "gg");
    lobby::request::ChatLine(ann.lobby, "gg");
    std::string number = std::to_string(ann.lobby.lobbyUserNumber);
    ann.lobby.LobbySend(false, lobby::kChatService, lobby::chat::kRoomList, number);
    ann.lobby.LobbySend(false, lobby::kChatService, lobby::chat::kRoomList, number);
    ASSERT_TRUE(h.pump([&] { return bob.count("chat ann: gg") == 2 && ann.count("rooms-cleared") == 2; }));
}

TEST(Conversation, LineBreaksInChatReachNoOneElse) {
    LobbyHarness h;
    ScriptedClient& ann = Join(h, "ann", 0.25f);
    ScriptedClient& bob = Join(h, "bob", 0.35f);
    lobby::request::ChooseRoom(ann.lobby, "Lobby");
    lobby::request::ChooseRoom(bob.lobby, "Lobby");
    h.settle();
    // Straight to the server: the game's client would not send such bytes.
    UdpAddress from{kLoopback, ann.socket.localPort()};
    std::string number = std::to_string(ann.lobby.lobbyUserNumber);
    const char line[] = "*/13493993>/5:/N:/one\ntwo\rthree\0four*/";
    std::string chat(line, sizeof line - 1);
    chat.replace(chat.find(":/N:/"), 5, ":/" + number + ":/");
    h.server->handleDatagram(from, chat);
    h.server->handleDatagram(from, "*/13493993>/2:/" + number + ":/" + std::to_string(bob.lobby.lobbyUserNumber) +
                                       ":/a\nb*/");
    ASSERT_TRUE(h.pump([&] { return bob.sawPrefix("chat |Private|"); }));
    EXPECT_TRUE(bob.saw("chat ann: one two three four"));
    EXPECT_TRUE(bob.saw("chat |Private| ann: a b"));
}

// Source addresses can be forged; what a forger cannot see it must guess.
TEST(Conversation, ForgedRecordsFromAUsersAddressChangeNothing) {
    LobbyHarness h;
    ScriptedClient& ann = Join(h, "ann", 0.25f);
    ScriptedClient& bob = Join(h, "bob", 0.35f);
    lobby::request::ChooseRoom(ann.lobby, "Lobby");
    lobby::request::ChooseRoom(bob.lobby, "Lobby");
    h.settle();
    UdpAddress annAddress{kLoopback, ann.socket.localPort()};
    // An acknowledgement with another client id, a guessed token and a logout
    // under a wrong number: ann still hears bob, and is still logged in.
    h.server->handleDatagram(annAddress, "*/1>/0:/1>/999<>10.0.0.9>/450*/");
    std::string wrong = std::to_string(ann.lobby.lobbyUserNumber % 32767 + 1);
    h.server->handleDatagram(annAddress, "*/1>/3:/" + wrong + "*/");
    h.server->handleDatagram(UdpAddress{kLoopback, static_cast<std::uint16_t>(ann.socket.localPort() + 1)},
                             "*/1>/3:/" + std::to_string(ann.lobby.lobbyUserNumber) + "*/");
    lobby::request::ChatLine(bob.lobby, "still there?");
    ASSERT_TRUE(h.pump([&] { return ann.saw("chat bob: still there?"); }));
    EXPECT_EQ(h.server->loggedInCount(), 2u);
}

TEST(Conversation, UserNumbersAreDrawnAndNotSoonHandedOutAgain) {
    LobbyHarness h;
    std::set<std::int16_t> numbers;
    for (int i = 0; i < 8; ++i) numbers.insert(Join(h, "u" + std::to_string(i), 0.1f * static_cast<float>(i)).lobby.lobbyUserNumber);
    EXPECT_EQ(numbers.size(), 8u);
    EXPECT_GT(*numbers.rbegin(), 8);  // not 1, 2, 3 ... in the order of logins
    // Logging out and in again many times never gives back a recent number.
    ScriptedClient& ann = *h.clients.front();
    std::set<std::int16_t> held{ann.lobby.lobbyUserNumber};
    for (int i = 0; i < 20; ++i) {
        lobby::request::Logout(ann.lobby);
        ann.lobby.loggedIn = false;
        h.advance(3000);  // within the address's record budget
        ann.loginAs("Guests", "u0", "secret-u0", 0.5f);
        ASSERT_TRUE(h.pump([&] { return ann.lobby.loggedIn; }));
        EXPECT_TRUE(held.insert(ann.lobby.lobbyUserNumber).second);
        EXPECT_GE(ann.lobby.lobbyUserNumber, 1);
    }
}

TEST(Conversation, AFloodFromOneAddressDoesNotStarveOthers) {
    LobbyHarness h([](server::ServerConfig& c) {
        c.endpointRecordsPerSecond = 20;
        c.endpointBurst = 40;
        c.addressRecordsPerSecond = 100;
        c.addressBurst = 200;
    });
    ScriptedClient& ann = Join(h, "ann", 0.25f);
    ScriptedClient& bob = Join(h, "bob", 0.35f);
    lobby::request::ChooseRoom(ann.lobby, "Lobby");
    lobby::request::ChooseRoom(bob.lobby, "Lobby");
    h.settle();
    // Another loopback address, many ports: password guessing at full speed.
    std::vector<std::unique_ptr<PosixUdpSocket>> flooders;
    for (int i = 0; i < 20; ++i) {
        flooders.push_back(std::make_unique<PosixUdpSocket>());
        ASSERT_TRUE(flooders.back()->open("127.0.0.2", 0));
    }
    int sent = 0;
    for (int round = 0; round < 50; ++round) {
        for (auto& f : flooders)
            for (int i = 0; i < 10; ++i, ++sent)
                f->sendTo(h.address(), "*/1>/4:/Guests:/ann:/guess" + std::to_string(sent) + ":/1.3>/1<>x>/1*/");
        if (round == 25) lobby::request::ChatLine(ann.lobby, "still here");
        h.round();
        h.clock.advance(10);
    }
    ASSERT_TRUE(h.pump([&] { return bob.saw("chat ann: still here"); }));
    EXPECT_GT(h.server->stats().rateLimited, 9000u);
    EXPECT_EQ(h.server->loggedInCount(), 2u);
}

TEST(Conversation, APortSweepLeavesRoomForNewUsers) {
    LobbyHarness h([](server::ServerConfig& c) {
        c.maxPeers = 50;
        c.maxPeersPerAddress = 10;
    });
    // One byte from each of many ports of another address, then logins
    // from many of its ports: the first need no entry, the second few.
    constexpr std::uint32_t kOther = 0x7f000002;
    for (std::uint32_t port = 1024; port < 61024; ++port)
        h.server->handleDatagram(UdpAddress{kOther, static_cast<std::uint16_t>(port)}, "x");
    for (std::uint32_t port = 2000; port < 2100; ++port) {
        h.clock.advance(1000);  // inside the address's password budget
        h.server->handleDatagram(UdpAddress{kOther, static_cast<std::uint16_t>(port)},
                                 "*/1>/4:/Guests:/nobody:/x:/1.3>/5<>x>/" + std::to_string(port) + "*/");
    }
    EXPECT_LE(h.server->peerCount(), 10u);
    ScriptedClient& ann = Join(h, "ann", 0.25f);
    EXPECT_TRUE(ann.lobby.loggedIn);
}

// The client takes datagrams only from the server's address; a server on
// every address answers from the one each datagram was sent to.
TEST(Conversation, AServerOnEveryAddressAnswersFromTheOneAskedOn) {
    LobbyHarness h;
    ASSERT_TRUE(h.socket.open("0.0.0.0", 0));
    h.clients.push_back(std::make_unique<ScriptedClient>(h.clock, UdpAddress{0x7f000003, h.socket.localPort()}));
    ScriptedClient& ann = *h.clients.back();
    ann.registerAs("ann", "pw", 0.25f);
    ASSERT_TRUE(h.pump([&] { return ann.lobby.loggedIn && ann.sawPrefix("room "); }));
}

int LogCount(const LobbyHarness& h, const std::string& what) {
    std::string log = h.logText.str();
    int n = 0;
    for (std::size_t at = 0; (at = log.find(what, at)) != std::string::npos; ++at) ++n;
    return n;
}

void Guess(PosixUdpSocket& from, const LobbyHarness& h, const std::string& password) {
    from.sendTo(h.address(), "*/1>/4:/Guests:/ann:/" + password + ":/1.3>/9<>x>/1*/");
}

TEST(Conversation, PasswordGuessingIsSlowedPerAddressAndPerAccount) {
    LobbyHarness h([](server::ServerConfig& c) {
        c.passwordRecordsPerSecond = 2;
        c.passwordBurst = 10;
        c.accountFailuresPerMinute = 6;
        c.accountFailureBurst = 15;
    });
    ScriptedClient& ann = Join(h, "ann", 0.25f);
    auto wrong = [&] { return LogCount(h, "wrong password"); };
    PosixUdpSocket guesser;
    ASSERT_TRUE(guesser.open("127.0.0.3", 0));
    for (int i = 0; i < 50; ++i) Guess(guesser, h, "guess" + std::to_string(i));
    ASSERT_TRUE(h.pump([&] { return wrong() == 10; }));
    EXPECT_EQ(h.server->stats().rateLimited, 40u);
    h.clock.advance(1000);  // two more a second
    for (int i = 0; i < 5; ++i) Guess(guesser, h, "again" + std::to_string(i));
    ASSERT_TRUE(h.pump([&] { return wrong() == 12; }));

    // From another address: the account takes three more failures, then
    // refuses without trying the password.
    PosixUdpSocket other;
    ASSERT_TRUE(other.open("127.0.0.4", 0));
    for (int i = 0; i < 10; ++i) Guess(other, h, "more" + std::to_string(i));
    EXPECT_TRUE(h.pump([&] { return LogCount(h, "too many failed logins") == 7 && wrong() == 15; }));
    h.settle();
    EXPECT_EQ(LogCount(h, "too many failed logins"), 7);
    EXPECT_EQ(wrong(), 15);

    // ann's own address is not held back.
    lobby::request::Logout(ann.lobby);
    ann.lobby.loggedIn = false;
    h.settle();
    ann.loginAs("Guests", "ann", "secret-ann", 0.6f);
    EXPECT_TRUE(h.pump([&] { return ann.lobby.loggedIn; }));
}

// Hashing takes long on purpose; it must not hold up anything else.
TEST(Conversation, PasswordWorkDoesNotHoldUpChat) {
    LobbyHarness h([](server::ServerConfig& c) {
        c.passwordWorkers = 2;
        c.passwordQueue = 8;
        c.accountFailureBurst = 100;
    });
    // A stored hash carries its own cost: this one is as dear as a real server's.
    h.store->addUser("victim", server::PasswordHasher(3, 32768).hash("long and secret"), "", "");
    ScriptedClient& ann = Join(h, "ann", 0.25f);
    ScriptedClient& bob = Join(h, "bob", 0.35f);
    lobby::request::ChooseRoom(ann.lobby, "Lobby");
    lobby::request::ChooseRoom(bob.lobby, "Lobby");
    h.settle();
    PosixUdpSocket guesser;
    ASSERT_TRUE(guesser.open("127.0.0.2", 0));
    for (int i = 0; i < 20; ++i)
        guesser.sendTo(h.address(), "*/1>/4:/Guests:/victim:/guess" + std::to_string(i) + ":/1.3>/9<>x>/1*/");
    lobby::request::ChatLine(ann.lobby, "while hashing");
    ASSERT_TRUE(h.pump([&] { return bob.saw("chat ann: while hashing"); }));
    EXPECT_LT(LogCount(h, "wrong password"), 8);
    // Refused once the name is looked up (off the lobby thread): the queue holds 8.
    EXPECT_TRUE(h.pump([&] { return LogCount(h, "server busy") >= 12; }));
    EXPECT_EQ(LogCount(h, "server busy"), 12);
}

}  // namespace
}  // namespace tv::testing
