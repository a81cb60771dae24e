// Writing captured frames and textures to disk.
#pragma once

#include "engine/render/Texture.h"

#include <string>

namespace sl {

// Writes an RGBA8 image as PNG. False (with one log line naming the path) on failure.
bool writePng(const Texture& image, const std::string& path);

}  // namespace sl
