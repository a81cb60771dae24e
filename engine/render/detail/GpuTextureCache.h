// GPU copies of CPU textures. A texture is uploaded on first use and again when
// its `version`, size or pixel storage changes; copies unused for a while are
// freed. Overlay quads refer to textures by plain pointer, so the cache keys on
// the address and checks the storage too before trusting an old copy.
#pragma once

#include "engine/render/Texture.h"
#include "engine/render/detail/GlObjects.h"

#include <cstdint>
#include <unordered_map>

namespace sl::detail {

class GpuTextureCache {
public:
    GpuTextureCache();
    // The GL texture for `texture`, or a 1 x 1 white texture for nullptr / empty.
    GLuint get(const Texture* texture, std::uint64_t frame);
    void collect(std::uint64_t frame, std::uint64_t keepFrames = 120);
    size_t size() const { return textures_.size(); }

private:
    struct Entry {
        GlTexture texture;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        const std::uint8_t* storage = nullptr;
        bool repeat = true, smooth = true;
        TextureFormat format = TextureFormat::Rgba8;
        std::uint64_t lastUsedFrame = 0;
    };
    void upload(Entry& entry, const Texture& texture);
    // Levels 1 and below of a smooth texture, made on the CPU (see MipChain.h).
    static void uploadMipLevels(const Texture& texture);

    std::unordered_map<const Texture*, Entry> textures_;
    GlTexture white_;
};

}  // namespace sl::detail
