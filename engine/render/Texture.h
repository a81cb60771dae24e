// A CPU-side image, RGBA8 or a single coverage channel. The renderer uploads it
// on first use and again whenever `version` changes, so code without a GPU
// (headless runs, tests) can create, fill and share textures freely.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sl {

// Alpha8 holds one byte a pixel, drawn as white at that opacity: what glyphs
// need, at a quarter of the memory (and the software driver keeps its own copy).
enum class TextureFormat { Rgba8, Alpha8 };

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * bytesPerPixel(), rows top to bottom
    bool repeat = true;              // wrap mode; false clamps to the edge
    bool smooth = true;              // linear filtering with mipmaps; false = nearest
    std::uint64_t version = 1;       // bump after changing pixels
    TextureFormat format = TextureFormat::Rgba8;

    Texture() = default;
    // Opaque white, or for Alpha8 fully transparent.
    Texture(std::string textureName, int w, int h, TextureFormat textureFormat = TextureFormat::Rgba8)
        : name(std::move(textureName)),
          width(w),
          height(h),
          rgba(static_cast<size_t>(w) * h * bytesPerPixel(textureFormat), textureFormat == TextureFormat::Alpha8 ? 0 : 255),
          format(textureFormat) {}

    static int bytesPerPixel(TextureFormat f) { return f == TextureFormat::Alpha8 ? 1 : 4; }
    int bytesPerPixel() const { return bytesPerPixel(format); }

    // Rgba8 only.
    void setPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
        rgba[i + 3] = a;
    }
};

}  // namespace sl
