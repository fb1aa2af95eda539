#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/Store.h"

namespace tv::server {

// Store calls off the lobby's thread: one worker runs them in the order they
// were given, and what each wants done with its answer runs back on the
// lobby's thread (collect). A database that is slow or away holds up only
// these calls, never acknowledgements or chat. While the database cannot be
// reached the worker keeps trying the waiting call, so a registration is
// answered only once it is kept.
class StoreWork {
public:
    using Then = std::function<void()>;
    using Job = std::function<Then(Store&)>;

    // threaded false: each job runs at once inside submit (tools, fuzzing).
    StoreWork(Store& store, bool threaded, std::size_t capacity);
    ~StoreWork();
    StoreWork(const StoreWork&) = delete;
    StoreWork& operator=(const StoreWork&) = delete;

    // False when the queue is full: the caller drops the request.
    bool submit(Job job);
    // Runs the answers that are ready; failures are handed to the logger.
    void collect(const std::function<void(const std::string&)>& logFailure);
    // Jobs waiting or running.
    std::size_t pending();

    // How long a job waits for the database to come back before it is dropped.
    static constexpr std::chrono::seconds kGiveUp{120};

private:
    struct Queued {
        Job job;
        std::chrono::steady_clock::time_point since;
    };
    Then run(Job& job, std::chrono::steady_clock::time_point since);
    void workLoop();

    Store& store_;
    std::size_t capacity_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Queued> queue_;
    std::size_t running_ = 0;
    std::vector<Then> done_;
    std::vector<std::string> failures_;
    bool stopping_ = false;
    bool down_ = false;
    std::thread worker_;
};

}  // namespace tv::server
