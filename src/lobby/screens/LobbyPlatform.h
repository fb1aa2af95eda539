#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lobby/LobbyProtocol.h"
#include "platform/Downloader.h"
#include "platform/gif/AnimatedPicture.h"
#include "platform/udp/UdpSocket.h"

namespace tv {

// What the lobby screen builds its session from: the lobby socket, the download
// component, name look-up and the animated-picture reader. The game uses the real
// ones; tests hand in their own downloader and a free port range.
struct LobbyPlatform {
    std::function<std::unique_ptr<UdpSocket>()> makeSocket;
    std::function<std::unique_ptr<Downloader>()> makeDownloader;
    std::function<std::optional<UdpAddress>(const std::string& host, std::uint16_t port)> resolve;
    std::function<std::unique_ptr<AnimatedPictureLoader>()> makePictureLoader;
    // Starts a verified update package; false when it did not start.
    std::function<bool(const std::string& path)> startProgram;
    // The player's own Internet address as the login popup first shows it.
    std::function<std::string()> detectAddress;
    // The first local port a login or registration tries (0: any free port).
    std::uint16_t firstLocalPort = lobby::kFirstLoginPort;
    // A hosted game's in-game socket, the port its peer session opens at, and the port a
    // joiner looks for the host's session at (the same, but for a test's relay).
    std::uint16_t inGamePort = lobby::kInGameLocalPort;
    std::uint16_t sessionPort = lobby::kSessionPort;
    std::uint16_t joinPort = lobby::kSessionPort;
};

// A real UDP socket, libcurl downloads into a private temporary folder, GIFs through giflib.
LobbyPlatform RealLobbyPlatform();

}  // namespace tv
