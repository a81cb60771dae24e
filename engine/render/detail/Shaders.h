// GLSL 3.30 sources of the renderer's programs.
#pragma once

namespace sl::detail::shaders {

extern const char* const kLitVertex;      // meshes: world position, normal, colour, uv, shadow coords
extern const char* const kLitFragment;    // sun + ambient + PCF shadow + fog
extern const char* const kDepthVertex;    // shadow map
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;      // full-screen triangle at the far plane
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kScreenVertex;   // full-screen triangle with uv
extern const char* const kGradeFragment;  // the four colour grades
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace sl::detail::shaders
