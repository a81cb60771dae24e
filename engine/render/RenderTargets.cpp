#include "engine/render/detail/RenderTargets.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace sl::detail {

namespace {

bool complete(const char* what) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    logError("Renderer: the {} framebuffer is incomplete (status 0x{:x}); the 3D view will be missing", what, status);
    return false;
}

}  // namespace

bool RenderTargets::ensure(TargetSize scene, int samples, TargetSize window, int shadowMapSize) {
    samples = samples > 1 ? samples : 0;
    bool ok = true;
    if (scene != scene_ || samples != samples_) {
        scene_ = scene;
        samples_ = samples;
        ok = buildScene() && ok;
    }
    if (window != window_) {
        window_ = window;
        ok = buildFinal() && ok;
    }
    if (shadowMapSize != shadowSize_) {
        shadowSize_ = shadowMapSize;
        ok = buildShadow() && ok;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok && !failed_) failed_ = true;
    return ok;
}

bool RenderTargets::buildScene() {
    // HDR colour so bright sky and sun survive until the grade's tone curve.
    sceneTexture_ = GlTexture::create();
    sceneMips_ = 1 + static_cast<int>(std::floor(std::log2(static_cast<float>(std::max(scene_.width, scene_.height)))));
    glBindTexture(GL_TEXTURE_2D, sceneTexture_.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, scene_.width, scene_.height, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenerateMipmap(GL_TEXTURE_2D);  // allocates the chain once

    sceneFbo_ = GlFramebuffer::create();
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneTexture_.id(), 0);
    sceneDepth_.reset();
    msaaFbo_.reset();
    msaaColor_.reset();
    msaaDepth_.reset();
    if (samples_ <= 1) {
        sceneDepth_ = GlRenderbuffer::create();
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_.id());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, scene_.width, scene_.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_.id());
        return complete("3D view");
    }
    if (!complete("3D view resolve")) return false;
    msaaColor_ = GlRenderbuffer::create();
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_.id());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA16F, scene_.width, scene_.height);
    msaaDepth_ = GlRenderbuffer::create();
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_.id());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, scene_.width, scene_.height);
    msaaFbo_ = GlFramebuffer::create();
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_.id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_.id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_.id());
    return complete("multisampled 3D view");
}

void RenderTargets::resolveScene() const {
    if (samples_ <= 1) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFbo_.id());
    glBlitFramebuffer(0, 0, scene_.width, scene_.height, 0, 0, scene_.width, scene_.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

bool RenderTargets::buildFinal() {
    finalTexture_ = GlTexture::create();
    glBindTexture(GL_TEXTURE_2D, finalTexture_.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, window_.width, window_.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    finalFbo_ = GlFramebuffer::create();
    glBindFramebuffer(GL_FRAMEBUFFER, finalFbo_.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, finalTexture_.id(), 0);
    return complete("window frame");
}

bool RenderTargets::buildShadow() {
    shadowTexture_.reset();
    shadowFbo_.reset();
    if (shadowSize_ <= 0) return true;
    shadowTexture_ = GlTexture::create();
    glBindTexture(GL_TEXTURE_2D, shadowTexture_.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    shadowFbo_ = GlFramebuffer::create();
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_.id(), 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    return complete("shadow");
}

}  // namespace sl::detail
