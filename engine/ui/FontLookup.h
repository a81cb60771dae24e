// Finds the font file for a Fontconfig pattern such as "DejaVu Sans:bold".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sl {

// Shipped with the DejaVu package the game depends on; used when lookup fails.
inline constexpr std::string_view kFallbackFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The best matching installed file, or nullopt when Fontconfig has none.
std::optional<std::string> findFontFile(std::string_view pattern);

}  // namespace sl
