/*
 * Keeps a GL copy of each Texture that is drawn, keyed by the Texture's address, and uploads again
 * when the source has changed. get() returns the id to bind and stamps the entry with the frame
 * number; collect() later drops entries whose stamp is too old. Textures that cannot be uploaded
 * share one white texel, so callers get a usable id in either case.
 */
#include "engine/render/detail/GpuTextureCache.h"

#include "engine/render/detail/MipChain.h"

#include <vector>

namespace sl::detail {

namespace {

struct PixelLayout {
    GLint internal;
    GLenum format;
};

// The internal format and the format of the supplied pixels are chosen together, so that they
// agree on the channel count.
PixelLayout pixelLayout(TextureFormat format) {
#ifdef __EMSCRIPTEN__
    // WebGL 2 has no texture swizzle: coverage goes up as white with its opacity.
    if (format == TextureFormat::Alpha8) return PixelLayout{GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA};
#endif
    return format == TextureFormat::Alpha8 ? PixelLayout{GL_R8, GL_RED} : PixelLayout{GL_RGBA8, GL_RGBA};
}

// One level of `format` pixels, in the layout pixelLayout() gives.
void uploadLevel(GLint level, TextureFormat format, int width, int height, const std::uint8_t* pixels) {
    const PixelLayout layout = pixelLayout(format);
#ifdef __EMSCRIPTEN__
    if (format == TextureFormat::Alpha8) {
        // Two bytes a pixel, all starting at 255; the loop overwrites just the second. Coverage
        // {0, 128} becomes {255, 0, 255, 128}.
        std::vector<std::uint8_t> whiteWithAlpha(static_cast<size_t>(width) * height * 2, 255);
        for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) whiteWithAlpha[i * 2 + 1] = pixels[i];
        glTexImage2D(GL_TEXTURE_2D, level, layout.internal, width, height, 0, layout.format, GL_UNSIGNED_BYTE,
                     whiteWithAlpha.data());
        return;
    }
#endif
    glTexImage2D(GL_TEXTURE_2D, level, layout.internal, width, height, 0, layout.format, GL_UNSIGNED_BYTE, pixels);
}

}  // namespace

GpuTextureCache::GpuTextureCache() : white_(GlTexture::create()) {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, white_.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter needs mip levels, and this texture has only level 0; without
    // this line it would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GLuint GpuTextureCache::get(const Texture* texture, std::uint64_t frame) {
    // A pixel buffer shorter than the dimensions call for is refused, since GL would read past its
    // end. At 4 bytes a pixel, a 4 x 4 image needs 64 bytes. The cast makes the product size_t, so
    // it does not overflow int.
    if (!texture || texture->width <= 0 || texture->height <= 0 ||
        texture->rgba.size() < static_cast<size_t>(texture->width) * texture->height * texture->bytesPerPixel()) {
        return white_.id();
    }
    // Creates an empty entry on first sight, which the missing GL texture below turns into an
    // upload.
    Entry& entry = textures_[texture];
    // Comparing the storage address also catches a replaced pixel buffer, or a different Texture
    // at a reused address, when the version happens to match.
    if (!entry.texture || entry.version != texture->version || entry.width != texture->width ||
        entry.height != texture->height || entry.storage != texture->rgba.data() || entry.repeat != texture->repeat ||
        entry.smooth != texture->smooth || entry.format != texture->format) {
        upload(entry, *texture);
    }
    entry.lastUsedFrame = frame;
    return entry.texture.id();
}

void GpuTextureCache::upload(Entry& entry, const Texture& texture) {
    if (!entry.texture) entry.texture = GlTexture::create();
    entry.version = texture.version;
    entry.width = texture.width;
    entry.height = texture.height;
    // Kept for comparison in get(), not for reading pixels later.
    entry.storage = texture.rgba.data();
    entry.repeat = texture.repeat;
    entry.smooth = texture.smooth;
    entry.format = texture.format;
    glBindTexture(GL_TEXTURE_2D, entry.texture.id());
    // Rows are tightly packed, while GL by default expects each to start on a 4-byte boundary. A
    // coverage image 3 pixels wide has 3-byte rows, which would be read skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 is the top of the image and v = 0 samples it, as the Texture promises.
    uploadLevel(0, texture.format, texture.width, texture.height, texture.rgba.data());
#ifndef __EMSCRIPTEN__
    // A coverage texture reads as white at its opacity, as an RGBA one would.
    const bool alpha = texture.format == TextureFormat::Alpha8;
    // Set for both formats, because the same GL texture is reused when a Texture changes format
    // and would otherwise keep the old swizzle.
    const GLint swizzle[4] = {alpha ? GL_ONE : GL_RED, alpha ? GL_ONE : GL_GREEN, alpha ? GL_ONE : GL_BLUE,
                              alpha ? GL_RED : GL_ALPHA};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
#endif
    const GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (texture.smooth) {
        uploadMipLevels(texture);
        // One mip level a pixel: blending two costs the software rasteriser a
        // second filtered fetch on every textured pixel, for a difference the
        // smooth procedural textures hardly show.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
}

// Builds each level from the one before, down to 1 x 1, since a mipmapped filter needs the full
// chain. Level 0 must already be uploaded.
void GpuTextureCache::uploadMipLevels(const Texture& texture) {
    MipLevel level{texture.width, texture.height, {}};
    const std::uint8_t* pixels = texture.rgba.data();
    for (GLint index = 1; level.width > 1 || level.height > 1; ++index) {
        // pixels may point into level itself; the old level is replaced only after halveImage has
        // returned, and pixels is then moved to the new buffer.
        level = halveImage(pixels, level.width, level.height, texture.bytesPerPixel());
        uploadLevel(index, texture.format, level.width, level.height, level.rgba.data());
        pixels = level.rgba.data();
    }
}

void GpuTextureCache::collect(std::uint64_t frame, std::uint64_t keepFrames) {
    // With keepFrames 60, a texture last used in frame 100 stays through frame 160 and goes at
    // 161. Adding instead of subtracting avoids unsigned wrap-around in the first frames. A
    // dropped texture is uploaded afresh by the next get().
    std::erase_if(textures_, [&](const auto& e) { return e.second.lastUsedFrame + keepFrames < frame; });
}

}  // namespace sl::detail
