// Formats a level error as one log line.
#include "game/content/levels/LevelError.h"

namespace levels {

std::string LevelError::text() const {
    std::string out = file;
    if (line > 0) out += ":" + std::to_string(line);
    out += ": ";
    if (!field.empty()) out += field + ": ";
    out += message;
    return out;
}

}  // namespace levels
