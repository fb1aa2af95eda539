#include "lobby/BackgroundResolver.h"

#include <arpa/inet.h>

#include <mutex>
#include <thread>

namespace tv::lobby {

struct BackgroundResolver::Job {
    std::mutex mutex;
    bool done = false;
    std::optional<UdpAddress> result;
};

void BackgroundResolver::start(Resolve resolve, const std::string& host, std::uint16_t port) {
    auto job = std::make_shared<Job>();
    job_ = job;
    if (!resolve) {
        job->done = true;
        return;
    }
    if (IsDottedAddress(host)) {
        job->result = resolve(host, port);
        job->done = true;
        return;
    }
    // The thread holds the job, not the resolver: a cancelled or replaced look-up simply
    // finishes into a job nobody reads.
    std::thread([job, resolve = std::move(resolve), host, port] {
        std::optional<UdpAddress> address = resolve(host, port);
        std::lock_guard lock(job->mutex);
        job->result = address;
        job->done = true;
    }).detach();
}

bool BackgroundResolver::poll(std::optional<UdpAddress>& result) {
    if (!job_) return false;
    {
        std::lock_guard lock(job_->mutex);
        if (!job_->done) return false;
        result = job_->result;
    }
    job_.reset();
    return true;
}

bool IsDottedAddress(const std::string& host) {
    in_addr address{};
    return ::inet_pton(AF_INET, host.c_str(), &address) == 1;
}

}  // namespace tv::lobby
