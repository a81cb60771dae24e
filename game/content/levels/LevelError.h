// What is wrong with a level file, precisely enough to fix it: the file, the
// line, the field as a path into the file ("sections[4].height") and what was
// expected. `line` 0 means the whole file; an empty `field` means no one field.
#pragma once

#include <string>

namespace levels {

struct LevelError {
    std::string file;
    int line = 0;
    std::string field;
    std::string message;

    // "level07.toml:23: sections[4].height: expected a number"
    std::string text() const;
};

}  // namespace levels
