// UTF-8 to code points for text drawing. Malformed bytes become U+FFFD, so any
// string from a file or the store draws something rather than failing.
#pragma once

#include <string>
#include <string_view>

namespace sl {

std::u32string decodeUtf8(std::string_view text);

}  // namespace sl
