/*
 * Keeps the off-screen GL targets for the 3D view, an optional window-sized frame and the sun's
 * depth map. ensure() stores the requested settings and rebuilds only the groups whose settings
 * changed; the build functions take their sizes and formats from those stored values. Once the
 * view is drawn, resolveScene() collapses its samples into the scene texture, or copySceneTo()
 * brings it to the output at window size. All of it needs a current GL context.
 */
#include "engine/render/detail/RenderTargets.h"

#include "engine/core/Log.h"

namespace sl::detail {

namespace {

// Tests whichever framebuffer is bound now, so each build calls it while its new one is still
// bound.
bool complete(const char* what) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    logError("Renderer: the {} framebuffer is incomplete (status 0x{:x}); the 3D view will be missing", what, status);
    return false;
}

}  // namespace

// The request is stored before building, so a failure is reported once: the same request again
// returns true without a new attempt.
bool RenderTargets::ensure(const SceneTarget& scene, TargetSize window, bool keepFinal, int shadowMapSize) {
    SceneTarget wanted = scene;
    // 0 and 1 both mean no multisampling; folding them together avoids a rebuild when a caller
    // switches between them.
    if (wanted.samples <= 1) wanted.samples = 0;
    bool ok = true;
    if (wanted != wanted_) {
        wanted_ = wanted;
        ok = buildScene() && ok;
    }
    if (window != window_ || keepFinal != keepFinal_) {
        window_ = window;
        keepFinal_ = keepFinal;
        // The build stands left of && so that it runs even when an earlier one failed.
        ok = buildFinal() && ok;
    }
    if (shadowMapSize != shadowSize_) {
        shadowSize_ = shadowMapSize;
        ok = buildShadow() && ok;
    }
    // The builds leave their own framebuffers bound; this returns to the window's.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

// Frees everything first, so an empty size leaves no handles and still counts as success;
// resolveScene() and copySceneTo() then do nothing.
bool RenderTargets::buildScene() {
    sceneTexture_.reset();
    sceneFbo_.reset();
    sceneDepth_.reset();
    msaaFbo_.reset();
    msaaColor_.reset();
    msaaDepth_.reset();
    const TargetSize size = wanted_.size;
    if (size.width <= 0 || size.height <= 0) return true;
    const GLenum format = wanted_.hdr ? GL_RGBA16F : GL_RGBA8;
    sceneTexture_ = GlTexture::create();
    glBindTexture(GL_TEXTURE_2D, sceneTexture_.id());
    if (wanted_.hdr) {
        // Bright sky and sun survive until the grade; the mip chain is the glow's blur.
        glTexImage2D(GL_TEXTURE_2D, 0, format, size.width, size.height, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
        glGenerateMipmap(GL_TEXTURE_2D);  // allocates the chain once
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, format, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    // GL's default minification filter expects a full mip chain; the RGBA8 texture has only level
    // 0 and would be incomplete with it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    sceneFbo_ = GlFramebuffer::create();
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneTexture_.id(), 0);
    // Without multisampling the scene is drawn straight into the texture, so its framebuffer needs
    // depth. Otherwise it only receives resolved colour, and depth belongs to the multisampled
    // framebuffer.
    if (wanted_.samples <= 1) {
        sceneDepth_ = GlRenderbuffer::create();
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_.id());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.width, size.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_.id());
        return complete("3D view");
    }
    if (!complete("3D view resolve")) return false;
    msaaColor_ = GlRenderbuffer::create();
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_.id());
    // Colour and depth must have equal sample counts for a complete framebuffer, and the colour
    // format matches the scene texture so that it can be resolved into it.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, wanted_.samples, format, size.width, size.height);
    msaaDepth_ = GlRenderbuffer::create();
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_.id());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, wanted_.samples, GL_DEPTH_COMPONENT24, size.width,
                                     size.height);
    msaaFbo_ = GlFramebuffer::create();
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_.id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_.id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_.id());
    return complete("multisampled 3D view");
}

// Resolves colour only. Without multisampling there is nothing to do, as the texture already holds
// the view. Read and draw bindings are left on different framebuffers.
void RenderTargets::resolveScene() const {
    if (wanted_.samples <= 1 || !msaaFbo_) return;
    const TargetSize size = wanted_.size;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFbo_.id());
    glBlitFramebuffer(0, 0, size.width, size.height, 0, 0, size.width, size.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

// Stretches the view to the window: a 640 x 360 scene in a 1280 x 720 window is doubled with
// linear filtering, while equal sizes are copied texel for texel. Depth is not copied.
void RenderTargets::copySceneTo(GLuint output) const {
    const TargetSize size = wanted_.size;
    if (!sceneFbo_) return;
    GLuint source = sceneFbo_.id();
#ifdef __EMSCRIPTEN__
    // WebGL 2 resolves samples only into a target of exactly their format, which
    // the page's own drawing buffer (no alpha) is not: resolve, then copy.
    constexpr bool kResolveIntoOutput = false;
#else
    constexpr bool kResolveIntoOutput = true;
#endif
    // GL cannot scale and resolve in one blit, so a multisampled view of another size is first
    // resolved into the scene texture, which then remains the source.
    if (wanted_.samples > 1) {
        if (kResolveIntoOutput && size == window_) {
            source = msaaFbo_.id();  // a same-sized blit resolves straight into the output
        } else {
            resolveScene();
        }
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, output);
    glBlitFramebuffer(0, 0, size.width, size.height, 0, 0, window_.width, window_.height, GL_COLOR_BUFFER_BIT,
                      size == window_ ? GL_NEAREST : GL_LINEAR);
    // Binds output for both reading and drawing, so whatever is drawn next lands on top of the
    // copied view.
    glBindFramebuffer(GL_FRAMEBUFFER, output);
}

// With keepFinal_ off this only frees the old frame.
bool RenderTargets::buildFinal() {
    finalTexture_.reset();
    finalDepth_.reset();
    finalFbo_.reset();
    if (!keepFinal_) return true;
    finalTexture_ = GlTexture::create();
    glBindTexture(GL_TEXTURE_2D, finalTexture_.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, window_.width, window_.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    finalDepth_ = GlRenderbuffer::create();
    glBindRenderbuffer(GL_RENDERBUFFER, finalDepth_.id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, window_.width, window_.height);
    finalFbo_ = GlFramebuffer::create();
    glBindFramebuffer(GL_FRAMEBUFFER, finalFbo_.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, finalTexture_.id(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, finalDepth_.id());
    return complete("window frame");
}

// A size of 0 or less frees the map and succeeds, which is how shadows are switched off.
bool RenderTargets::buildShadow() {
    shadowTexture_.reset();
    shadowFbo_.reset();
    if (shadowSize_ <= 0) return true;
    shadowTexture_ = GlTexture::create();
    glBindTexture(GL_TEXTURE_2D, shadowTexture_.id());
    // 16 bits resolve the sun's box to a few millimetres, finer than the depth offset
    // that keeps lit faces clean, at half the memory and traffic of 24 (which the
    // software rasteriser stores in 32). OpenGL ES (WebGL 2) takes this format only
    // with 16-bit integer texels named as the type, even with no pixels given.
#ifdef __EMSCRIPTEN__
    constexpr GLenum kShadowTexel = GL_UNSIGNED_SHORT;
#else
    constexpr GLenum kShadowTexel = GL_FLOAT;
#endif
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT, kShadowTexel,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Lookups return the result of a depth comparison instead of the depth: 1 where the reference
    // is no farther than the stored value. Linear filtering blends neighbouring results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    shadowFbo_ = GlFramebuffer::create();
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_.id(), 0);
    // There is no colour attachment, so drawing and reading colour are turned off. This is
    // framebuffer state and must be set while shadowFbo_ is bound.
    const GLenum noColour = GL_NONE;
    glDrawBuffers(1, &noColour);  // OpenGL ES, and so WebGL 2, has only the plural form
    glReadBuffer(GL_NONE);
    return complete("shadow");
}

}  // namespace sl::detail
