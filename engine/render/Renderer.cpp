/*
 * Draws a frame from the engine's objects: gather reads camera, light and sky into a FrameView,
 * collect lists the meshes and particle systems, then the shadow map, opaque surfaces, sky,
 * transparent surfaces and particles are drawn in that order. The view goes straight into its
 * output or through a scene target that is then graded or copied across, and the overlay goes on
 * top at window size. The passes share Gpu's lists, bound-program memory and frame counter, so
 * they rely on render's order of calls.
 */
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
#include "engine/render/detail/ProgramVariants.h"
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
    // A point is inside when x, y and z all lie within -w..w, and each sum or difference of rows
    // is one of those six tests. A point with clip x = -1.2 and w = 1 gives -0.2 on the first
    // plane and is outside. The planes are not normalised, so only the sign of a result means
    // anything.
    return {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
}

// Rejects a box only when even its furthest corner lies behind one plane: for x + 1 >= 0, a box
// from x = -5 to -3 gives -3 + 1 = -2 and is out. A box near a frustum corner can pass although it
// is outside, which costs a draw but loses nothing visible.
bool intersects(const Planes& planes, const Bounds& b) {
    for (const Vec4& p : planes) {
        // The box corner furthest along the plane normal.
        const Vec3 far(p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y, p.z >= 0 ? b.max.z : b.min.z);
        if (glm::dot(Vec3(p), far) + p.w < 0.0f) return false;
    }
    return true;
}

// One mesh to draw this frame, its box already in world space for culling. The pointers are
// borrowed, so collect rebuilds the list for each drawn frame.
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

// A slot for which materialAt gives null still draws. The default is static so that its address
// stays the same, as bindMaterial compares materials by address.
const Material& materialOrDefault(const MeshRenderer& r, size_t slot) {
    static const Material kDefault("Default");
    const Material* m = r.materialAt(slot);
    return m ? *m : kDefault;
}

// How the frame's colour grade is applied: folded into the view's shaders
// (Classic, Colorful, Realistic), or as a pass over the finished view (Soft,
// whose glow reads the pixels around).
struct GradeChoice {
    int foldedKind = 0;  // GRADE_KIND of the view's shaders; 0 = none
    bool pass = false;
    float strength = 1.0f;
};

// Without a ColorGrade the answer is Classic, which is kind 0, no grading. Strength is clamped
// first, so 1.7 acts as 1 and -0.2 turns grading off; Soft at 0.5 gives {0, true, 0.5}. The other
// kinds pass their enum value on as GRADE_KIND, so the enum and the shaders must number them
// alike.
GradeChoice chooseGrade(const ColorGrade* grade) {
    const ColorGradeKind kind = grade ? grade->kind : ColorGradeKind::Classic;
    const float strength = grade ? std::clamp(grade->strength, 0.0f, 1.0f) : 1.0f;
    if (strength <= 0.0f || kind == ColorGradeKind::Classic) return {0, false, strength};
    if (kind == ColorGradeKind::Soft) return {0, true, strength};
    return {static_cast<int>(kind), false, strength};
}

// The nearest point of a box to the eye (0 inside it): draws sorted by it go
// front to back, so hidden fragments fail the depth test before they are shaded.
float nearestDistance(const Bounds& b, const Vec3& eye) { return glm::length(glm::clamp(eye, b.min, b.max) - eye); }

// Surfaces that take no shadows (backdrops, light pools) or lie wholly outside
// the sun's box skip the shadow lookups, the dearest part of their pixels.
bool receivesShadow(const Item& item, const Planes* sunPlanes) {
    return sunPlanes && item.renderer->receiveShadows && intersects(*sunPlanes, item.bounds);
}

struct OpaqueDraw {
    const Item* item;
    float distance;
    bool receivesShadow;
};

}  // namespace

// The members create GL programs and objects as they are constructed, so a GL context must be
// current before a Gpu is made.
struct Renderer::Gpu {
    ProgramVariants lit{"lit", shaders::kLitVertex, shaders::kLitFragment, true};
    ProgramVariants sky{"sky", shaders::kSkyVertex, shaders::kSkyFragment, true};
    ProgramVariants grade{"colour grade", shaders::kScreenVertex, shaders::kGradeFragment, true};
    GlProgram depth{"shadow depth", shaders::kDepthVertex, shaders::kDepthFragment};
    ParticlePass particles;
    OverlayPass overlay;
    GpuMeshCache meshes;
    GpuTextureCache textures;
    RenderTargets targets;
    GlVertexArray emptyVao = GlVertexArray::create();
    std::uint64_t frame = 0;
    bool programsOk = false;
    bool windowHasDepth = false;
    bool targetsOk = true;
    FrameSkip skip;
    GLint depthMvpAt = -1;

    std::vector<Item> items;
    std::vector<OpaqueDraw> opaque;
    std::vector<TransparentDraw> transparent;
    std::vector<ParticleSystem*> particleSystems;

    // What the lit shader needs besides the draw: set once per variant and frame.
    struct FrameLighting {
        const FrameView* view;
        const SunShadowView* sun;
        const QualityLevel* quality;
        GradeChoice grade;
    };
    FrameLighting lighting{};
    // What useLit and bindMaterial set last. Code that binds another program must clear
    // boundProgram, or the next useLit could skip a switch it needs.
    const GlProgram* boundProgram = nullptr;
    const Material* boundMaterial = nullptr;

    Gpu() {
        depthMvpAt = depth.location("uLightModelViewProjection");
        // The view's variants depend on the scene's grade and quality, so each is
        // built when a frame first draws with it (building them all up front
        // would mostly build ones the first frame never uses). The two fixed
        // programs are built with the renderer, so a broken driver shows at once.
        programsOk = depth.valid() && overlay.valid();
        // Drawing straight into the window needs a depth buffer there.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GLint type = GL_NONE;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
        GLint bits = 0;
        // Asking for the depth size of an attachment that does not exist is a GL error, so bits
        // stays 0 in that case.
        if (type != GL_NONE) {
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
        }
        windowHasDepth = bits >= 16;
    }

    bool valid() const { return programsOk; }

    FrameView gather(Engine& engine, float aspect) const;
    void collect(Engine& engine);
    int drawShadows(const SunShadowView& sun, const Planes& sunPlanes, const QualityLevel& q);
    const GlProgram& useLit(int shadowTaps, const Material& material);
    void bindMaterial(const GlProgram& program, const Material& m);
    struct RunsDrawn {
        int drawCalls = 0;
        int triangles = 0;
    };
    // The runs of a slot that `planes` can see (all of them for a mesh not cut).
    RunsDrawn drawRuns(const Item& item, size_t slot, const Planes& planes);
    void drawItem(const Item& item, size_t slot, const Planes& planes, RenderStats& stats);
    void drawScene(const FrameView& view, const SunShadowView& sun, const Planes* sunPlanes, const QualityLevel& q,
                   const GradeChoice& grade, RenderStats& stats);
    void drawSky(const FrameView& view, const GradeChoice& grade);
    void applyGrade(const GradeChoice& grade, GLuint output);
};

// Turns the scene's camera, light and sky into plain values the passes share, and fills in what
// the scene lacks. Without a camera the eye stands at (0, 2, -10) looking along +z; without a
// Light or SkySettings a default-constructed one supplies the numbers.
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
    // The camera looks along its own +z. The clockwise front faces in drawScene depend on this
    // left-handed view, and frustumPlanes on the -1..1 depth of the projection below.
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

// Meshes get no frustum test here, because one outside the camera's view can still throw a shadow
// into it; each pass culls for itself.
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

// Renders depth from the sun into the map and returns the number of draw calls. Items are tested
// against the sun's planes, not the camera's, and transparent slots cast nothing. Face culling
// stays off and the shadow framebuffer bound afterwards; drawScene and render set them again.
int Renderer::Gpu::drawShadows(const SunShadowView& sun, const Planes& sunPlanes, const QualityLevel& q) {
    glBindFramebuffer(GL_FRAMEBUFFER, targets.shadowFramebuffer());
    glViewport(0, 0, q.shadowMapSize, q.shadowMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    // Both faces cast: thin one-sided quads (signs, flags) still throw a shadow.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the sun, further on steep slopes, so that a lit surface
    // does not shadow itself through rounding.
    glPolygonOffset(1.5f, 2.0f);
    depth.use();
    int draws = 0;
    for (const Item& item : items) {
        if (!item.renderer->castShadows || !intersects(sunPlanes, item.bounds)) continue;
        glUniformMatrix4fv(depthMvpAt, 1, GL_FALSE, &(sun.viewProjection * item.model)[0][0]);
        glBindVertexArray(item.gpu->vao.id());
        for (size_t slot = 0; slot < item.gpu->slots.size(); ++slot) {
            if (materialOrDefault(*item.renderer, slot).transparent) continue;
            draws += drawRuns(item, slot, sunPlanes).drawCalls;
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    return draws;
}

// Picks the lit variant for a material and makes it current. Unlit materials ask for 0 taps
// whatever the caller passes, so they do not multiply the variants by tap count. drawScene must
// have filled `lighting` first.
const GlProgram& Renderer::Gpu::useLit(int shadowTaps, const Material& material) {
    const bool unlit = material.unlit;
    ProgramVariants::Variant& variant = lit.get(
        viewDefines(unlit ? 0 : shadowTaps, unlit, lighting.grade.foldedKind, material.mainTexture != nullptr));
    const GlProgram& p = variant.program;
    if (&p != boundProgram) {
        p.use();
        boundProgram = &p;
        // Uniforms belong to a program, so the material's values have to be set again on this one.
        boundMaterial = nullptr;
    }
    // Uniform values stay in a program between draws, so the view and light are uploaded once per
    // variant and frame. The shadow values go only to variants built with taps.
    if (variant.preparedFrame != frame) {
        variant.preparedFrame = frame;
        const FrameView& view = *lighting.view;
        const QualityLevel& q = *lighting.quality;
        p.set("uViewProjection", view.viewProjection);
        p.set("uSunDirection", view.sunDirection);
        p.set("uSunColor", view.sunColor);
        p.set("uAmbient", view.ambient);
        p.set("uCameraPosition", view.cameraPosition);
        p.set("uFogColor", view.fogColor);
        p.set("uFogDensity", view.fogDensity);
        p.set("uFogStart", view.fogStart);
        p.set("uGradeStrength", lighting.grade.strength);
        p.set("uTexture", 0);
        if (shadowTaps > 0 && !unlit) {
            p.set("uLightViewProjection", lighting.sun->viewProjection);
            p.set("uShadowStrength", view.shadowStrength);
            p.set("uShadowTexel", Vec2(1.0f / static_cast<float>(std::max(q.shadowMapSize, 1))));
            p.set("uNormalOffset", lighting.sun->worldTexel * 1.5f);
            p.set("uShadowMap", 1);
        }
    }
    return p;
}

// Skips the uploads when this material was the last one bound on the current program. The
// comparison is by address, so a material must not change between the draws of one pass.
void Renderer::Gpu::bindMaterial(const GlProgram& p, const Material& m) {
    if (&m == boundMaterial) return;
    boundMaterial = &m;
    p.set("uColor", m.color);
    p.set("uUvScale", m.textureScale);
    p.set("uUvOffset", m.textureOffset);
    p.set("uEmissive", m.emissive);
    if (!m.mainTexture) return;
    // drawScene leaves unit 1 selected for the shadow map; binding without this switch would
    // replace that map.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures.get(m.mainTexture.get(), frame));
}

// Draws a slot's visible runs with the program and vertex array the caller has bound. Take visible
// runs at 0 (300 indices), 300 (300) and 900 (150): the second extends the first to 600, the third
// does not start at 600, so two calls go out with 200 + 50 = 250 triangles.
Renderer::Gpu::RunsDrawn Renderer::Gpu::drawRuns(const Item& item, size_t slot, const Planes& planes) {
    RunsDrawn drawn;
    const std::vector<DrawRange>& runs = item.gpu->slots[slot];
    // A single run is not tested again, since the callers have already checked the whole item
    // against the same planes.
    const bool cut = runs.size() > 1;
    // Runs next to each other in the index list go out as one draw.
    std::uint32_t first = 0, count = 0;
    const auto flush = [&] {
        if (count == 0) return;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(first) * sizeof(std::uint32_t)));
        ++drawn.drawCalls;
        drawn.triangles += static_cast<int>(count / 3);
        count = 0;
    };
    for (const DrawRange& run : runs) {
        if (cut && !intersects(planes, run.bounds.transformed(item.model))) continue;
        if (count > 0 && first + count != run.firstIndex) flush();
        if (count == 0) first = run.firstIndex;
        count += run.indexCount;
    }
    // The loop sends a group only when a gap follows it, so the last one is still waiting here.
    flush();
    return drawn;
}

void Renderer::Gpu::drawItem(const Item& item, size_t slot, const Planes& planes, RenderStats& stats) {
    const RunsDrawn drawn = drawRuns(item, slot, planes);
    stats.drawCalls += drawn.drawCalls;
    stats.triangles += drawn.triangles;
}

// Draws into the framebuffer and viewport that render has set. Visible items go near to far; their
// transparent slots are set aside on the way and drawn after the sky. Both lists point into
// `items`, which must not change until this returns.
void Renderer::Gpu::drawScene(const FrameView& view, const SunShadowView& sun, const Planes* sunPlanes,
                              const QualityLevel& q, const GradeChoice& grade, RenderStats& stats) {
    lighting = {&view, &sun, &q, grade};
    // Other passes have bound programs since the last frame, so what was remembered no longer
    // holds.
    boundProgram = nullptr;
    boundMaterial = nullptr;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, sunPlanes ? targets.shadowTexture() : 0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Builders wind outward faces counter-clockwise about their normal; seen
    // through a left-handed view that is clockwise on screen.
    glFrontFace(GL_CW);

    const Planes planes = frustumPlanes(view.viewProjection);
    opaque.clear();
    transparent.clear();
    for (const Item& item : items) {
        if (!intersects(planes, item.bounds)) continue;
        const bool receives = receivesShadow(item, sunPlanes);
        opaque.push_back({&item, nearestDistance(item.bounds, view.cameraPosition), receives});
    }
    std::sort(opaque.begin(), opaque.end(),
              [](const OpaqueDraw& a, const OpaqueDraw& b) { return a.distance < b.distance; });

    for (const OpaqueDraw& d : opaque) {
        const Item& item = *d.item;
        // The inverse transpose keeps normals at right angles to the surface under uneven scale: a
        // scale of (2, 1, 1) becomes (0.5, 1, 1).
        const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(item.model)));
        // Slots of one item may use different variants, each with its own uModel, so the model is
        // sent again whenever the program changes.
        const GlProgram* modelSetOn = nullptr;
        for (size_t slot = 0; slot < item.gpu->slots.size(); ++slot) {
            if (item.gpu->slots[slot].empty()) continue;
            const Material& material = materialOrDefault(*item.renderer, slot);
            if (material.transparent) {
                transparent.push_back({&item, slot, glm::length(item.bounds.center() - view.cameraPosition)});
                continue;
            }
            const GlProgram& p = useLit(d.receivesShadow ? q.shadowTaps : 0, material);
            if (modelSetOn != &p) {
                modelSetOn = &p;
                p.set("uModel", item.model);
                p.set("uNormalMatrix", normalMatrix);
                glBindVertexArray(item.gpu->vao.id());
            }
            bindMaterial(p, material);
            drawItem(item, slot, planes, stats);
        }
    }

    // The sky last, on the far plane: only the pixels nothing covers are shaded.
    drawSky(view, grade);
    // drawSky switched programs without going through useLit.
    boundProgram = nullptr;

    if (!transparent.empty()) {
        // Far to near, so nearer glass and water blend over what is behind them.
        std::sort(transparent.begin(), transparent.end(),
                  [](const TransparentDraw& a, const TransparentDraw& b) { return a.distance > b.distance; });
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 +
        // 1 * 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still hidden by opaque ones, but write no depth, so one cannot
        // cut out another that is drawn later.
        glDepthMask(GL_FALSE);
        for (const TransparentDraw& d : transparent) {
            const Item& item = *d.item;
            const Material& material = materialOrDefault(*item.renderer, d.slot);
            const GlProgram& p = useLit(receivesShadow(item, sunPlanes) ? q.shadowTaps : 0, material);
            p.set("uModel", item.model);
            p.set("uNormalMatrix", glm::transpose(glm::inverse(Mat3(item.model))));
            glBindVertexArray(item.gpu->vao.id());
            bindMaterial(p, material);
            drawItem(item, d.slot, planes, stats);
        }
        // glClear obeys the depth mask, so it has to be back on before a depth buffer is next
        // cleared.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    stats.particles = particles.draw(particleSystems, view, grade.foldedKind, grade.strength);
    glBindVertexArray(0);
}

// Fills the uncovered pixels with one triangle whose corners the vertex shader must make itself,
// as the bound vertex array is empty. It has to come before the transparent draws: they write no
// depth, so a later sky would paint over them.
void Renderer::Gpu::drawSky(const FrameView& view, const GradeChoice& grade) {
    const GlProgram& p = sky.get(viewDefines(0, false, grade.foldedKind)).program;
    p.use();
    // Dropping the translation leaves only directions, so the sky does not shift as the camera
    // moves.
    const Mat4 rotationOnly = view.projection * Mat4(Mat3(view.view));
    p.set("uInverseViewProjection", glm::inverse(rotationOnly));
    p.set("uTop", view.skyTop);
    p.set("uHorizon", view.skyHorizon);
    p.set("uGround", view.skyGround);
    p.set("uSunDirection", view.sunDirection);
    p.set("uSunGlowColor", view.sunGlowColor);
    p.set("uSunGlow", view.sunGlow);
    p.set("uGradeStrength", grade.strength);
    // The sky's depth equals the cleared depth of 1, which GL_LESS would reject.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

// Resolves the samples first so that the texture holds the finished view, then builds its mip
// chain, then draws one triangle into `output`, which stays bound for the overlay. In here `grade`
// is the member that holds the programs; the settings are in `choice`.
void Renderer::Gpu::applyGrade(const GradeChoice& choice, GLuint output) {
    const TargetSize scene = targets.scene();
    targets.resolveScene();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, targets.sceneTexture());
    // The glow samples a blurred copy of the view: its mip chain.
    glGenerateMipmap(GL_TEXTURE_2D);
    // buildScene set plain linear filtering, which would ignore the mip chain.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    // Picks the mip level about 90 pixels high, so the glow spans a similar share of the view at
    // different resolutions: a height of 720 gives log2(8) = 3, 360 gives 2, and below 90 it stays
    // 0.
    const float glowLod = std::max(0.0f, std::log2(static_cast<float>(scene.height) / 90.0f));
    const TargetSize window = targets.window();
    glBindFramebuffer(GL_FRAMEBUFFER, output);
    glViewport(0, 0, window.width, window.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    const GlProgram& p = grade.get("#define GRADE_KIND 3\n").program;
    p.use();
    p.set("uScene", 0);
    p.set("uGradeStrength", choice.strength);
    p.set("uGlowLod", glowLod);
    glBindVertexArray(emptyVao.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

// The window's GL context must be current here, since making the Gpu builds programs at once.
// quality_ points into the static table of levels, so it needs no ownership.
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
        // Each way out of render empties the overlay, or this frame's quads would be drawn again
        // with the next frame's. A skipped frame also keeps the stats of the last drawn one.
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
    const GradeChoice grade = chooseGrade(engine.findObjectOfType<ColorGrade>());

    // Frames go straight to the window unless a copy must be kept for capture.
    const bool keep = keepFrames_ || !present_;
    // The view is drawn straight into its output when nothing comes between:
    // full size, one sample, the grade folded in, and a depth buffer there.
    const bool direct = scene == window && q.msaaSamples <= 1 && !grade.pass && (keep || gpu.windowHasDepth);
    SceneTarget sceneTarget;
    // Level 4 can go direct; levels 1 to 3 draw a smaller view and 5 and 6 are multisampled, so
    // they need a scene target. Its last field asks for half-float colour, used only when the
    // grade is a pass.
    if (!direct) sceneTarget = {scene, q.msaaSamples, grade.pass};
    gpu.targetsOk = gpu.targets.ensure(sceneTarget, window, keep, q.shadowMapSize);
    // Read only after ensure, which may have replaced the kept framebuffer.
    const GLuint output = keep ? gpu.targets.finalFramebuffer() : 0;

    stats_ = {};
    stats_.renderWidth = scene.width;
    stats_.renderHeight = scene.height;
    stats_.windowWidth = window.width;
    stats_.windowHeight = window.height;
    overlay_.size = windowSize;

    if (gpu.valid() && gpu.targetsOk) {
        // The aspect comes from the window, not from the rounded scene size, so that stretching to
        // the window restores true proportions.
        const FrameView view = gpu.gather(engine, windowSize.x / windowSize.y);
        gpu.collect(engine);
        const bool shadowed = view.shadows && q.shadowMapSize > 0;
        SunShadowView sun;
        Planes sunPlanes{};
        if (shadowed) {
            ShadowCamera cam{view.cameraPosition, view.cameraRotation, view.fieldOfView, view.aspect, view.nearClip};
            sun = fitSunShadow(cam, view.sunDirection, shadowDistance_, q.shadowMapSize);
            sunPlanes = frustumPlanes(sun.viewProjection);
            stats_.shadowDrawCalls = gpu.drawShadows(sun, sunPlanes, q);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, direct ? output : gpu.targets.sceneDrawFramebuffer());
        glViewport(0, 0, scene.width, scene.height);
        glClearColor(view.skyHorizon.r, view.skyHorizon.g, view.skyHorizon.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gpu.drawScene(view, sun, shadowed ? &sunPlanes : nullptr, q, grade, stats_);

        if (grade.pass) {
            gpu.applyGrade(grade, output);
        } else if (!direct) {
            gpu.targets.copySceneTo(output);
        }
        // All three routes have left `output` bound. The overlay is drawn at window size, so a low
        // render scale does not blur it.
        glViewport(0, 0, window.width, window.height);
        stats_.overlayQuads = static_cast<int>(overlay_.quads().size());
        gpu.overlay.draw(overlay_, windowSize, gpu.textures, gpu.frame);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, output);
        glViewport(0, 0, window.width, window.height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    overlay_.clear();
    // Records what this frame did, so that captureFrame does not go by a setting changed since.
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
    // Collecting waits until the drawing is done, because `items` holds pointers to cached meshes.
    // After a scene unload it happens at the end of the next drawn frame, otherwise when the frame
    // number is a multiple of 60.
    if (collectAfterFrame_) {
        collectAfterFrame_ = false;
        gpu.meshes.collect(gpu.frame, 0);
        gpu.textures.collect(gpu.frame, 0);
    } else if (gpu.frame % 60 == 0) {
        gpu.meshes.collect(gpu.frame);
        gpu.textures.collect(gpu.frame);
    }
}

// Only sets a flag: by the end of the next drawn frame, the caches have been asked for what that
// frame shows.
void Renderer::sceneUnloaded(Engine&) { collectAfterFrame_ = true; }

void Renderer::waitForGpu() const { glFinish(); }

int Renderer::framesSkipped() const { return gpu_->skip.skipped(); }

// Reads back the last drawn frame, or gives nullopt when none was drawn or it went straight to the
// window, which leaves no copy. The read waits for the GPU to finish that frame.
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
    // For a height of 720, image row 0 comes from GL row 719.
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
    // Qualified, because plain writePng would find this member instead of the free function.
    return sl::writePng(*frame, path);
}

}  // namespace sl
