// One stored-settings value: exactly one of int, float or string. The type is
// part of the value, so a key written as a float never reads back as an int.
#pragma once

#include <string>
#include <variant>

namespace sl {

using PrefValue = std::variant<int, float, std::string>;

}  // namespace sl
