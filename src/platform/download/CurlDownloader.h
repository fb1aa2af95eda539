#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/Downloader.h"

namespace tv {

// Downloader on libcurl's multi interface: every transfer moves on inside
// poll(), so the frame loop is never held up. Files land in a folder of the
// game's own, one new file per download ("<n>-<name from the address>").
// The folder is bounded: a download that would take it past its limit, counting the
// files its user still keeps there, fails (the files kept are never evicted: they are
// in use).
class CurlDownloader : public Downloader {
public:
    struct Limits {
        std::uint64_t maxBytes = 64ull << 20;  // a larger file is refused, not kept
        std::map<std::int16_t, std::uint64_t> maxBytesByKind;  // tighter limits for some kinds
        std::uint64_t maxFolderBytes = 80ull << 20;
        long connectTimeoutS = 20;
        long totalTimeoutS = 600;
    };

    // folder must exist and belong to the game (see MakeDownloadFolder).
    explicit CurlDownloader(std::string folder);
    CurlDownloader(std::string folder, const Limits& limits);
    ~CurlDownloader() override;
    CurlDownloader(const CurlDownloader&) = delete;
    CurlDownloader& operator=(const CurlDownloader&) = delete;

    void run(Arrived arrived, Failed failed = {}) override;
    void downloadfrom(const std::string& address, std::int16_t kind) override;
    void poll() override;
    void del() override;
    std::size_t pending() const override;

    const std::string& folder() const { return folder_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string folder_;
};

// A new private folder (mode 0700) for downloads under the system's
// temporary folder; nothing when it cannot be made.
std::optional<std::string> MakeDownloadFolder();
// Removes a download folder and everything in it; errors are ignored.
void RemoveDownloadFolder(const std::string& folder);

// The address as libcurl takes it: "http://" is put in front of an address
// without a scheme. Blanks around it are dropped.
std::string DownloadUrl(const std::string& address);
// A safe local file name from the last part of the address's path: letters,
// digits, ".", "-" and "_" only; "download" when nothing is left.
std::string DownloadFileName(const std::string& address);

}  // namespace tv
