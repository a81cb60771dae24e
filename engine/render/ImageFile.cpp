/*
 * Checks that the image has a positive size and at least width * height * 4 bytes, then has
 * stb_image_write encode it as a four-channel PNG whose rows are width * 4 bytes apart.
 */
#include "engine/render/ImageFile.h"

#include "engine/core/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_FALLBACK
#include <stb/stb_image_write.h>

namespace sl {

bool writePng(const Texture& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
        logError("Image: nothing to write to {} (empty image)", path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        logError("Image: cannot write {} (check that the folder exists and is writable)", path);
        return false;
    }
    return true;
}

}  // namespace sl
