#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGrade.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkySettings.h"
#include "engine/render/Window.h"
#include "engine/render/detail/FrameSignature.h"
#include "engine/render/detail/FrameView.h"
#include "engine/render/detail/GlProgram.h"
#include "engine/render/detail/GpuMeshCache.h"
#include "engine/render/detail/GpuTextureCache.h"
#include "engine/render/detail/OverlayPass.h"
#include "engine/render/detail/ParticlePass.h"
#include "engine/render/detail/RenderTargets.h"
#include "engine/render/detail/Shaders.h"
#include "engine/render/detail/SunShadow.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace sl {

using namespace detail;

namespace {

// A sun from the upper left, slightly behind the viewer, so shadows fall right
// and onto the ground behind objects, where a side view can see them.
const Vec3 kDefaultSunDirection = glm::normalize(Vec3(0.45f, -0.8f, 0.4f));

using Planes = std::array<Vec4, 6>;

// Frustum planes (inward normals) of a clip-space transform with depth -1..1.
Planes frustumPlanes(const Mat4& m) {
    auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    return {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
}

bool intersects(const Planes& planes, const Bounds& b) {
    for (const Vec4& p : planes) {
        // The box corner furthest along the plane normal.
        const Vec3 far(p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y, p.z >= 0 ? b.max.z : b.min.z);
        if (glm::dot(Vec3(p), far) + p.w < 0.0f) return false;
    }
    return true;
}

struct Item {
    const GpuMesh* gpu;
    const MeshRenderer* renderer;
    Mat4 model;
    Bounds bounds;
};

struct TransparentDraw {
    const Item* item;
    size_t slot;
    float distance;
};

const Material& materialOrDefault(const MeshRenderer& r, size_t slot) {
    static const Material kDefault("Default");
    const Material* m = r.materialAt(slot);
    return m ? *m : kDefault;
}

}  // namespace

struct Renderer::Gpu {
    GlProgram lit{"lit", shaders::kLitVertex, shaders::kLitFragment};
    GlProgram depth{"shadow depth", shaders::kDepthVertex, shaders::kDepthFragment};
    GlProgram sky{"sky", shaders::kSkyVertex, shaders::kSkyFragment};
    GlProgram gradeProgram{"colour grade", shaders::kScreenVertex, shaders::kGradeFragment};
    ParticlePass particles;
    OverlayPass overlay;
    GpuMeshCache meshes;
    GpuTextureCache textures;
    RenderTargets targets;
    GlVertexArray emptyVao = GlVertexArray::create();
    std::uint64_t frame = 0;
    bool targetsOk = true;
    FrameSkip skip;

    struct {
        GLint model, normalMatrix, color, uvScale, uvOffset, unlit, emissive;
    } litAt{};
    GLint depthMvpAt = -1;

    std::vector<Item> items;
    std::vector<TransparentDraw> transparent;
    std::vector<ParticleSystem*> particleSystems;

    Gpu() {
        litAt = {lit.location("uModel"),  lit.location("uNormalMatrix"), lit.location("uColor"),
                 lit.location("uUvScale"), lit.location("uUvOffset"),    lit.location("uUnlit"),
                 lit.location("uEmissive")};
        depthMvpAt = depth.location("uLightModelViewProjection");
    }

    bool valid() const {
        return lit.valid() && depth.valid() && sky.valid() && gradeProgram.valid() && particles.valid() && overlay.valid();
    }

    FrameView gather(Engine& engine, float aspect) const;
    void collect(Engine& engine);
    int drawShadows(const FrameView& view, const SunShadowView& sun, const QualityLevel& q);
    void bindMaterial(const Material& m);
    void drawScene(const FrameView& view, const SunShadowView& sun, bool shadowed, const QualityLevel& q,
                   RenderStats& stats);
    void drawSky(const FrameView& view);
    void applyGrade(ColorGradeKind kind, float strength, GLuint output);
};

FrameView Renderer::Gpu::gather(Engine& engine, float aspect) const {
    FrameView v;
    v.aspect = aspect;
    Vec3 eye(0.0f, 2.0f, -10.0f);
    Quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    float farClip = 1000.0f;
    if (const Camera* camera = Camera::main(engine)) {
        eye = camera->transform().position();
        rotation = camera->transform().rotation();
        v.fieldOfView = camera->fieldOfView;
        v.nearClip = camera->nearClip;
        farClip = camera->farClip;
    }
    v.cameraPosition = eye;
    v.cameraRotation = rotation;
    v.view = glm::lookAtLH(eye, eye + rotation * Vec3(0, 0, 1), rotation * Vec3(0, 1, 0));
    v.projection = glm::perspectiveLH_NO(v.fieldOfView * kDegToRad, aspect, v.nearClip, farClip);
    v.viewProjection = v.projection * v.view;

    v.sunDirection = kDefaultSunDirection;
    if (const Light* light = engine.findObjectOfType<Light>()) {
        v.sunDirection = light->direction();
        v.sunColor = light->color * light->intensity;
        v.ambient = light->ambientColor;
        v.shadows = light->shadows;
        v.shadowStrength = light->shadowStrength;
    } else {
        const Light defaults;
        v.sunColor = defaults.color * defaults.intensity;
        v.ambient = defaults.ambientColor;
        v.shadowStrength = defaults.shadowStrength;
    }
    const SkySettings defaultSky;
    const SkySettings* sky = engine.findObjectOfType<SkySettings>();
    if (!sky) sky = &defaultSky;
    v.skyTop = sky->topColor;
    v.skyHorizon = sky->horizonColor;
    v.skyGround = sky->groundColor;
    v.sunGlowColor = sky->sunGlowColor;
    v.sunGlow = sky->sunGlow;
    v.fogColor = sky->fogColor;
    v.fogDensity = sky->fogDensity;
    v.fogStart = sky->fogStart;
    return v;
}

void Renderer::Gpu::collect(Engine& engine) {
    items.clear();
    for (MeshRenderer* r : engine.findObjectsOfType<MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || !r->mesh()) continue;
        const GpuMesh* gpu = meshes.get(r->mesh(), frame);
        if (!gpu) continue;
        const Mat4 model = r->transform().localToWorldMatrix();
        items.push_back({gpu, r, model, gpu->bounds.transformed(model)});
    }
    particleSystems.clear();
    for (ParticleSystem* p : engine.findObjectsOfType<ParticleSystem>()) {
        if (p->isActiveAndEnabled() && p->aliveCount() > 0) particleSystems.push_back(p);
    }
}

int Renderer::Gpu::drawShadows(const FrameView& view, const SunShadowView& sun, const QualityLevel& q) {
    (void)view;
    glBindFramebuffer(GL_FRAMEBUFFER, targets.shadowFramebuffer());
    glViewport(0, 0, q.shadowMapSize, q.shadowMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    // Both faces cast: thin one-sided quads (signs, flags) still throw a shadow.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    depth.use();
    const Planes planes = frustumPlanes(sun.viewProjection);
    int draws = 0;
    for (const Item& item : items) {
        if (!item.renderer->castShadows || !intersects(planes, item.bounds)) continue;
        const Mesh& mesh = *item.renderer->mesh();
        glUniformMatrix4fv(depthMvpAt, 1, GL_FALSE, &(sun.viewProjection * item.model)[0][0]);
        glBindVertexArray(item.gpu->vao.id());
        for (size_t slot = 0; slot < mesh.subMeshCount(); ++slot) {
            const SubMesh range = mesh.subMesh(slot);
            if (range.indexCount == 0 || materialOrDefault(*item.renderer, slot).transparent) continue;
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<size_t>(range.firstIndex) * sizeof(std::uint32_t)));
            ++draws;
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    return draws;
}

void Renderer::Gpu::bindMaterial(const Material& m) {
    glUniform4f(litAt.color, m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform2f(litAt.uvScale, m.textureScale.x, m.textureScale.y);
    glUniform2f(litAt.uvOffset, m.textureOffset.x, m.textureOffset.y);
    glUniform1i(litAt.unlit, m.unlit ? 1 : 0);
    glUniform3f(litAt.emissive, m.emissive.r, m.emissive.g, m.emissive.b);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures.get(m.mainTexture.get(), frame));
}

void Renderer::Gpu::drawScene(const FrameView& view, const SunShadowView& sun, bool shadowed, const QualityLevel& q,
                              RenderStats& stats) {
    lit.use();
    lit.set("uViewProjection", view.viewProjection);
    lit.set("uLightViewProjection", sun.viewProjection);
    lit.set("uSunDirection", view.sunDirection);
    lit.set("uSunColor", view.sunColor);
    lit.set("uAmbient", view.ambient);
    lit.set("uShadowStrength", view.shadowStrength);
    lit.set("uShadows", shadowed ? q.shadowTaps : 0);
    lit.set("uShadowTexel", Vec2(1.0f / static_cast<float>(std::max(q.shadowMapSize, 1))));
    lit.set("uNormalOffset", sun.worldTexel * 1.5f);
    lit.set("uCameraPosition", view.cameraPosition);
    lit.set("uFogColor", view.fogColor);
    lit.set("uFogDensity", view.fogDensity);
    lit.set("uFogStart", view.fogStart);
    lit.set("uTexture", 0);
    lit.set("uShadowMap", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowed ? targets.shadowTexture() : 0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Builders wind outward faces counter-clockwise about their normal; seen
    // through a left-handed view that is clockwise on screen.
    glFrontFace(GL_CW);

    const Planes planes = frustumPlanes(view.viewProjection);
    transparent.clear();
    for (const Item& item : items) {
        if (!intersects(planes, item.bounds)) continue;
        const Mesh& mesh = *item.renderer->mesh();
        const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(item.model)));
        glUniformMatrix4fv(litAt.model, 1, GL_FALSE, &item.model[0][0]);
        glUniformMatrix3fv(litAt.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
        glBindVertexArray(item.gpu->vao.id());
        for (size_t slot = 0; slot < mesh.subMeshCount(); ++slot) {
            const SubMesh range = mesh.subMesh(slot);
            if (range.indexCount == 0) continue;
            const Material& material = materialOrDefault(*item.renderer, slot);
            if (material.transparent) {
                transparent.push_back({&item, slot, glm::length(item.bounds.center() - view.cameraPosition)});
                continue;
            }
            bindMaterial(material);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<size_t>(range.firstIndex) * sizeof(std::uint32_t)));
            ++stats.drawCalls;
            stats.triangles += static_cast<int>(range.indexCount / 3);
        }
    }

    drawSky(view);

    if (!transparent.empty()) {
        // Far to near, so nearer glass and water blend over what is behind them.
        std::sort(transparent.begin(), transparent.end(),
                  [](const TransparentDraw& a, const TransparentDraw& b) { return a.distance > b.distance; });
        lit.use();
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const TransparentDraw& d : transparent) {
            const Item& item = *d.item;
            const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(item.model)));
            glUniformMatrix4fv(litAt.model, 1, GL_FALSE, &item.model[0][0]);
            glUniformMatrix3fv(litAt.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
            glBindVertexArray(item.gpu->vao.id());
            bindMaterial(materialOrDefault(*item.renderer, d.slot));
            const SubMesh range = item.renderer->mesh()->subMesh(d.slot);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<size_t>(range.firstIndex) * sizeof(std::uint32_t)));
            ++stats.drawCalls;
            stats.triangles += static_cast<int>(range.indexCount / 3);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    stats.particles = particles.draw(particleSystems, view);
    glBindVertexArray(0);
}

void Renderer::Gpu::drawSky(const FrameView& view) {
    sky.use();
    const Mat4 rotationOnly = view.projection * Mat4(Mat3(view.view));
    sky.set("uInverseViewProjection", glm::inverse(rotationOnly));
    sky.set("uTop", view.skyTop);
    sky.set("uHorizon", view.skyHorizon);
    sky.set("uGround", view.skyGround);
    sky.set("uSunDirection", view.sunDirection);
    sky.set("uSunGlowColor", view.sunGlowColor);
    sky.set("uSunGlow", view.sunGlow);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void Renderer::Gpu::applyGrade(ColorGradeKind kind, float strength, GLuint output) {
    const TargetSize scene = targets.scene();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, targets.sceneTexture());
    float glowLod = 0.0f;
    if (kind == ColorGradeKind::Soft) {
        // The glow samples a blurred copy of the view: its mip chain.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glowLod = std::max(0.0f, std::log2(static_cast<float>(scene.height) / 90.0f));
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    const TargetSize window = targets.window();
    glBindFramebuffer(GL_FRAMEBUFFER, output);
    glViewport(0, 0, window.width, window.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    gradeProgram.use();
    gradeProgram.set("uScene", 0);
    gradeProgram.set("uKind", static_cast<int>(kind));
    gradeProgram.set("uStrength", std::clamp(strength, 0.0f, 1.0f));
    gradeProgram.set("uGlowLod", glowLod);
    glBindVertexArray(emptyVao.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

Renderer::Renderer(Window& window, int level)
    : window_(window), gpu_(std::make_unique<Gpu>()), quality_(&qualityLevel(level)) {
    if (!gpu_->valid()) logError("Renderer: shaders failed to build; frames will be blank");
}

Renderer::~Renderer() = default;

bool Renderer::valid() const { return gpu_->valid() && gpu_->targetsOk; }

void Renderer::setQuality(int level) { quality_ = &qualityLevel(level); }

void Renderer::beginFrame(Engine& engine) {
    if (Input* input = engine.findSystem<Input>()) {
        window_.handleShortcuts(*input);
        const Vec2 size = window_.drawableSize();
        if (size.x > 0 && size.y > 0 && input->screenSize() != size) input->setScreenSize(size);
    }
}

void Renderer::render(Engine& engine) {
    Gpu& gpu = *gpu_;
    const Vec2 windowSize = window_.drawableSize();
    // The window still shows an unchanged frame: leave out the drawing and the swap.
    if (skipUnchanged_ && present_ && !keepFrames_ &&
        gpu.skip.unchanged(frameSignature(engine, overlay_, windowSize, *quality_, shadowDistance_),
                           window_.takeExposed())) {
        overlay_.clear();
        return;
    }
    ++gpu.frame;
    const TargetSize window{static_cast<int>(windowSize.x), static_cast<int>(windowSize.y)};
    if (window.width <= 0 || window.height <= 0) {  // minimised: nothing to draw into
        overlay_.clear();
        return;
    }
    const QualityLevel& q = *quality_;
    const TargetSize scene{std::max(1, static_cast<int>(std::lround(windowSize.x * q.renderScale))),
                           std::max(1, static_cast<int>(std::lround(windowSize.y * q.renderScale)))};
    gpu.targetsOk = gpu.targets.ensure(scene, q.msaaSamples, window, q.shadowMapSize);

    stats_ = {};
    stats_.renderWidth = scene.width;
    stats_.renderHeight = scene.height;
    stats_.windowWidth = window.width;
    stats_.windowHeight = window.height;
    overlay_.size = windowSize;

    // Frames go straight to the window unless a copy must be kept for capture.
    const bool keep = keepFrames_ || !present_;
    const GLuint output = keep ? gpu.targets.finalFramebuffer() : 0;
    if (gpu.valid() && gpu.targetsOk) {
        const FrameView view = gpu.gather(engine, windowSize.x / windowSize.y);
        gpu.collect(engine);
        const bool shadowed = view.shadows && q.shadowMapSize > 0;
        SunShadowView sun;
        if (shadowed) {
            ShadowCamera cam{view.cameraPosition, view.cameraRotation, view.fieldOfView, view.aspect, view.nearClip};
            sun = fitSunShadow(cam, view.sunDirection, shadowDistance_, q.shadowMapSize);
            stats_.shadowDrawCalls = gpu.drawShadows(view, sun, q);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, gpu.targets.sceneDrawFramebuffer());
        glViewport(0, 0, scene.width, scene.height);
        glClearColor(view.skyHorizon.r, view.skyHorizon.g, view.skyHorizon.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gpu.drawScene(view, sun, shadowed, q, stats_);
        gpu.targets.resolveScene();

        const ColorGrade* grade = engine.findObjectOfType<ColorGrade>();
        gpu.applyGrade(grade ? grade->kind : ColorGradeKind::Classic, grade ? grade->strength : 1.0f, output);
        stats_.overlayQuads = static_cast<int>(overlay_.quads().size());
        gpu.overlay.draw(overlay_, windowSize, gpu.textures, gpu.frame);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, output);
        glViewport(0, 0, window.width, window.height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    overlay_.clear();
    framesKept_ = keep;
    rendered_ = true;

    if (present_) {
        if (keep) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu.targets.finalFramebuffer());
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, window.width, window.height, 0, 0, window.width, window.height,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        window_.present();
    }
    if (gpu.frame % 60 == 0) {
        gpu.meshes.collect(gpu.frame);
        gpu.textures.collect(gpu.frame);
    }
}

void Renderer::waitForGpu() const { glFinish(); }

int Renderer::framesSkipped() const { return gpu_->skip.skipped(); }

std::optional<Texture> Renderer::captureFrame() const {
    if (!rendered_ || !framesKept_) return std::nullopt;
    const TargetSize size = gpu_->targets.window();
    if (size.width <= 0 || size.height <= 0) return std::nullopt;
    Texture image("Frame", size.width, size.height);
    std::vector<std::uint8_t> rows(image.rgba.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu_->targets.finalFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's rows run bottom to top; images run top to bottom.
    const size_t stride = static_cast<size_t>(size.width) * 4;
    for (int y = 0; y < size.height; ++y) {
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>((size.height - 1 - y) * stride), stride,
                    image.rgba.begin() + static_cast<std::ptrdiff_t>(y * stride));
    }
    return image;
}

bool Renderer::writePng(const std::string& path) const {
    const std::optional<Texture> frame = captureFrame();
    if (!frame) {
        logError("Renderer: no kept frame to write to {} (render a frame first, with setKeepFrames(true) while "
                 "presenting)",
                 path);
        return false;
    }
    return sl::writePng(*frame, path);
}

}  // namespace sl
