// Two whole games meet in the village and walk back and forth for ten seconds, paced at
// 60 frames a second of real time over ENet on loopback. It prints how many frames pass
// from one game's position send to the other's avatar standing there, the traffic each
// way, and each game's CPU per frame (game logic on the fake engine: drawing is
// game_screen_bench's figure).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <thread>
#include <utility>
#include <vector>

#include <time.h>

#include "CoopTable.h"

namespace tv::testing {
namespace {

constexpr int VK_DOWN = 40;
constexpr int kFrames = 600;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// One direction: where the walker stood on each frame, and how late the watcher's avatar
// of him arrived there.
struct Follow {
    Follow(Player& walker, Player& watcher) : walker(&walker), watcher(&watcher) {}
    Player* walker;
    Player* watcher;
    std::map<std::pair<Single, Single>, int> stoodAt;  // position -> last frame there
    std::pair<Single, Single> lastSeen{-1e9f, -1e9f};
    std::map<int, int> lateness;                       // frames -> how often

    void afterWalkerTurn(int frame) {
        const LevelRuntimeState& l = walker->game().level;
        stoodAt[{l.playerX, l.playerZ}] = frame;
    }
    void afterWatcherTurn(int frame) {
        const auto* a = watcher->avatar();
        if (!a) return;
        const std::pair<Single, Single> at{a->position.x, a->position.z};
        if (at == lastSeen) return;
        lastSeen = at;
        if (auto f = stoodAt.find(at); f != stoodAt.end()) ++lateness[frame - f->second];
    }
    void print(const char* name) const {
        int n = 0;
        for (const auto& [frames, count] : lateness) n += count;
        std::printf("%s: %d avatar moves;", name, n);
        for (const auto& [frames, count] : lateness) std::printf(" %d frame(s) late: %d;", frames, count);
        std::printf("\n");
    }
};

class CoopPlayBench : public ::testing::Test, protected CoopTable {
protected:
    void SetUp() override { seat(false); }
    void TearDown() override { unseat(); }
};

TEST_F(CoopPlayBench, BothWalkForTenSeconds) {
    ASSERT_NO_FATAL_FAILURE(meetInTheVillage());
    ASSERT_TRUE(play([&] { return ann->avatar() && bob->avatar(); }, 600));

    Follow annWatchesBob(*bob, *ann), bobWatchesAnn(*ann, *bob);
    std::vector<double> annCpu, bobCpu;
    int frame = 0;
    h.extras.clear();
    h.extras.push_back([&] {
        double t = ThreadCpuMs();
        ann->turn();
        annCpu.push_back(ThreadCpuMs() - t);
        bobWatchesAnn.afterWalkerTurn(frame);
        annWatchesBob.afterWatcherTurn(frame);
        t = ThreadCpuMs();
        bob->turn();
        bobCpu.push_back(ThreadCpuMs() - t);
        annWatchesBob.afterWalkerTurn(frame);
        bobWatchesAnn.afterWatcherTurn(frame);
    });
    ann->peers.resetTraffic();
    bob->peers.resetTraffic();
    const auto start = std::chrono::steady_clock::now();
    for (frame = 0; frame < kFrames; ++frame) {
        if (frame % 120 == 0) {  // two seconds each way
            const bool north = frame % 240 == 0;
            for (Player* p : {ann.get(), bob.get()}) {
                p->keyEvent(north ? VK_DOWN : VK_UP, false);
                p->keyEvent(north ? VK_UP : VK_DOWN, true);
            }
        }
        h.clock.advance(TURN_MS);
        h.round();
        std::this_thread::sleep_until(start + std::chrono::milliseconds(TURN_MS) * (frame + 1));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("coop_play_bench: %d frames in %.2f s\n", kFrames, seconds);
    annWatchesBob.print("bob's position -> ann's avatar of bob (bob's turn runs after ann's)");
    bobWatchesAnn.print("ann's position -> bob's avatar of ann (same round)");
    for (Player* p : {ann.get(), bob.get()}) {
        const EnetPeerTransport::Traffic t = p->peers.traffic();
        std::printf("%s sent %.0f B/s in %.1f datagrams/s, received %.0f B/s\n", p->name.c_str(),
                    static_cast<double>(t.sentBytes) / seconds, static_cast<double>(t.sentDatagrams) / seconds,
                    static_cast<double>(t.receivedBytes) / seconds);
    }
    for (auto [name, cpu] : {std::pair{"ann", &annCpu}, std::pair{"bob", &bobCpu}}) {
        double total = 0;
        for (double c : *cpu) total += c;
        std::printf("%s CPU per frame: median %.3f ms, p99 %.3f ms, %.1f%% of a core\n", name,
                    Percentile(*cpu, 0.5), Percentile(*cpu, 0.99), 100.0 * total / 1e3 / seconds);
    }
    EXPECT_FALSE(annWatchesBob.lateness.empty());
}

}  // namespace
}  // namespace tv::testing
