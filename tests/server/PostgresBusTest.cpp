// The bus between lobby servers on one PostgreSQL database, under a burst.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "PgCluster.h"
#include "server/PgConnection.h"
#include "server/PostgresBus.h"

namespace tv::testing {
namespace {

using namespace std::chrono_literals;

// A server sending more than the database takes in a heartbeat's time still beats while
// its backlog goes out (else the others take it for dead), and every line reaches them in
// order.
TEST(PostgresBus, ABurstOfMessagesKeepsTheHeartbeatAndItsOrder) {
    const std::string conninfo = SharedCluster().freshDatabase("t_bus_burst");
    server::PostgresBus busy(conninfo, 5000ms), watcher(conninfo, 5000ms);
    server::PgConnection look(conninfo);
    const std::string id = std::to_string(busy.serverId());
    auto heard = [&] {
        return look.exec("SELECT heard::text FROM lobby_servers WHERE id = $1", {id}).text(0, 0);
    };
    // A backlog kept between 5,000 and 15,000 lines for four seconds, longer than the
    // heartbeat's second, then let go out.
    int sent = 0;
    const auto say = [&](int lines) {
        for (int i = 0; i < lines; ++i) {
            server::BusEvent e;
            e.kind = server::BusEvent::Kind::Chat;
            e.room = "Lobby";
            e.text = std::to_string(sent++);
            busy.publish(e);
        }
    };
    say(15000);
    std::this_thread::sleep_for(100ms);
    const std::string before = heard();  // with the backlog already going out
    int received = 0;
    bool inOrder = true, beatMeanwhile = false;
    const auto take = [&] {
        for (const auto& e : watcher.takeEvents()) {
            if (e.kind != server::BusEvent::Kind::Chat) continue;
            inOrder = inOrder && e.text == std::to_string(received);
            ++received;
        }
    };
    const auto busyUntil = std::chrono::steady_clock::now() + 4s;
    while (std::chrono::steady_clock::now() < busyUntil) {
        if (busy.backlog() < 5000) say(10000);
        take();
        if (busy.backlog() > 0 && heard() != before) beatMeanwhile = true;
        std::this_thread::sleep_for(20ms);
    }
    const int kLines = sent;
    const auto until = std::chrono::steady_clock::now() + 120s;
    while (received < kLines && std::chrono::steady_clock::now() < until) {
        take();
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(received, kLines);
    EXPECT_TRUE(inOrder);
    EXPECT_TRUE(beatMeanwhile) << "no heartbeat while the backlog went out";
    EXPECT_FALSE(busy.takeTakenForDead());
}

}  // namespace
}  // namespace tv::testing
