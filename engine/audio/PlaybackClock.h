// Where a sound would be in its clip when nothing actually mixes it (no device,
// or no audio system at all): it advances by clip seconds and stops at the end
// unless looping, so "is it still playing?" has the same answer as with sound.
#pragma once

namespace sl {

class PlaybackClock {
public:
    void start(double lengthSeconds, bool loop) {
        length_ = lengthSeconds;
        position_ = 0.0;
        loop_ = loop;
        running_ = lengthSeconds > 0.0;
    }
    void stop() { running_ = false; }
    void setLoop(bool loop) { loop_ = loop; }

    // `clipSeconds` is real time multiplied by pitch.
    void advance(double clipSeconds) {
        if (!running_) return;
        position_ += clipSeconds;
        if (position_ < length_) return;
        if (loop_) {
            position_ -= length_ * static_cast<long long>(position_ / length_);
        } else {
            running_ = false;
        }
    }

    bool running() const { return running_; }
    double position() const { return position_; }

private:
    double length_ = 0.0;
    double position_ = 0.0;
    bool loop_ = false;
    bool running_ = false;
};

}  // namespace sl
