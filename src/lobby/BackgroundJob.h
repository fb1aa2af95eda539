#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace tv::lobby {

// Runs one piece of slow work (a name look-up, a picture decode) on a thread of its own,
// so that it never holds a frame; the owner polls for the result. The thread holds the
// job, not its owner: a cancelled or forgotten job finishes into a result nobody reads,
// so the work must use only what it was given.
template <class Result>
class BackgroundJob {
public:
    // Starts `work`, forgetting any earlier job still under way.
    void start(std::function<Result()> work) {
        auto job = std::make_shared<Job>();
        job_ = job;
        std::thread([job, work = std::move(work)] {
            Result result = work();
            std::lock_guard lock(job->mutex);
            job->result = std::move(result);
            job->done = true;
        }).detach();
    }
    // A result known at once, handed out by the next poll.
    void finish(Result result) {
        job_ = std::make_shared<Job>();
        job_->result = std::move(result);
        job_->done = true;
    }
    void cancel() { job_.reset(); }
    bool busy() const { return job_ != nullptr; }
    // True once the result is in; the job is then free again.
    bool poll(Result& result) {
        if (!job_) return false;
        {
            std::lock_guard lock(job_->mutex);
            if (!job_->done) return false;
            result = std::move(job_->result);
        }
        job_.reset();
        return true;
    }

private:
    struct Job {
        std::mutex mutex;
        bool done = false;
        Result result{};
    };
    std::shared_ptr<Job> job_;
};

}  // namespace tv::lobby
