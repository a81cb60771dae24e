/*
 * Builds left-handed view and projection matrices from the object's transform and converts points
 * between world space and window pixels. One direction goes through both matrices; the other
 * rebuilds the ray from the field of view, without a matrix inverse.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"

#include <glm/gtc/matrix_transform.hpp>

namespace sl {

Camera* Camera::main(Engine& engine) { return engine.lastActiveAndEnabled<Camera>(); }

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    const Vec3 eye = t.position();
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

Mat4 Camera::projectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(fieldOfView * kDegToRad, aspect > 0.0f ? aspect : 1.0f, nearClip, farClip);
}

std::optional<Vec3> Camera::worldToScreenPoint(const Vec3& world, const Vec2& screenSize) const {
    const Vec4 view = viewMatrix() * Vec4(world, 1.0f);
    // clip.w equals view.z in this projection, so this also prevents a division by zero below.
    if (view.z <= 0.0f) return std::nullopt;
    const Vec4 clip = projectionMatrix(screenSize.x / screenSize.y) * view;
    const Vec2 ndc = Vec2(clip) / clip.w;
    return Vec3((ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y, view.z);
}

Vec3 Camera::screenToWorldPoint(const Vec2& pixel, float distance, const Vec2& screenSize) const {
    const float aspect = screenSize.x / screenSize.y;
    const float tanHalf = std::tan(fieldOfView * kDegToRad * 0.5f);
    const Vec2 ndc(pixel.x / screenSize.x * 2.0f - 1.0f, 1.0f - pixel.y / screenSize.y * 2.0f);
    const Vec3 dirView(ndc.x * tanHalf * aspect, ndc.y * tanHalf, 1.0f);
    const Transform& t = transform();
    const Vec3 dir = t.rotation() * dirView;
    // dirView has z = 1 and is not normalised, so distance counts depth along forward, matching
    // the z of worldToScreenPoint.
    return t.position() + dir * distance;
}

}  // namespace sl
