// Numbers typed by a person, on the command line or in a script, read once and
// checked before anything converts them: a NaN, an infinity or a value past the
// range would otherwise pass a comparison-based check and turn into a run that
// never ends or an out-of-range conversion.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sl::app {

struct NumberRange {
    double min;
    double max;
    bool wholeNumber = false;  // integers only (frame counts, indexes, sizes)
};

// The value of `text` when it is a finite number inside `range`; otherwise
// nothing, with `error` saying why in words a user can act on.
std::optional<double> parseChecked(std::string_view text, const NumberRange& range, std::string& error);

}  // namespace sl::app
