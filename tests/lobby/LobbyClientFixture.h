#pragma once
// Lobby clients as the screens will drive them, each with its own game
// folder, a fake downloader and a real socket.
#include <filesystem>
#include <fstream>

#include "LobbyTestDoubles.h"
#include "lobby/LobbyClient.h"
#include "platform/download/FakeDownloader.h"
#include "platform/udp/PosixUdpSocket.h"

namespace tv::testing {

inline std::string MakeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lobby-test-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

inline void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// The address file as the web host serves it.
inline constexpr const char* kAddressFileUrl = "127.0.0.1:8080/msip.txt";

struct LobbyPlayer {
    LobbyPlayer(UdpSocket& socket, Clock& clock, float draw, UdpAddress server)
        : folder(MakeTempFolder()),
          random(draw),
          client(state, session,
                 lobby::LobbyServices{socket, clock, random, downloader,
                                      [server](const std::string& host, std::uint16_t port) -> std::optional<UdpAddress> {
                                          if (host != "127.0.0.1") return std::nullopt;
                                          return UdpAddress{server.ip, port == 677 ? server.port : port};
                                      },
                                      [](const std::string&, bool) { return true; },
                                      [this](const std::string& file) {
                                          started.push_back(file);
                                          return true;
                                      }},
                 folder) {
        WriteFile(folder + "/msip.txt", "\"127.0.0.1\"\r\n");
        client.firstLocalPort = 0;
    }
    ~LobbyPlayer() { std::filesystem::remove_all(folder); }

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
};

// All the lines of a rich text box as plain text.
template <typename Box>
std::vector<std::string> PlainLines(const Box& box) {
    std::vector<std::string> lines;
    for (const auto& p : box) lines.push_back(p.plainText());
    return lines;
}

}  // namespace tv::testing
