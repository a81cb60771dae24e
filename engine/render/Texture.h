// A CPU-side RGBA8 image. The renderer uploads it on first use and again whenever
// `version` changes, so code without a GPU (headless runs, tests) can create,
// fill and share textures freely.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sl {

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, rows top to bottom
    bool repeat = true;              // wrap mode; false clamps to the edge
    bool smooth = true;              // linear filtering with mipmaps; false = nearest
    std::uint64_t version = 1;       // bump after changing pixels

    Texture() = default;
    Texture(std::string textureName, int w, int h)
        : name(std::move(textureName)), width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 255) {}

    void setPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
        rgba[i + 3] = a;
    }
};

}  // namespace sl
