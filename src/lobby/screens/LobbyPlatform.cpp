#include "lobby/screens/LobbyPlatform.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include "common/FileLimits.h"
#include "lobby/LobbyClient.h"
#include "lobby/ProgramStart.h"
#include "platform/download/CurlDownloader.h"
#include "platform/gif/GifDecoder.h"
#include "platform/udp/PosixUdpSocket.h"

namespace tv {

namespace {

// Without a download folder the lobby works without downloads, as with a missing component.
class NoDownloads : public Downloader {
public:
    void run(Arrived, Failed failed) override { failed_ = std::move(failed); }
    void downloadfrom(const std::string& address, std::int16_t kind) override {
        if (failed_) failed_(address, kind);
    }
    void poll() override {}
    void del() override { failed_ = nullptr; }
    std::size_t pending() const override { return 0; }

private:
    Failed failed_;
};

// Each kind no larger than the lobby reads it; the update package has the general limit.
CurlDownloader::Limits LobbyDownloadLimits() {
    CurlDownloader::Limits limits;
    limits.maxBytesByKind = {{lobby::download::kBanner, GifDecoder::kMaxFileBytes},
                             {lobby::download::kGuildLogo, GifDecoder::kMaxFileBytes},
                             {lobby::download::kNews, lobby::kMaxNewsBytes},
                             {lobby::download::kServerAddress, limits::kLobbyFileBytes},
                             {lobby::kUpdateSignatureKind, 4096}};
    return limits;
}

// The downloads' folder goes with the downloader.
class FolderDownloader : public CurlDownloader {
public:
    explicit FolderDownloader(const std::string& folder) : CurlDownloader(folder, LobbyDownloadLimits()) {}
    ~FolderDownloader() override { RemoveDownloadFolder(folder()); }
};

// The first IPv4 address of an interface that is up and not the loopback one; the
// loopback address when there is none.
std::string FirstInterfaceAddress() {
    std::string found = "127.0.0.1";
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return found;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
        if (!(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) {
            found = text;
            break;
        }
    }
    ::freeifaddrs(list);
    return found;
}

}  // namespace

LobbyPlatform RealLobbyPlatform() {
    LobbyPlatform p;
    p.makeSocket = [] { return std::make_unique<PosixUdpSocket>(); };
    p.makeDownloader = []() -> std::unique_ptr<Downloader> {
        auto folder = MakeDownloadFolder();
        if (!folder) return std::make_unique<NoDownloads>();
        return std::make_unique<FolderDownloader>(*folder);
    };
    p.resolve = ResolveUdpAddress;
    p.makePictureLoader = [] { return std::make_unique<GifDecoder>(); };
    p.startProgram = [](const std::string& path) {
        std::string error;
        return lobby::StartLastingProgram(path, error);
    };
    p.detectAddress = FirstInterfaceAddress;
    return p;
}

}  // namespace tv
