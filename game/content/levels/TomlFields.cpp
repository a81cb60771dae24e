// Typed field reads with file, line and field in every failure.
#include "game/content/levels/detail/TomlFields.h"

#include "game/content/levels/detail/TextShape.h"

#include <cmath>

namespace levels::detail {
namespace {

// Supplies the words after "found" in type errors. The default case covers dates, times and
// date-times, which share one wording.
std::string describe(const toml::node& node) {
    switch (node.type()) {
        case toml::node_type::string: return "a string";
        case toml::node_type::integer: return "a whole number";
        case toml::node_type::floating_point: return "a number";
        case toml::node_type::boolean: return "true or false";
        case toml::node_type::table: return "a table";
        case toml::node_type::array: return "a list";
        default: return "a date or time";
    }
}

// Whole numbers count as numbers too, so `3` and `3.0` read alike through number() and
// optionalVec3(). Any other type gives nullopt, and the caller words the failure.
std::optional<double> numberOf(const toml::node& node) {
    if (const auto* i = node.as_integer()) return static_cast<double>(i->get());
    if (const auto* f = node.as_floating_point()) return f->get();
    return std::nullopt;
}

}  // namespace

// The table and the file name are held by pointer, so both must outlive this reader and those made
// from it. Keys are recorded under their full path, such as "sections[4].length", and only for
// tables that a reader is opened on. Opening the same table twice just overwrites the same
// entries.
TomlFields::TomlFields(const toml::table& table, std::string path, const std::string& file, FieldLines* lines)
    : table_(&table), path_(std::move(path)), file_(&file), lines_(lines) {
    if (!lines_) return;
    for (const auto& [key, value] : *table_)
        lines_->lines.insert_or_assign(field(key.str()), static_cast<int>(key.source().begin.line));
}

// The error points at the key's own line, not its value's. The key comes straight from the file
// and may be very long, so it is clipped for the message.
void TomlFields::onlyKnown(std::span<const std::string_view> known) const {
    for (const auto& [key, value] : *table_) {
        bool found = false;
        for (std::string_view k : known) found = found || k == key.str();
        if (!found) failAt(static_cast<int>(key.source().begin.line), field(clipped(key.str())), "unknown field");
    }
}

// True for a value of any type; the typed readers check the type.
bool TomlFields::has(std::string_view key) const { return find(key) != nullptr; }

float TomlFields::number(std::string_view key) const {
    if (auto v = optionalNumber(key)) return *v;
    fail(key, "missing field (expected a number)");
}

// The fallback stands in only for an absent key and is returned unchecked. A present value of the
// wrong type or size still fails.
float TomlFields::number(std::string_view key, float fallback) const {
    return optionalNumber(key).value_or(fallback);
}

std::optional<float> TomlFields::optionalNumber(std::string_view key) const {
    const toml::node* node = find(key);
    if (!node) return std::nullopt;
    const auto value = numberOf(*node);
    if (!value) fail(key, "expected a number, found " + describe(*node));
    // NaN compares false with everything, so the size test alone would let it through. Both tests
    // run on the double, before it is narrowed to float; exactly 1e6 passes.
    if (!std::isfinite(*value) || std::fabs(*value) > 1e6) fail(key, "expected a finite number of sensible size");
    return static_cast<float>(*value);
}

int TomlFields::wholeNumber(std::string_view key) const {
    if (!find(key)) fail(key, "missing field (expected a whole number)");
    // Presence is settled above, so the 0 is never returned as a fallback.
    return wholeNumber(key, 0);
}

int TomlFields::wholeNumber(std::string_view key, int fallback) const {
    const toml::node* node = find(key);
    if (!node) return fallback;
    // Stricter than number(): `3.0` is refused here, even though its value is whole.
    const auto* i = node->as_integer();
    if (!i) fail(key, "expected a whole number, found " + describe(*node));
    // Tested on the 64-bit value, so the cast to int below cannot lose digits.
    if (i->get() < -1000000 || i->get() > 1000000) fail(key, "whole number out of range");
    return static_cast<int>(i->get());
}

std::string TomlFields::text(std::string_view key) const {
    if (auto v = optionalText(key)) return *v;
    fail(key, "missing field (expected a string)");
}

std::string TomlFields::text(std::string_view key, std::string_view fallback) const {
    return optionalText(key).value_or(std::string(fallback));
}

std::optional<std::string> TomlFields::optionalText(std::string_view key) const {
    const toml::node* node = find(key);
    if (!node) return std::nullopt;
    const auto* s = node->as_string();
    if (!s) fail(key, "expected a string, found " + describe(*node));
    return s->get();
}

bool TomlFields::flag(std::string_view key, bool fallback) const {
    const toml::node* node = find(key);
    if (!node) return fallback;
    const auto* b = node->as_boolean();
    if (!b) fail(key, "expected true or false, found " + describe(*node));
    return b->get();
}

std::optional<sl::Vec3> TomlFields::optionalVec3(std::string_view key) const {
    const toml::node* node = find(key);
    if (!node) return std::nullopt;
    const auto* array = node->as_array();
    // The length is settled first, so get(i) below finds an entry for each i.
    if (!array || array->size() != 3) fail(key, "expected a list of three numbers [x, y, z]");
    sl::Vec3 out{};
    for (size_t i = 0; i < 3; ++i) {
        const auto value = numberOf(*array->get(i));
        if (!value || !std::isfinite(*value)) fail(key, "expected a list of three numbers [x, y, z]");
        out[static_cast<int>(i)] = static_cast<float>(*value);
    }
    return out;
}

std::optional<TomlFields> TomlFields::table(std::string_view key) const {
    const toml::node* node = find(key);
    if (!node) return std::nullopt;
    const auto* t = node->as_table();
    if (!t) fail(key, "expected a table, found " + describe(*node));
    // The child carries the extended path and the same line record, so its keys are recorded and
    // its errors name the full path from the root.
    return TomlFields(*t, field(key), *file_, lines_);
}

std::vector<TomlFields> TomlFields::tables(std::string_view key) const {
    std::vector<TomlFields> out;
    const toml::node* node = find(key);
    if (!node) return out;
    const auto* array = node->as_array();
    // An absent key gives an empty list, but a key holding anything else than a list is an error.
    if (!array) fail(key, "expected a list of tables ([[" + std::string(key) + "]]), found " + describe(*node));
    const std::string list = field(key);
    out.reserve(array->size());
    for (size_t i = 0; i < array->size(); ++i) {
        const toml::node& item = *array->get(i);
        std::string path;
        const std::string index = std::to_string(i);
        // The 2 is for the brackets: "sections" and "12" make "sections[12]", 8 + 2 + 2 = 12
        // characters. Indexes count from 0.
        path.reserve(list.size() + index.size() + 2);
        path.append(list).append(1, '[').append(index).append(1, ']');
        const auto* t = item.as_table();
        // fail() looks up a key of this table, which a list entry does not have, so the line and
        // path are passed directly.
        if (!t) failAt(static_cast<int>(item.source().begin.line), path, "expected a table, found " + describe(item));
        out.emplace_back(*t, path, *file_, lines_);
    }
    return out;
}

int TomlFields::line() const { return static_cast<int>(table_->source().begin.line); }

// A missing key has no line of its own, so "missing field" errors point at the table that should
// hold it.
int TomlFields::lineOf(std::string_view key) const {
    const toml::node* node = find(key);
    return node ? static_cast<int>(node->source().begin.line) : line();
}

std::string TomlFields::field(std::string_view key) const {
    // The root table has an empty path, so its keys stand without a leading dot.
    if (path_.empty()) return std::string(key);
    // One allocation: every key of a level passes here as its lines are recorded.
    std::string out;
    out.reserve(path_.size() + 1 + key.size());
    out.append(path_).append(1, '.').append(key);
    return out;
}

void TomlFields::fail(std::string_view key, std::string message) const {
    // An empty key blames the table as a whole: the message then names path_ alone.
    failAt(lineOf(key), key.empty() ? path_ : field(key), std::move(message));
}

const toml::node* TomlFields::find(std::string_view key) const { return table_->get(key); }

void TomlFields::failAt(int line, std::string fieldPath, std::string message) const {
    // The file name is copied into the error, which therefore stays valid after this reader is
    // gone.
    throw LevelFormatError{LevelError{*file_, line, std::move(fieldPath), std::move(message)}};
}

}  // namespace levels::detail
