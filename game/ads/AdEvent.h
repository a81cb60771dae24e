// An event an ad SDK raises at moments of its own, possibly on another thread,
// and the subscriptions that listen to it.
//
// Invariants: a handler runs only while its subscription lives. Ending a
// subscription waits for a call of its handler in progress on another thread,
// so once the subscription is gone its handler never runs again and whatever it
// captured may go. An event that dies first leaves its subscriptions inert.
// Handlers must not subscribe to or unsubscribe from the event that calls them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace ads {

class AdSubscription {
public:
    AdSubscription() = default;
    explicit AdSubscription(std::function<void()> end) : end_(std::move(end)) {}
    ~AdSubscription() { reset(); }
    AdSubscription(AdSubscription&& other) noexcept : end_(std::exchange(other.end_, nullptr)) {}
    AdSubscription& operator=(AdSubscription&& other) noexcept {
        if (this != &other) {
            reset();
            end_ = std::exchange(other.end_, nullptr);
        }
        return *this;
    }
    AdSubscription(const AdSubscription&) = delete;
    AdSubscription& operator=(const AdSubscription&) = delete;

    bool active() const { return static_cast<bool>(end_); }
    void reset() {
        if (auto end = std::exchange(end_, nullptr)) end();
    }

private:
    std::function<void()> end_;
};

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    AdSubscription subscribe(Handler handler) {
        std::lock_guard lock(state_->mutex);
        const std::uint64_t id = state_->nextId++;
        state_->handlers.emplace(id, std::move(handler));
        return AdSubscription([weak = std::weak_ptr<State>(state_), id] {
            if (auto state = weak.lock()) {
                std::lock_guard lock(state->mutex);
                state->handlers.erase(id);
            }
        });
    }

    // Calls every handler, in the order they subscribed, on the calling thread.
    void raise(Args... args) const {
        std::lock_guard lock(state_->mutex);
        for (const auto& [id, handler] : state_->handlers) handler(args...);
    }

    std::size_t subscriberCount() const {
        std::lock_guard lock(state_->mutex);
        return state_->handlers.size();
    }

private:
    struct State {
        std::mutex mutex;
        std::map<std::uint64_t, Handler> handlers;
        std::uint64_t nextId = 0;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace ads
