/*
 * Turns collected figures into text in two forms, a fixed-width table for people and a JSON object
 * for tools. Outside measurements enter through addMeasured, which accepts only keys whose goal is
 * listed here and then stores them like any other figure. A figure without a value stays in both
 * forms, as "-" or null, and counts as a miss. The benchmark also reads this table back from a
 * child process, so the row names and the "-" are a format to keep.
 */
#include "app/runner/BenchReport.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace sl::app {

namespace {

// Figures measured by the micro-benchmarks, with their goals.
struct KnownFigure {
    const char* key;
    double goal;
    const char* unit;
};
// The error text in addMeasured names these keys by hand, so a new entry has to be added there
// too.
constexpr KnownFigure kMeasuredElsewhere[] = {
    {"prefs_write_p99_us", 100.0, "us"},
    {"prefs_write_max_us", 2000.0, "us"},
};

// Shows about three significant digits: 250.4 becomes "250", 16.73 "16.7" and 0.0512 stays.
// Passing is judged on the unrounded value, so 16.68 prints as 16.7 and still beats a goal of
// 16.7.
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, std::fabs(v) >= 100.0 ? "%.0f" : std::fabs(v) >= 10.0 ? "%.1f" : "%.3g", v);
    return text;
}

std::string jsonNumber(const std::optional<double>& v) {
    // JSON has no notation for NaN or infinity.
    if (!v || !std::isfinite(*v)) return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", *v);
    return text;
}

// Escapes quotes and backslashes only, so callers must pass text without control characters.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

bool BenchReport::addMeasured(const std::string& assignment, std::string& error) {
    const size_t eq = assignment.find('=');
    // Without '=', eq is npos and the key is the whole text.
    const std::string key = assignment.substr(0, eq);
    for (const KnownFigure& f : kMeasuredElsewhere) {
        if (key != f.key) continue;
        // A known key without a value falls through to the general error below; going on would
        // make eq + 1 wrap round to 0.
        if (eq == std::string::npos) break;
        char* end = nullptr;
        const double value = std::strtod(assignment.c_str() + eq + 1, &end);
        // Rejects an empty value, trailing text as in "12us", and "nan" or "inf", which strtod
        // accepts.
        if (end == assignment.c_str() + eq + 1 || *end != '\0' || !std::isfinite(value)) {
            error = "--bench-add " + assignment + ": not a number";
            return false;
        }
        add(key, "", value, f.goal, true, f.unit);
        return true;
    }
    error = "--bench-add " + assignment + ": expected one of prefs_write_p99_us=V, prefs_write_max_us=V";
    return false;
}

std::string BenchReport::table() const {
    std::ostringstream out;
    // snprintf cuts a longer row to fit instead of overrunning it.
    char line[160];
    std::snprintf(line, sizeof line, "%-34s %12s %12s  %s\n", "figure", "value", "goal", "result");
    out << line;
    for (const BenchFigure& f : figures) {
        const std::string name = f.scene.empty() ? f.key : f.key + "[" + f.scene + "]";
        const std::string value = f.value ? number(*f.value) + " " + f.unit : "-";
        const std::string goal = (f.atMost ? "< " : ">= ") + number(f.goal) + " " + f.unit;
        std::snprintf(line, sizeof line, "%-34s %12s %12s  %s\n", name.c_str(), value.c_str(), goal.c_str(),
                      f.passes() ? "pass" : "miss");
        out << line;
    }
    return out.str();
}

std::string BenchReport::json() const {
    std::ostringstream out;
    out << "{\n";
    // Scene-keyed figures gather under their key, in the order first seen.
    std::vector<std::string> order;
    // The pointers stay valid because figures does not change during this call.
    std::map<std::string, std::vector<const BenchFigure*>> byKey;
    for (const BenchFigure& f : figures) {
        if (!byKey.count(f.key)) order.push_back(f.key);
        byKey[f.key].push_back(&f);
    }
    for (const std::string& key : order) {
        const auto& list = byKey[key];
        out << "  " << quoted(key) << ": ";
        // A lone figure with a scene still becomes an object, so its shape does not depend on how
        // many scenes ran.
        if (list.size() == 1 && list.front()->scene.empty()) {
            out << jsonNumber(list.front()->value);
        } else {
            out << "{";
            for (size_t i = 0; i < list.size(); ++i) {
                out << (i ? ", " : "") << quoted(list[i]->scene) << ": " << jsonNumber(list[i]->value);
            }
            out << "}";
        }
        // The comma is right even after the last key, because "goals" follows.
        out << ",\n";
    }
    out << "  \"goals\": {";
    for (size_t i = 0; i < figures.size(); ++i) {
        const BenchFigure& f = figures[i];
        const std::string name = f.scene.empty() ? f.key : f.key + "." + f.scene;
        out << (i ? ", " : "") << quoted(name) << ": {\"goal\": " << jsonNumber(f.goal)
            << ", \"at_most\": " << (f.atMost ? "true" : "false") << ", \"pass\": " << (f.passes() ? "true" : "false")
            << "}";
    }
    out << "},\n  \"details\": {";
    for (size_t i = 0; i < details.size(); ++i) {
        out << (i ? ", " : "") << quoted(details[i].first) << ": " << jsonNumber(details[i].second);
    }
    out << "},\n  \"hitches\": [";
    for (size_t i = 0; i < hitches.size(); ++i) {
        const BenchHitch& h = hitches[i];
        out << (i ? ",\n    " : "\n    ") << "{\"scene\": " << quoted(h.scene) << ", \"frame\": " << h.frame
            << ", \"ms\": " << jsonNumber(h.milliseconds) << ", \"cause\": " << quoted(h.cause) << "}";
    }
    out << (hitches.empty() ? "]\n" : "\n  ]\n") << "}\n";
    return out.str();
}

}  // namespace sl::app
