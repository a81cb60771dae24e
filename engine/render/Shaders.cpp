// The renderer's GLSL. Colours are worked in display space (no linearisation):
// the look is tuned by eye for that, and it keeps the software rasteriser fast.
// Sources without a version line are compiled through assemble(), with the
// variant's defines and, for the view's shaders, the grade library.
#include "engine/render/detail/Shaders.h"

namespace sl::detail::shaders {

std::string assemble(std::string_view defines, std::initializer_list<const char*> parts) {
    std::string source = "#version 330 core\n";
    source += defines;
    for (const char* part : parts) source += part;
    return source;
}

// Flat-shaded meshes have one normal per face, so the sun and sky light and
// the fog are worked out per vertex: the same values the fragments would get,
// for a fraction of the work. SHADOW_TAPS (0 = no shadow lookups), UNLIT and
// TEXTURED choose what the fragments do.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uColor;
uniform vec2 uUvScale;
uniform vec2 uUvOffset;
uniform vec3 uSunDirection;   // the way the light travels
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uFogDensity;
uniform float uFogStart;
out vec4 vColor;
out vec2 vUv;
out vec3 vAmbient;
out vec3 vSun;
out float vFog;
#if SHADOW_TAPS > 0
uniform mat4 uLightViewProjection;
uniform float uNormalOffset;
out vec3 vShadow;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vColor = aColor * uColor;
    vUv = aUv * uUvScale + uUvOffset;
    // Sky light from above, a warmer and dimmer bounce from the ground below.
    vAmbient = uAmbient * (0.8 + 0.2 * n.y) + vec3(0.05, 0.03, 0.0) * max(-n.y, 0.0);
    vSun = uSunColor * max(dot(n, -uSunDirection), 0.0);
    float distance = length(world.xyz - uCameraPosition);
    vFog = clamp(1.0 - exp(-uFogDensity * max(distance - uFogStart, 0.0)), 0.0, 1.0);
#if SHADOW_TAPS > 0
    // Looking the shadow up a little off the surface keeps lit faces free of acne.
    // The sun's projection is orthographic, so w is 1.
    vShadow = (uLightViewProjection * vec4(world.xyz + n * uNormalOffset, 1.0)).xyz * 0.5 + 0.5;
#endif
    gl_Position = uViewProjection * world;
}
)";

// The fragments only light, shadow, fog and grade; every choice is made when
// the variant is compiled, since the software rasteriser runs both sides of a
// branch on a uniform.
const char* const kLitFragment = R"(
in vec4 vColor;
in vec2 vUv;
in vec3 vAmbient;
in vec3 vSun;
in float vFog;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
uniform vec3 uEmissive;
out vec4 fragColor;
#if SHADOW_TAPS > 0
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;

float sunVisibility() {
    vec3 p = vShadow;
    float sum;
    // Hardware depth comparison filters each tap over 2 x 2 texels; a small grid
    // of taps softens the edge further.
#if SHADOW_TAPS == 1
    sum = texture(uShadowMap, p);
#elif SHADOW_TAPS == 2
    vec2 d = uShadowTexel * 0.75;
    sum = 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-d.x, -d.y), p.z)) +
                  texture(uShadowMap, vec3(p.xy + vec2(d.x, -d.y), p.z)) +
                  texture(uShadowMap, vec3(p.xy + vec2(-d.x, d.y), p.z)) +
                  texture(uShadowMap, vec3(p.xy + vec2(d.x, d.y), p.z)));
#else
    sum = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel * 1.25, p.z));
    sum /= 9.0;
#endif
    // Fade out towards the edge of the shadowed region instead of cutting off;
    // nothing is shadowed outside it or beyond its far side.
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0) * float(p.z < 1.0);
    return mix(1.0, sum, fade);
}
#endif

void main() {
#if TEXTURED
    vec4 base = vColor * texture(uTexture, vUv);
#else
    vec4 base = vColor;
#endif
#if UNLIT
    vec3 color = base.rgb;
#elif SHADOW_TAPS > 0
    vec3 color = base.rgb * (vAmbient + vSun * mix(1.0, sunVisibility(), uShadowStrength));
#else
    vec3 color = base.rgb * (vAmbient + vSun);
#endif
    color = mix(color + uEmissive, uFogColor, vFog);
    fragColor = vec4(gradeColour(color), base.a);
}
)";

const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightModelViewProjection;
void main() { gl_Position = uLightModelViewProjection * vec4(aPosition, 1.0); }
)";

const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// The view ray is linear across the screen (the far plane of a rotation-only
// view), so it is worked out at the corners and interpolated; the fragments
// only normalise it.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;  // rotation-only view
out vec3 vRay;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vRay = far.xyz / far.w;
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: drawn only where nothing else is
}
)";

const char* const kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunGlowColor;
uniform float uSunGlow;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vRay);
    float h = dir.y;
    // One curve for both halves: the software rasteriser would work out both
    // sides of a choice between two.
    bool up = h >= 0.0;
    float t = pow(min(abs(h), 1.0), up ? 0.55 : 0.4);
    vec3 sky = mix(uHorizon, up ? uTop : uGround, t);
    float sun = max(dot(dir, -uSunDirection), 0.0);
    float sun2 = sun * sun;
    sky += uSunGlowColor * (uSunGlow * (sun2 * sun2 * sun2) + 0.8 * smoothstep(0.9994, 0.9997, sun));
    fragColor = vec4(gradeColour(sky), 1.0);
}
)";

const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aCorner;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vCorner;
out vec3 vWorld;
void main() {
    vColor = aColor;
    vCorner = aCorner;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kParticleFragment = R"(
in vec4 vColor;
in vec2 vCorner;
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uFogStart;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float alpha = vColor.a * (1.0 - smoothstep(0.55, 1.0, r));
    if (alpha <= 0.003) discard;
    float distance = length(vWorld - uCameraPosition);
    float fog = 1.0 - exp(-uFogDensity * max(distance - uFogStart, 0.0));
    fragColor = vec4(gradeColour(mix(vColor.rgb, uFogColor, clamp(fog, 0.0, 1.0))), alpha);
}
)";

const char* const kScreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The colour grades as one function, gradeColour(), chosen by GRADE_KIND when
// a program is compiled (0 Classic, 1 Colorful, 2 Realistic, 3 Soft). Classic,
// Colorful and Realistic work on one colour alone, so they are folded into the
// shaders that draw the view; Soft needs the blurred view around the pixel and
// runs as a pass of its own (kGradeFragment).
const char* const kGradeLibrary = R"(
uniform float uGradeStrength;  // 0 = off, 1 = the full grade
float luma(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
vec3 saturate3(vec3 c, float amount) { return mix(vec3(luma(c)), c, amount); }
vec3 contrast(vec3 c, float amount) { return (c - 0.5) * amount + 0.5; }

// A filmic curve (fitted ACES): gentle toe, soft shoulder for bright sky and sun.
vec3 filmic(vec3 x) {
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

vec3 gradeColour(vec3 c) {
#if GRADE_KIND == 1
    vec3 graded = saturate3(c, 1.35);
    graded = contrast(graded, 1.06) * vec3(1.02, 1.0, 1.03);
    return mix(c, graded, uGradeStrength);
#elif GRADE_KIND == 2
    // The curve wants linear light: decode, expose, map, encode again.
    vec3 linear = pow(max(c, 0.0), vec3(2.2)) * 0.85;
    vec3 graded = pow(filmic(linear), vec3(1.0 / 2.2));
    graded = saturate3(graded, 0.85);
    graded = contrast(graded, 1.06) * vec3(1.0, 0.99, 0.96);
    return mix(c, graded, uGradeStrength);
#else
    return c;
#endif
}
)";

// The grade as a pass over the finished view (always for Soft).
const char* const kGradeFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform float uGlowLod;   // mip level sampled for the Soft glow
out vec4 fragColor;

void main() {
    vec3 c = texture(uScene, vUv).rgb;
#if GRADE_KIND == 3
    vec3 glow = textureLod(uScene, vUv, uGlowLod).rgb * 0.6 + textureLod(uScene, vUv, uGlowLod + 1.5).rgb * 0.4;
    // A light haze and a gentle halo round the brightest parts only, so the bike
    // keeps its edges against the sky.
    vec3 graded = mix(c, glow, 0.1) + max(glow - 0.7, 0.0) * 0.25;
    graded = graded * 0.92 + 0.05;  // lifted blacks, lowered whites
    graded = saturate3(graded, 0.88) * vec3(1.06, 1.0, 0.9);
    c = mix(c, graded, uGradeStrength);
#else
    c = gradeColour(c);
#endif
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// Clip rectangles are applied to the quads on the CPU, and only quads with a
// corner radius use the rounded program: the software rasteriser would run the
// clip test and the rounded-corner distance for every pixel of every quad.
const char* const kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 aPixel;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;  // xy: offset from the quad centre, zw: half size (pixels)
layout(location = 4) in float aRadius;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out float vRadius;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vRadius = aRadius;
    gl_Position = vec4(aPixel.x / uScreen.x * 2.0 - 1.0, 1.0 - aPixel.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kOverlayFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

const char* const kOverlayRoundedFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in float vRadius;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    float r = min(vRadius, min(vShape.z, vShape.w));
    vec2 q = abs(vShape.xy) - (vShape.zw - r);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    c.a *= clamp(0.5 - d, 0.0, 1.0);
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

}  // namespace sl::detail::shaders
