// GLSL 3.30 sources of the renderer's programs. The view's shaders (lit,
// sky, particles, grade) come without a version line: assemble() puts it in
// front with a variant's defines (SHADOW_TAPS, UNLIT, GRADE_KIND) and the
// grade library, which they call as gradeColour().
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace sl::detail::shaders {

// "#version 330 core", then `defines` ("#define NAME VALUE" lines), then the parts in order.
std::string assemble(std::string_view defines, std::initializer_list<const char*> parts);

extern const char* const kLitVertex;      // meshes: colour, uv, per-vertex light and fog, shadow coords
extern const char* const kLitFragment;    // sun + ambient + PCF shadow + fog + grade
extern const char* const kDepthVertex;    // shadow map
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;      // full-screen triangle at the far plane
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kScreenVertex;   // full-screen triangle with uv
extern const char* const kGradeLibrary;   // gradeColour() for GRADE_KIND 0..2
extern const char* const kGradeFragment;  // the grade as a pass (Soft)
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;         // textured quads
extern const char* const kOverlayRoundedFragment;  // the same with rounded corners

}  // namespace sl::detail::shaders
