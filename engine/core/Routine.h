// Routines: C++20 coroutines that wait in scaled time.
//
//   sl::Routine blink() { while (true) { toggle(); co_await sl::waitSeconds(0.5f); } }
//   startRoutine(blink());
//
// A routine starts running at once and resumes from the engine's frame after its
// wait is over. It belongs to the behaviour that started it: when that behaviour is
// destroyed or its object deactivated, the routine is dropped and never resumes.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace sl {

class Routine {
public:
    struct promise_type {
        float waitSeconds = 0.0f;
        int waitFrames = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    // Resumes once; returns false when the routine has finished or failed.
    bool resume();
    // The exception that ended the routine, if any.
    std::exception_ptr error() const { return handle_ ? handle_.promise().error : nullptr; }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

// co_await waitSeconds(s): resume after s seconds of scaled time.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitSeconds = seconds;
        h.promise().waitFrames = 0;
    }
    void await_resume() const noexcept {}
};

// co_await waitFrames(n): resume n frames later (n >= 1).
struct WaitFrames {
    int frames;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitSeconds = 0.0f;
        h.promise().waitFrames = frames < 1 ? 1 : frames;
    }
    void await_resume() const noexcept {}
};

inline WaitSeconds waitSeconds(float seconds) { return WaitSeconds{seconds}; }
inline WaitFrames waitFrames(int frames = 1) { return WaitFrames{frames}; }

inline bool Routine::resume() {
    if (done()) return false;
    handle_.promise().waitSeconds = 0.0f;
    handle_.promise().waitFrames = 0;
    handle_.resume();
    return !handle_.done() && !handle_.promise().error;
}

}  // namespace sl
