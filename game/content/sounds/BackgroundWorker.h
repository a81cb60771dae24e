// One thread that runs jobs in the order they are posted, so slow work (making a
// music track) happens beside the game instead of in its frame. The thread starts
// with the first job. Destroying the worker waits for the job under way and drops
// the ones not begun: it is joined before whatever its jobs use goes away, so its
// owner declares it last.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace sounds {

class BackgroundWorker {
public:
    BackgroundWorker() = default;
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    void post(std::function<void()> job);
    // Returns once every job posted so far has run.
    void waitUntilIdle();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace sounds
