#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace tv {

// Fetches files from the web for the lobby (server address, banner, news,
// guild logo, update package). Requests are started with downloadfrom and
// progress only when poll() is called from the frame loop; nothing waits.
// Addresses may come without a scheme ("host:port/path"): http is meant then.
class Downloader {
public:
    // Called with the local file (a readable file in the downloader's own
    // folder) and the kind that was asked for.
    using Arrived = std::function<void(const std::string& file, std::int16_t kind)>;
    // Called with the address and kind of a download that did not arrive.
    using Failed = std::function<void(const std::string& address, std::int16_t kind)>;

    virtual ~Downloader() = default;

    // Where finished downloads are reported (the lobby screen's shw).
    virtual void run(Arrived arrived, Failed failed = {}) = 0;
    // Starts fetching address; kind comes back with the file.
    virtual void downloadfrom(const std::string& address, std::int16_t kind) = 0;
    // Moves every running download on and reports those that ended.
    virtual void poll() = 0;
    // Stops every download and forgets the callbacks.
    virtual void del() = 0;
    // Downloads started and not yet reported.
    virtual std::size_t pending() const = 0;
};

}  // namespace tv
