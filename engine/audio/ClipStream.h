// The samples of a long clip that is played in pieces instead of being held
// whole (music): signed 16-bit mono, read from wherever they live as a voice
// needs them. The audio system reads on the game thread; a stream that is still
// being made elsewhere says so with ready() and turns ready from any thread.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace sl {

class ClipStream {
public:
    virtual ~ClipStream() = default;
    // False while the samples are still being made: a voice playing the clip
    // stays silent and starts from the clip's beginning once they are there.
    virtual bool ready() const = 0;
    // Copies the frames from `first` on into `out`; the number copied, fewer only
    // at the clip's end, 0 while not ready or when the samples cannot be read.
    virtual std::size_t read(std::size_t first, std::span<std::int16_t> out) const = 0;
};

// A stream over samples already in memory (tests, and music that could not be
// kept on disk).
class SampleBufferStream final : public ClipStream {
public:
    explicit SampleBufferStream(std::vector<std::int16_t> samples) : samples_(std::move(samples)) {}
    bool ready() const override { return true; }
    std::size_t read(std::size_t first, std::span<std::int16_t> out) const override {
        if (first >= samples_.size()) return 0;
        const std::size_t count = std::min(out.size(), samples_.size() - first);
        std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(first), count, out.begin());
        return count;
    }
    std::size_t frameCount() const { return samples_.size(); }

private:
    std::vector<std::int16_t> samples_;
};

}  // namespace sl
