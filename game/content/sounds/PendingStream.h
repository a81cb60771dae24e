// A stream whose samples are still being made on another thread: it reads as
// not ready (silence) until the maker publishes the finished stream, once, and
// from then on reads through to it. Publishing happens-before every read that
// sees it ready.
#pragma once

#include "engine/audio/ClipStream.h"

#include <atomic>
#include <memory>

namespace sounds {

class PendingStream final : public sl::ClipStream {
public:
    // Once only; `made` must not be null.
    void publish(std::shared_ptr<const sl::ClipStream> made) {
        made_ = std::move(made);
        ready_.store(true, std::memory_order_release);
    }
    bool ready() const override { return ready_.load(std::memory_order_acquire); }
    std::size_t read(std::size_t first, std::span<std::int16_t> out) const override {
        return ready() ? made_->read(first, out) : 0;
    }

private:
    std::shared_ptr<const sl::ClipStream> made_;
    std::atomic<bool> ready_{false};
};

}  // namespace sounds
