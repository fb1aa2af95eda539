/*
 * Runs downloads on libcurl's multi interface and reports each one as arrived or failed.
 * `downloadfrom` sets up a transfer with a freshly created file and an easy handle. `poll` moves
 * all transfers on, gathers the finished ones and calls the callbacks only after its bookkeeping
 * is done. All transfers share one FolderBudget through a pointer: `measureFolder` recounts the
 * kept files, WriteToFile adds what is written, and `finish` takes it back out. Transfers live in
 * a std::list so the pointers handed to libcurl stay valid while other transfers are added or
 * removed.
 */
#include "platform/download/CurlDownloader.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <mutex>
#include <vector>

namespace tv {

namespace {

// What the folder holds against its limit.
struct FolderBudget {
    std::uint64_t limit = 0;
    std::uint64_t kept = 0;     // finished files still in the folder
    std::uint64_t writing = 0;  // the bytes of the transfers under way
    // Example: limit 80 MiB, kept 70 MiB, writing 9 MiB, n 2 MiB gives 81 MiB, which is past the
    // limit, so the write is refused.
    bool takes(std::uint64_t n) const { return kept + writing + n <= limit; }
};

struct Transfer {
    CURL* easy = nullptr;
    FolderBudget* budget = nullptr;
    FILE* file = nullptr;
    std::string path;
    std::string address;
    std::int16_t kind = 0;
    std::uint64_t bytes = 0;
    std::uint64_t maxBytes = 0;
};

// libcurl's write callback, reached through CURLOPT_WRITEDATA. Returning 0, or a short fwrite
// count, ends the transfer with an error, which `poll` reports as a failure.
std::size_t WriteToFile(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    // Returning less than given makes libcurl end the transfer with an error.
    if (t->bytes + n > t->maxBytes || !t->budget->takes(n)) return 0;
    t->bytes += n;
    t->budget->writing += n;
    return std::fwrite(data, 1, n, t->file);
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '_';
}

}  // namespace

struct CurlDownloader::Impl {
    CURLM* multi = nullptr;
    Limits limits;
    FolderBudget budget;
    Arrived arrived;
    Failed failed;
    std::list<Transfer> transfers;
    std::uint64_t counter = 0;
    // The report loop in `poll` compares this value before each callback, so a `del` from inside a
    // callback drops the reports still waiting.
    std::uint64_t generation = 0;  // changes on del(), so callbacks stop mid-report

    // Moves the transfer's bytes out of `writing`. With `easy` now null, the next `measureFolder`
    // counts the file in `kept` instead. The handle leaves the multi handle before it is cleaned
    // up.
    void finish(Transfer& t) {
        budget.writing -= t.bytes;
        t.bytes = 0;
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
        if (t.file) std::fclose(t.file);
        t.file = nullptr;
    }

    // The files kept in the folder: those its user has not deleted yet.
    void measureFolder(const std::string& folder) {
        budget.kept = 0;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            bool writing = std::any_of(transfers.begin(), transfers.end(),
                                       [&](const Transfer& t) { return t.easy && t.path == entry.path().string(); });
            std::error_code sizeError;
            if (!writing && entry.is_regular_file(sizeError)) {
                std::uint64_t size = entry.file_size(sizeError);
                if (!sizeError) budget.kept += size;
            }
        }
    }
};

std::string DownloadUrl(const std::string& address) {
    std::size_t first = address.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    std::size_t last = address.find_last_not_of(" \t\r\n");
    std::string url = address.substr(first, last - first + 1);
    if (url.find("://") == std::string::npos) url = "http://" + url;
    return url;
}

std::string DownloadFileName(const std::string& address) {
    std::string path = address;
    std::size_t scheme = path.find("://");
    if (scheme != std::string::npos) path = path.substr(scheme + 3);
    path = path.substr(0, path.find_first_of("?#"));
    std::size_t slash = path.find_last_of('/');
    std::string last = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    std::string name;
    for (char c : last)
        if (IsNameChar(c)) name += c;
    while (!name.empty() && name.front() == '.') name.erase(0, 1);
    if (name.size() > 64) name = name.substr(name.size() - 64);
    return name.empty() ? "download" : name;
}

std::optional<std::string> MakeDownloadFolder() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "thornvale-downloads-XXXXXX").string();
    // mkdtemp fills in the X's in place and creates the folder, so `pattern` then holds the real
    // name.
    if (::mkdtemp(pattern.data()) == nullptr) return std::nullopt;
    return pattern;
}

void RemoveDownloadFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

CurlDownloader::CurlDownloader(std::string folder) : CurlDownloader(std::move(folder), Limits{}) {}

CurlDownloader::CurlDownloader(std::string folder, const Limits& limits)
    : impl_(std::make_unique<Impl>()), folder_(std::move(folder)) {
    InitCurlOnce();
    impl_->multi = curl_multi_init();
    impl_->limits = limits;
    impl_->budget.limit = limits.maxFolderBytes;
}

CurlDownloader::~CurlDownloader() {
    del();
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

void CurlDownloader::run(Arrived arrived, Failed failed) {
    impl_->arrived = std::move(arrived);
    impl_->failed = std::move(failed);
}

// The counter prefix keeps names distinct even when one address is asked for twice. Any failure
// here leaves a transfer with a path but no handle, which the next `poll` reports.
void CurlDownloader::downloadfrom(const std::string& address, std::int16_t kind) {
    Impl& im = *impl_;
    im.measureFolder(folder_);
    std::string url = DownloadUrl(address);
    std::string path = folder_ + "/" + std::to_string(++im.counter) + "-" + DownloadFileName(address);
    // Emplaced first, because its address goes to libcurl as both WRITEDATA and PRIVATE.
    Transfer& t = im.transfers.emplace_back();
    t.address = address;
    t.kind = kind;
    t.path = path;
    auto kindLimit = im.limits.maxBytesByKind.find(kind);
    t.maxBytes = kindLimit != im.limits.maxBytesByKind.end() ? kindLimit->second : im.limits.maxBytes;
    t.budget = &im.budget;
    // A new file only: never write through a link or over an older file.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) t.file = ::fdopen(fd, "wb");
    if (fd >= 0 && !t.file) ::close(fd);
    t.easy = curl_easy_init();
    bool ok = t.file != nullptr && t.easy != nullptr && !url.empty() && im.multi != nullptr;
    if (ok) {
        curl_easy_setopt(t.easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, WriteToFile);
        curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(t.easy, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(t.easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(t.easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(t.easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(t.easy, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(t.easy, CURLOPT_CONNECTTIMEOUT, im.limits.connectTimeoutS);
        curl_easy_setopt(t.easy, CURLOPT_TIMEOUT, im.limits.totalTimeoutS);
        // Lets libcurl refuse a file whose announced size is too large. WriteToFile still enforces
        // the limit when no size is announced.
        curl_easy_setopt(t.easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBytes));
        curl_easy_setopt(t.easy, CURLOPT_USERAGENT, "Thornvale/1.3");
        ok = curl_multi_add_handle(im.multi, t.easy) == CURLM_OK;
    }
    if (!ok) {
        // Reported as failed at the next poll, like any other failure.
        if (t.easy) curl_easy_cleanup(t.easy);
        t.easy = nullptr;
        if (t.file) std::fclose(t.file);
        t.file = nullptr;
    }
}

void CurlDownloader::poll() {
    Impl& im = *impl_;
    if (im.transfers.empty()) return;
    // Recounted before any data is written so that `takes` sees what the folder's user has deleted
    // since the last poll.
    im.measureFolder(folder_);
    int running = 0;
    curl_multi_perform(im.multi, &running);

    struct Ended {
        std::string pathOrAddress;
        std::int16_t kind;
        bool ok;
    };
    std::vector<Ended> ended;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(im.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        // The Transfer pointer stored with CURLOPT_PRIVATE in `downloadfrom`.
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        if (!t) continue;
        bool ok = msg->data.result == CURLE_OK;
        im.finish(*t);
        // A success reports the file's path and a failure reports the address. Both are copied out
        // because the Transfer is removed before the callbacks run.
        ended.push_back({ok ? t->path : t->address, t->kind, ok});
        if (!ok) std::remove(t->path.c_str());
        // An empty path marks the transfer for removal from the list below.
        t->path.clear();  // marks it as reported
    }
    // Transfers that could not even start.
    for (Transfer& t : im.transfers) {
        // Only transfers that failed inside `downloadfrom` match here, because finished ones
        // already had their paths cleared above.
        if (t.easy == nullptr && !t.path.empty()) {
            std::remove(t.path.c_str());
            ended.push_back({t.address, t.kind, false});
            t.path.clear();
        }
    }
    im.transfers.remove_if([](const Transfer& t) { return t.path.empty(); });

    // Report after the bookkeeping: a callback may start or stop downloads.
    std::uint64_t generation = im.generation;
    for (const Ended& e : ended) {
        if (im.generation != generation) break;
        if (e.ok && im.arrived) im.arrived(e.pathOrAddress, e.kind);
        if (!e.ok && im.failed) im.failed(e.pathOrAddress, e.kind);
    }
}

// Deletes every file still being written or not yet reported; reported files stay for their user.
// The callbacks are dropped, so `run` must be called again before further reports arrive.
void CurlDownloader::del() {
    Impl& im = *impl_;
    ++im.generation;
    for (Transfer& t : im.transfers) {
        if (t.easy) im.finish(t);
        if (t.file) std::fclose(t.file);
        t.file = nullptr;
        if (!t.path.empty()) std::remove(t.path.c_str());
    }
    im.transfers.clear();
    im.arrived = nullptr;
    im.failed = nullptr;
}

// Includes transfers that failed to start and wait for the next `poll` to report them.
std::size_t CurlDownloader::pending() const { return impl_->transfers.size(); }

}  // namespace tv
