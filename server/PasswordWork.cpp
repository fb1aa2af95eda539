/*
 * Runs password hashing and checking jobs on worker threads. submit queues a job, a worker takes
 * it, runs it, wipes its password and appends the result, and takeResults hands over everything
 * finished since the last call. One mutex guards the queue, the running count and the results.
 */
#include "server/PasswordWork.h"

#include <sodium.h>

namespace tv::server {

PasswordWork::PasswordWork(const PasswordHasher& hasher, int workers, std::size_t capacity)
    : hasher_(hasher), capacity_(capacity) {
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { workLoop(); });
}

PasswordWork::~PasswordWork() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Jobs never started are dropped with their passwords wiped; a job already running still
        // finishes before its worker's join returns.
        for (Job& job : queue_) sodium_memzero(job.password.data(), job.password.size());
        queue_.clear();
    }
    wake_.notify_all();
    for (auto& t : workers_) t.join();
}

PasswordWork::Result PasswordWork::run(const Job& job) const {
    Result r;
    r.id = job.id;
    // An empty stored hash selects hashing; ok then means a hash was made.
    if (job.stored.empty()) {
        r.hash = hasher_.hash(job.password);
        r.ok = !r.hash.empty();
    } else {
        r.ok = hasher_.verify(job.stored, job.password);
    }
    return r;
}

bool PasswordWork::submit(Job job) {
    // With no workers the job runs here, and its result still goes through takeResults, so callers
    // treat both modes alike; this path never refuses.
    if (workers_.empty()) {
        Result r = run(job);
        sodium_memzero(job.password.data(), job.password.size());
        std::lock_guard lock(mutex_);
        done_.push_back(std::move(r));
        return true;
    }
    {
        std::lock_guard lock(mutex_);
        // Running jobs count against capacity, so with capacity 4 and 3 running only one more job
        // is queued.
        if (queue_.size() + running_ >= capacity_) return false;
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

std::vector<PasswordWork::Result> PasswordWork::takeResults() {
    std::lock_guard lock(mutex_);
    std::vector<Result> out;
    // Swapping leaves done_ empty, so each result is handed out once.
    out.swap(done_);
    return out;
}

void PasswordWork::workLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            // Stopping wins over waiting jobs, so a worker exits at once.
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            ++running_;
        }
        Result r = run(job);
        sodium_memzero(job.password.data(), job.password.size());
        std::lock_guard lock(mutex_);
        --running_;
        done_.push_back(std::move(r));
    }
}

}  // namespace tv::server
