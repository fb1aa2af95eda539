// The lobby screen on the OpenGL driver: frame times of its chat view with a full chat box
// (500 lines, a new one every tenth frame, as a busy room sends them) and of its news view
// with a 1 MiB news page, at 640x480 in the game's window. Each is measured twice: drawn as
// the game draws it (only when something changed), and drawn whole every frame, beside an
// empty chat view drawn whole (the screen's pictures, buttons and lists alone).
//
//   xvfb-run -a -s "-screen 0 640x480x24" build/bench/lobby/lobby_screen_bench [game folder] [frames]
#include "ui/IrrlichtHeaders.h"

#include "BenchTime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "lobby/NewsRtf.h"
#include "lobby/screens/Form1.h"
#include "lobby/screens/LobbyScreenIds.h"
#include "lobby/screens/LobbyShellScreens.h"
#include "lobby/LobbyTestDoubles.h"
#include "platform/download/FakeDownloader.h"
#include "platform/gif/GifDecoder.h"
#include "support/TestGame.h"
#include "ui/FrameKeeper.h"
#include "ui/IrrPainter.h"
#include "ui/Navigator.h"
#include "ui/TtfText.h"
#include "ui/Window.h"

namespace {

namespace fs = std::filesystem;
using tv::bench::BenchClock;
using tv::bench::Ms;
using tv::bench::Steady;

void Print(const char* what, double firstMs, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))]; };
    std::printf("%-34s first %7.2f ms, %4zu frames: median %5.2f ms (goal <= 2), p90 %5.2f, p99 %5.2f ms\n", what,
                firstMs, ms.size(), at(0.5), at(0.9), at(0.99));
    std::fflush(stdout);
}

tv::lobby::RichParagraph ChatLine(int n) {
    return {{{"player" + std::to_string(n % 37) + " : ", tv::lobby::Rgb{255, 0, 0}},
             {"line " + std::to_string(n) + " of a busy room, long enough to wrap once in the chat box at its width",
              tv::lobby::Rgb{0, 255, 0}}}};
}

// A news page of `bytes` bytes: paragraphs of coloured, bold and plain words.
std::string NewsPage(std::size_t bytes) {
    std::string rtf = "{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;\\red0\\green255\\blue0;}\\qc\\b\\fs32 News\\b0\\par\\ql";
    for (int p = 0; rtf.size() < bytes; ++p) {
        rtf += "\\cf1 Paragraph " + std::to_string(p) + ":\\cf2 ";
        for (int w = 0; w < 300; ++w) rtf += (w % 17 == 0 ? "\\b word\\b0 " : "word ");
        rtf += "\\par\n";
    }
    return rtf + "}";
}

class LobbyBench {
public:
    LobbyBench(tv::ui::Window& window, const std::string& folder)
        : window_(window), painter_(window.driver(), fonts_) {
        t_.game.services.clock = &clock_;
        t_.settings.dataFolder = folder;
        t_.settings.folders.gameFolder = folder;
        tv::LobbyPlatform p;
        p.makeSocket = [] { return std::make_unique<tv::testing::FakeUdpSocket>(); };
        p.makeDownloader = [] { return std::make_unique<tv::FakeDownloader>(); };
        p.makePictureLoader = [] { return std::make_unique<tv::GifDecoder>(); };
        p.startProgram = [](const std::string&) { return false; };
        tv::RegisterLobbyShellScreens(t_.game, p);
        lobby_ = t_.navigator.open<tv::Form1>(tv::screen_ids::Form1);
        lobby_->Timer5.setEnabled(false);  // no login popup over the views measured
        t_.screens.setEnabled(*lobby_, true);
    }
    ~LobbyBench() { t_.screens.clear(); }

    tv::Form1& lobby() { return *lobby_; }
    tv::lobby::LobbyState& state() { return t_.game.lobby; }

    // `frames` frames of the screen; `change` runs before each. The first frame (which lays
    // out what changed before it) counts apart.
    template <class Change>
    void measure(const char* what, int frames, bool whole, Change change) {
        tv::ui::FrameKeeper keeper;
        std::vector<double> ms;
        double firstMs = 0;
        for (int f = 0; f < frames && window_.run(); ++f) {
            const auto start = Steady::now();
            change(f);
            t_.screens.tick(clock_.nowMs());
            if (whole) keeper.forget();
            keeper.drawTurn(window_, t_.screens, painter_, clock_.nowMs());
            if (f == 0)
                firstMs = Ms(start);
            else
                ms.push_back(Ms(start));
        }
        Print(what, firstMs, ms);
    }

private:
    tv::ui::Window& window_;
    tv::TestGame t_;
    BenchClock clock_;
    tv::ui::TtfFonts fonts_;
    tv::ui::IrrPainter painter_;
    tv::Form1* lobby_ = nullptr;
};

int Run(tv::ui::Window& window, const std::string& folder, int frames) {
    {
        // What the screen costs without the boxes' text: pictures, buttons and lists.
        LobbyBench bench(window, folder);
        bench.lobby().ShowChatView();
        bench.measure("chat, empty, drawn whole", frames, true, [](int) {});
    }
    for (bool whole : {false, true}) {
        LobbyBench bench(window, folder);
        auto& lines = bench.state().chat.lines;
        for (int n = 0; n < 500; ++n) lines.push_back(ChatLine(n));
        bench.lobby().ShowChatView();
        int next = 500;
        bench.measure(whole ? "chat, 500 lines, drawn whole" : "chat, 500 lines, as the game draws", frames, whole,
                      [&](int f) {
                          if (f % 10 != 9) return;
                          lines.push_back(ChatLine(next++));
                          lines.pop_front();
                      });
    }
    const std::string page = NewsPage(1u << 20);
    for (bool whole : {false, true}) {
        LobbyBench bench(window, folder);
        const auto read = Steady::now();
        bench.state().news.news = tv::lobby::ReadNewsRtf(page);
        if (!whole) std::printf("news page: %zu bytes read into %zu paragraphs in %.1f ms\n", page.size(),
                                bench.state().news.news.size(), Ms(read));
        bench.lobby().ShowNewsView();
        bench.measure(whole ? "news, 1 MiB page, drawn whole" : "news, 1 MiB page, as the game draws", frames, whole,
                      [](int) {});
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = (argc > 1 ? fs::path(argv[1]) : fs::path(THORNVALE_GAME_DIR)).string() + "/";
    const int frames = argc > 2 ? std::max(50, std::atoi(argv[2])) : 600;
    std::unique_ptr<tv::ui::Window> window;
    try {
        window = std::make_unique<tv::ui::Window>(tv::ui::WindowOptions{});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lobby_screen_bench: %s (run it under xvfb-run)\n", e.what());
        return 1;
    }
    std::printf("renderer: %s; game folder %s\n", irr::core::stringc(window->driver()->getName()).c_str(),
                folder.c_str());
    return Run(*window, folder, frames);
}
