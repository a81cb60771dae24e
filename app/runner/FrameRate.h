// The rate a windowed run draws at, chosen before each frame: the display's
// rate, or a few frames a second while nobody can see the window or while the
// game is paused and the player leaves the controls alone (any touch of them
// brings the full rate back at the next frame).
#pragma once

namespace sl {
class Engine;
class Window;
}  // namespace sl

namespace sl::app {

class FrameRate {
public:
    // Frames at the full rate after the last input while paused, so a pause
    // panel answers the pointer at once.
    static constexpr int kActiveFramesAfterInput = 60;

    explicit FrameRate(double displayFramesPerSecond) : display_(displayFramesPerSecond) {}

    double next(Engine& engine, const Window& window);

private:
    bool inputSeen(Engine& engine);

    double display_;
    int sinceInput_ = kActiveFramesAfterInput;
    float lastMouseX_ = 0.0f;
    float lastMouseY_ = 0.0f;
};

}  // namespace sl::app
