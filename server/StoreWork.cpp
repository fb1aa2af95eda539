/*
 * Runs store jobs either inline or on one worker thread, and hands their follow-up callbacks and
 * failure messages back to whoever calls collect. submit queues a job with its submit time;
 * workLoop takes jobs one at a time, counting each in running_ while run executes it. run retries
 * a job while the store is unavailable and reconnects between attempts. The queue, done_,
 * failures_, running_ and stopping_ are guarded by mutex_, and collect swaps results out so
 * callbacks and logging run without the lock held.
 */
#include "server/StoreWork.h"

namespace tv::server {

StoreWork::StoreWork(Store& store, bool threaded, std::size_t capacity) : store_(store), capacity_(capacity) {
    // The worker starts in the constructor body, after every member has been initialised; without
    // a thread, worker_ stays unjoinable and submit runs each job inline.
    if (threaded) worker_ = std::thread([this] { workLoop(); });
}

StoreWork::~StoreWork() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Jobs still queued are discarded, not run, so their callbacks never reach done_.
        queue_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

bool StoreWork::submit(Job job) {
    auto now = std::chrono::steady_clock::now();
    if (!worker_.joinable()) {
        Then then = run(job, now);
        std::lock_guard lock(mutex_);
        if (then) done_.push_back(std::move(then));
        return true;
    }
    {
        std::lock_guard lock(mutex_);
        // running_ counts the job already taken from the queue: with capacity 4, three queued plus
        // one running means the next submit is refused.
        if (queue_.size() + running_ >= capacity_) return false;
        queue_.push_back(Queued{std::move(job), now});
    }
    wake_.notify_one();
    return true;
}

std::size_t StoreWork::pending() {
    std::lock_guard lock(mutex_);
    return queue_.size() + running_;
}

void StoreWork::collect(const std::function<void(const std::string&)>& logFailure) {
    std::vector<Then> done;
    std::vector<std::string> failures;
    {
        std::lock_guard lock(mutex_);
        done.swap(done_);
        failures.swap(failures_);
    }
    for (const auto& f : failures) logFailure(f);
    for (auto& then : done) then();
}

StoreWork::Then StoreWork::run(Job& job, std::chrono::steady_clock::time_point since) {
    auto pause = std::chrono::milliseconds(50);
    for (;;) {
        try {
            Then then = job(store_);
            if (down_) {
                down_ = false;
                std::lock_guard lock(mutex_);
                failures_.emplace_back("the database is back");
            }
            return then;
        } catch (const StoreUnavailable& e) {
            std::unique_lock lock(mutex_);
            if (!down_) failures_.push_back(std::string(e.what()) + "; waiting for it to come back");
            down_ = true;
            // With no worker, the first unavailability gives up at once; otherwise the age is
            // measured from the submit time, so time spent queued counts toward kGiveUp.
            if (!worker_.joinable() || stopping_ || std::chrono::steady_clock::now() - since > kGiveUp) {
                failures_.emplace_back("a store call was given up: the database did not come back");
                return {};
            }
            wake_.wait_for(lock, pause, [&] { return stopping_; });
            // The pause doubles from 50 ms: 50, 100, 200, 400, 800, 1600, then it stays at 2000.
            pause = std::min(pause * 2, std::chrono::milliseconds(2000));
        } catch (const StoreError& e) {
            std::lock_guard lock(mutex_);
            failures_.emplace_back(e.what());
            return {};
        }
        // This is reached only after an unavailable attempt; a failed reconnect is ignored and the
        // loop simply tries the job again.
        try {
            store_.reconnect();
        } catch (const StoreError&) {
            // Tried again with the job.
        }
    }
}

void StoreWork::workLoop() {
    for (;;) {
        Queued q;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            q = std::move(queue_.front());
            queue_.pop_front();
            ++running_;
        }
        Then then = run(q.job, q.since);
        std::lock_guard lock(mutex_);
        --running_;
        if (then) done_.push_back(std::move(then));
    }
}

}  // namespace tv::server
