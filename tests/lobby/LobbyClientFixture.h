#pragma once
// Lobby clients as the screens will drive them, each with its own game
// folder, a fake downloader and a real socket.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "LobbyTestDoubles.h"
#include "lobby/LobbyClient.h"
#include "platform/download/FakeDownloader.h"
#include "platform/gif/GifDecoder.h"
#include "platform/udp/PosixUdpSocket.h"

namespace tv::testing {

inline std::string MakeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lobby-test-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

inline void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// A two-frame 1x1 GIF: red, then blue, 100 ms each.
inline std::string TwoFrameGif() {
    const unsigned char bytes[] = {
        'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF,
        0x21, 0xF9, 4, 0, 10, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0,
        0x21, 0xF9, 4, 0, 10, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x4C, 1, 0, 0x3B};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// The address file as the web host serves it.
inline constexpr const char* kAddressFileUrl = "127.0.0.1:8080/msip.txt";

using DecodeGif = std::function<std::shared_ptr<const AnimatedPicture>(const std::string&)>;

struct LobbyPlayer {
    // How downloaded GIFs decode, on the client's worker thread (which holds it, as it may
    // outlive the player). First, before the client that uses it.
    std::shared_ptr<DecodeGif> decodeGif =
        std::make_shared<DecodeGif>([](const std::string& file) { return GifDecoder().loadShared(file); });

    LobbyPlayer(UdpSocket& socket, Clock& clock, float draw, UdpAddress server)
        : folder(MakeTempFolder()),
          random(draw),
          client(state, session,
                 lobby::LobbyServices{socket, clock, random, downloader,
                                      [server](const std::string& host, std::uint16_t port) -> std::optional<UdpAddress> {
                                          if (host != "127.0.0.1") return std::nullopt;
                                          return UdpAddress{server.ip, port == 677 ? server.port : port};
                                      },
                                      [](const std::string&) { return true; },
                                      [decode = decodeGif](const std::string& file) { return (*decode)(file); },
                                      [this](const std::string& file) {
                                          started.push_back(file);
                                          return startWorks;
                                      }},
                 folder) {
        WriteFile(folder + "/msip.txt", "\"127.0.0.1\"\r\n");
        client.firstLocalPort = 0;
    }
    ~LobbyPlayer() { std::filesystem::remove_all(folder); }

    // Polls the client until `done` holds (work off the frame may take a moment); false
    // when it never does.
    template <class Done>
    bool pollUntil(Done done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (client.poll(); !done(); client.poll()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The address file arrives at the next poll.
    void serveAddressFile() { downloader.serve(kAddressFileUrl, folder + "/msip.txt"); }

    bool has(lobby::LobbyEvent e) const {
        return std::find(state.events.begin(), state.events.end(), e) != state.events.end();
    }
    std::string lastNotice() const { return state.notices.empty() ? "" : state.notices.back().text; }

    std::string folder;
    FixedRandom random;
    FakeDownloader downloader;
    lobby::LobbyState state;
    SessionState session;
    lobby::LobbyClient client;
    std::vector<std::string> started;
    bool startWorks = true;  // whether a started program runs
};

// All the lines of a rich text box as plain text.
template <typename Box>
std::vector<std::string> PlainLines(const Box& box) {
    std::vector<std::string> lines;
    for (const auto& p : box) lines.push_back(p.plainText());
    return lines;
}

}  // namespace tv::testing
