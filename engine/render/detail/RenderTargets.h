// The offscreen images a frame is drawn through: the 3D view at the quality's
// render scale (multisampled when asked, then resolved into a texture with a
// mip chain for the glow of the Soft grade), the finished frame at window size
// (kept so the last frame can be captured after it was shown), and the sun's
// shadow map. Each is re-created only when its size or sample count changes.
#pragma once

#include "engine/render/detail/GlObjects.h"

namespace sl::detail {

struct TargetSize {
    int width = 0;
    int height = 0;
    bool operator==(const TargetSize&) const = default;
};

class RenderTargets {
public:
    // False (after one log line) if the GL implementation refuses a framebuffer.
    bool ensure(TargetSize scene, int samples, TargetSize window, int shadowMapSize);

    // Where the 3D view is drawn (multisampled or not).
    GLuint sceneDrawFramebuffer() const { return samples_ > 1 ? msaaFbo_.id() : sceneFbo_.id(); }
    // Copies the multisampled view into sceneTexture(); nothing to do otherwise.
    void resolveScene() const;
    GLuint sceneTexture() const { return sceneTexture_.id(); }
    int sceneMipLevels() const { return sceneMips_; }
    TargetSize scene() const { return scene_; }

    GLuint finalFramebuffer() const { return finalFbo_.id(); }
    TargetSize window() const { return window_; }

    GLuint shadowFramebuffer() const { return shadowFbo_.id(); }
    GLuint shadowTexture() const { return shadowTexture_.id(); }
    int shadowMapSize() const { return shadowSize_; }

private:
    bool buildScene();
    bool buildFinal();
    bool buildShadow();

    TargetSize scene_, window_;
    int samples_ = -1, shadowSize_ = -1, sceneMips_ = 1;
    GlFramebuffer msaaFbo_, sceneFbo_, finalFbo_, shadowFbo_;
    GlRenderbuffer msaaColor_, msaaDepth_, sceneDepth_;
    GlTexture sceneTexture_, finalTexture_, shadowTexture_;
    bool failed_ = false;
};

}  // namespace sl::detail
