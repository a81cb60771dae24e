// Draws the frame: the sun's shadow map, the 3D view from the active camera
// (lit, shadowed, fogged meshes front to back, the sky gradient behind them,
// then transparent surfaces and particles) at the quality's render scale, and
// last the interface overlay. The active colour grade is folded into the
// view's shaders, so a full-size view goes straight into the window; only a
// smaller or multisampled view is stretched or resolved into it, and only the
// Soft grade (its glow reads the pixels around) runs as a pass of its own.
// Frames drawn without being shown (tests, screenshots) or with
// setKeepFrames(true) are kept, so they can be captured or written as PNG.
//
// The renderer needs a Window (its GL context must be current); everything it
// draws comes from the scene's components, which work without it.
#pragma once

#include "engine/core/System.h"
#include "engine/render/Overlay.h"
#include "engine/render/Quality.h"
#include "engine/render/Texture.h"

#include <memory>
#include <optional>
#include <string>

namespace sl {

class Window;

struct RenderStats {
    int drawCalls = 0;        // meshes and sub-meshes in the 3D view
    int shadowDrawCalls = 0;
    int triangles = 0;        // in the 3D view
    int particles = 0;
    int overlayQuads = 0;
    int renderWidth = 0;      // the 3D view's internal size
    int renderHeight = 0;
    int windowWidth = 0;
    int windowHeight = 0;
};

class Renderer : public System {
public:
    explicit Renderer(Window& window, int qualityLevel = kDefaultQualityLevel);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when the shaders did not build (already logged); render() then only clears.
    bool valid() const;

    // Window shortcuts and the input's screen size, before the frame's updates.
    void beginFrame(Engine& engine) override;
    void render(Engine& engine) override;
    // GPU copies of what the new scene's first drawn frame does not draw are
    // freed right after it, not minutes later.
    void sceneUnloaded(Engine& engine) override;

    // The interface layer adds its quads here every frame; they are drawn and cleared in render().
    Overlay& overlay() { return overlay_; }

    void setQuality(int level);
    const QualityLevel& quality() const { return *quality_; }
    // Metres in front of the camera that receive sun shadows.
    void setShadowDistance(float metres) { shadowDistance_ = metres; }
    // Skips showing frames in the window (they are still drawn, and kept for capture).
    void setPresent(bool present) { present_ = present; }
    // Keeps a copy of every shown frame for captureFrame() (a full-screen copy a
    // frame; frames that are not shown are always kept). Off by default.
    void setKeepFrames(bool keep) { keepFrames_ = keep; }
    // Leaves out a shown frame that would look exactly like the one on screen
    // (on by default; benchmarks that time the drawing turn it off).
    void setSkipUnchangedFrames(bool skip) { skipUnchanged_ = skip; }
    int framesSkipped() const;

    const RenderStats& stats() const { return stats_; }
    // Blocks until the GPU has finished everything submitted (benchmarks time whole frames).
    void waitForGpu() const;

    // The last finished frame (rows top to bottom), or nullopt before the first
    // kept frame.
    std::optional<Texture> captureFrame() const;
    bool writePng(const std::string& path) const;

private:
    struct Gpu;

    Window& window_;
    std::unique_ptr<Gpu> gpu_;
    Overlay overlay_;
    const QualityLevel* quality_;
    float shadowDistance_ = 45.0f;
    bool present_ = true;
    bool keepFrames_ = false;
    bool skipUnchanged_ = true;
    bool collectAfterFrame_ = false;  // a scene was unloaded since the last drawn frame
    bool framesKept_ = false;
    bool rendered_ = false;
    RenderStats stats_;
};

}  // namespace sl
