/*
 * Runs posted jobs one at a time on a single thread, oldest first. Posters and the thread share
 * the queue and two flags under one mutex. One condition wakes the thread for work or shutdown,
 * the other tells waiters that nothing is queued or running.
 */
#include "game/content/sounds/BackgroundWorker.h"

#include "engine/core/Log.h"

#include <exception>

namespace sounds {

BackgroundWorker::~BackgroundWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BackgroundWorker::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        // Started under the lock, so two first posts cannot both create a thread.
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void BackgroundWorker::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void BackgroundWorker::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) break;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // Unlocked during the job so others can post; busy_ keeps waitUntilIdle() waiting
        // meanwhile.
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            sl::logError("background sound work failed: {}", e.what());
        }
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

}  // namespace sounds
