#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/Downloader.h"

namespace tv {

// A downloader for tests: remembers what was asked for and reports, at the
// next poll, the files that the test serves for an address (or a failure
// for an address it refuses). Other addresses stay pending.
class FakeDownloader : public Downloader {
public:
    struct Request {
        std::string address;
        std::int16_t kind;
    };

    void run(Arrived arrived, Failed failed = {}) override {
        arrived_ = std::move(arrived);
        failed_ = std::move(failed);
        running = true;
    }
    void downloadfrom(const std::string& address, std::int16_t kind) override {
        requests.push_back({address, kind});
        waiting_.push_back({address, kind});
    }
    void poll() override {
        std::deque<Request> still;
        std::vector<std::pair<Request, bool>> ended;
        for (const Request& r : waiting_) {
            if (served.count(r.address)) ended.push_back({r, true});
            else if (refused.count(r.address)) ended.push_back({r, false});
            else still.push_back(r);
        }
        waiting_ = std::move(still);
        for (const auto& [r, ok] : ended) {
            if (!running) break;
            if (ok && arrived_) arrived_(served[r.address], r.kind);
            if (!ok && failed_) failed_(r.address, r.kind);
        }
    }
    void del() override {
        running = false;
        arrived_ = nullptr;
        failed_ = nullptr;
        waiting_.clear();
        ++released;
    }
    std::size_t pending() const override { return waiting_.size(); }

    void serve(const std::string& address, const std::string& file) { served[address] = file; }
    void refuse(const std::string& address) { refused[address] = true; }

    std::vector<Request> requests;
    std::map<std::string, std::string> served;
    std::map<std::string, bool> refused;
    bool running = false;
    int released = 0;

private:
    Arrived arrived_;
    Failed failed_;
    std::deque<Request> waiting_;
};

}  // namespace tv
