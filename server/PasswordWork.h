#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/PasswordHasher.h"

namespace tv::server {

// Password hashing off the lobby's thread: a few workers and a bounded queue.
// An Argon2id hash takes tens of milliseconds on purpose; done in line it
// would stop every acknowledgement and chat line for that long.
class PasswordWork {
public:
    struct Job {
        std::uint64_t id = 0;
        std::string password;
        std::string stored;  // empty: make a new hash; else: check against it
    };
    struct Result {
        std::uint64_t id = 0;
        bool ok = false;   // the password matched, or the hash was made
        std::string hash;  // the new hash
    };

    // workers 0: every job is done at once inside submit (tools, fuzzing).
    PasswordWork(const PasswordHasher& hasher, int workers, std::size_t capacity);
    ~PasswordWork();
    PasswordWork(const PasswordWork&) = delete;
    PasswordWork& operator=(const PasswordWork&) = delete;

    // False when the queue is full: the caller refuses the request.
    bool submit(Job job);
    // The jobs finished since the last call.
    std::vector<Result> takeResults();

private:
    Result run(const Job& job) const;
    void workLoop();

    const PasswordHasher& hasher_;
    std::size_t capacity_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::size_t running_ = 0;
    std::vector<Result> done_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace tv::server
