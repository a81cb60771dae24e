/*
 * Reads the whole text with from_chars, which takes no account of the locale and accepts no
 * leading blank or plus sign, then turns away in order what is not a number, not finite, not whole
 * where that is asked, or outside the inclusive range. The first test to fail writes the message
 * and ends the check.
 */
#include "app/runner/CheckedNumber.h"

#include <charconv>
#include <cmath>

namespace sl::app {

namespace {

// Shortest text that reads back as `v`: 4294967295, not 4.29497e+09.
std::string describe(double v) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::optional<double> parseChecked(std::string_view text, const NumberRange& range, std::string& error) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    const std::string quoted = "'" + std::string(text) + "'";
    if (text.empty() || ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
        error = quoted + " is not a number";
        return std::nullopt;
    }
    // from_chars also reads "inf" and "nan". NaN has to stop here: both comparisons of the range
    // test below are false for it.
    if (ec == std::errc::result_out_of_range || !std::isfinite(value)) {
        error = quoted + " is not a finite number";
        return std::nullopt;
    }
    if (range.wholeNumber && value != std::floor(value)) {
        error = quoted + " is not a whole number";
        return std::nullopt;
    }
    if (value < range.min || value > range.max) {
        error = quoted + " is out of range (" + describe(range.min) + " to " + describe(range.max) + ")";
        return std::nullopt;
    }
    return value;
}

}  // namespace sl::app
