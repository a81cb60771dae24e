// The names keys go by, as the keyboard gives them (lower case: "up", "space",
// "escape", "a", "f11"): what Input's key queries and injected key events take.
#pragma once

#include <string_view>

namespace sl {

// True when `name` is a key the keyboard can report.
bool isKeyName(std::string_view name);

}  // namespace sl
