// The offscreen images a frame is drawn through: the 3D view when it cannot
// be drawn straight into its output (a render scale below 1, multisampling, or
// the Soft grade's pass over it), the finished frame at window size with its
// own depth buffer (only while frames are kept, so the last frame can be
// captured after it was shown, and drawn into directly like the window; a
// frame that only goes to the window needs none of its 7 MB), and the sun's
// shadow map. Each is re-created only when what is asked of it changes.
#pragma once

#include "engine/render/detail/GlObjects.h"

namespace sl::detail {

struct TargetSize {
    int width = 0;
    int height = 0;
    bool operator==(const TargetSize&) const = default;
};

struct SceneTarget {
    TargetSize size;    // 0 x 0: the view goes straight to its output, no target
    int samples = 0;    // 0 or 1 = not multisampled
    // Half-float colour with a mip chain, for a grade pass that reads bright
    // values and a blurred copy; otherwise 8-bit colour, already final.
    bool hdr = false;
    bool operator==(const SceneTarget&) const = default;
};

class RenderTargets {
public:
    // False (after one log line) if the GL implementation refuses a framebuffer.
    // `keepFinal`: the finished frame has a target of its own (finalFramebuffer()).
    bool ensure(const SceneTarget& scene, TargetSize window, bool keepFinal, int shadowMapSize);

    // Where the 3D view is drawn when it has a target (multisampled or not).
    GLuint sceneDrawFramebuffer() const { return wanted_.samples > 1 ? msaaFbo_.id() : sceneFbo_.id(); }
    // Copies the multisampled view into sceneTexture(); nothing to do otherwise.
    void resolveScene() const;
    // Resolves and stretches the drawn view into `output` (window-sized).
    void copySceneTo(GLuint output) const;
    GLuint sceneTexture() const { return sceneTexture_.id(); }
    TargetSize scene() const { return wanted_.size; }

    GLuint finalFramebuffer() const { return finalFbo_.id(); }
    TargetSize window() const { return window_; }

    GLuint shadowFramebuffer() const { return shadowFbo_.id(); }
    GLuint shadowTexture() const { return shadowTexture_.id(); }
    int shadowMapSize() const { return shadowSize_; }

private:
    bool buildScene();
    bool buildFinal();
    bool buildShadow();

    SceneTarget wanted_{{-1, -1}};
    TargetSize window_;
    bool keepFinal_ = false;
    int shadowSize_ = -1;
    GlFramebuffer msaaFbo_, sceneFbo_, finalFbo_, shadowFbo_;
    GlRenderbuffer msaaColor_, msaaDepth_, sceneDepth_, finalDepth_;
    GlTexture sceneTexture_, finalTexture_, shadowTexture_;
};

}  // namespace sl::detail
