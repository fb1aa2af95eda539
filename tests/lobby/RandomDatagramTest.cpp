// Arbitrary and damaged datagrams fed to the client's parser: nothing may
// crash, hang or grow without bound. The libFuzzer driver in fuzz/ does the
// same for much longer; this bounded run keeps the property in every test run.
#include <gtest/gtest.h>

#include <random>

#include "lobby/LobbyConnection.h"
#include "LobbyTestDoubles.h"

namespace tv::lobby {
namespace {

const char* const kSeeds[] = {
    "*/a:/5:/4:/123*/*/b:/6:/7:/123*/",
    "*/t:/1:/2:/0:/17:/99:/123*/",
    "*/t:/2:/13:/5:/Swamp:/x:/1.2.3.4:/1:/ISDN:/main.qst:/pw:/Wolves:/ann:/123*/",
    "*/t:/3:/25:/ann:/3:/Leader:/Wolves:/123*/",
    "*/t:/4:/40:/TRUE:/123*/",
    "*/t:/5:/10:/|Private| bob:/hello:/123*/",
};

std::string Mutate(std::mt19937& rng, std::string s) {
    const std::string pieces[] = {"*/", ":/", "123", "-", "9999999999", "\0", "\xff", ""};
    int edits = 1 + static_cast<int>(rng() % 8);
    for (int i = 0; i < edits; ++i) {
        std::size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
        switch (rng() % 4) {
            case 0: s.insert(at, pieces[rng() % std::size(pieces)]); break;
            case 1: if (at < s.size()) s.erase(at, 1 + rng() % 5); break;
            case 2: if (at < s.size()) s[at] = static_cast<char>(rng()); break;
            case 3: s.insert(at, s.substr(0, rng() % (s.size() + 1))); break;
        }
    }
    return s;
}

TEST(RandomDatagrams, NeverCrashTheClient) {
    tv::testing::FakeUdpSocket socket;
    tv::testing::ManualClock clock;
    tv::testing::RecordingHandler handler;
    LobbyConnection lobby(socket, clock, handler);
    lobby.bind(450);
    lobby.setServer(UdpAddress{0x7f000001, 677});
    lobby.clientId = 123;
    std::mt19937 rng(12345);
    for (int i = 0; i < 20000; ++i) {
        std::string d;
        if (i % 3 == 0) {
            d.resize(rng() % 300);
            for (char& c : d) c = static_cast<char>(rng());
        } else {
            d = Mutate(rng, kSeeds[rng() % std::size(kSeeds)]);
        }
        lobby.handleDatagram(d);
        if (i % 100 == 0) clock.advance(1000), lobby.poll();
        socket.sent.clear();
        handler.events.clear();
    }
    // One long datagram of many tiny records is cut, not handled forever.
    std::string flood;
    for (int i = 0; i < 20000; ++i) flood += "*/x:/" + std::to_string(i) + ":/4:/123";
    lobby.handleDatagram(flood);
    EXPECT_EQ(socket.sent.size(), LobbyConnection::kMaxRecordsPerDatagram);
    EXPECT_LE(lobby.seenMessages().size(), SeenMessageTable::kMaxEntries);
}

}  // namespace
}  // namespace tv::lobby
