// How a surface is shaded: a colour multiplied with the mesh's vertex colours
// and the main texture (sampled at uv * textureScale + textureOffset), lit by
// the sun unless `unlit`, plus an emissive glow that ignores light. Materials
// are shared by pointer: changing one changes every renderer that uses it.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>

namespace sl {

struct Material {
    // The name scene code uses for the main texture's offset and scale.
    static constexpr std::string_view kMainTexture = "_MainTex";

    std::string name;
    Vec4 color{1.0f};                    // alpha is used when `transparent`
    std::shared_ptr<Texture> mainTexture;  // nullptr = untextured
    Vec2 textureOffset{0.0f};
    Vec2 textureScale{1.0f};
    bool transparent = false;            // alpha-blended, drawn after opaque surfaces, casts no shadow
    bool unlit = false;                  // colour as is: sky backdrops, lamps, signs
    Vec3 emissive{0.0f};                 // added after lighting (linear colour)

    Material() = default;
    explicit Material(std::string materialName, const Vec4& materialColor = Vec4(1.0f))
        : name(std::move(materialName)), color(materialColor) {}

    // Sets the offset of a named texture property; only the main texture exists,
    // so any other name is ignored. Returns whether the name was known.
    bool setTextureOffset(std::string_view property, const Vec2& offset) {
        if (property != kMainTexture) return false;
        textureOffset = offset;
        return true;
    }
    Vec2 getTextureOffset(std::string_view property) const {
        return property == kMainTexture ? textureOffset : Vec2(0.0f);
    }
};

}  // namespace sl
