// Typed reading of one TOML table of a level file, for the loader only (this
// header shows toml++ types and stays out of every public header). Each
// reader knows its path in the file ("sections[4]") and throws
// LevelFormatError naming the file, the line and the field the moment a value
// is missing, of the wrong type or out of place; the loader catches it at its
// edge and turns it into one message.
#pragma once

#include "engine/math/Math.h"
#include "game/content/levels/LevelData.h"
#include "game/content/levels/LevelError.h"

#include <toml++/toml.h>

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace levels::detail {

struct LevelFormatError {
    LevelError error;
};

class TomlFields {
public:
    // Records the line of every key of the table in `lines`, when given.
    TomlFields(const toml::table& table, std::string path, const std::string& file, FieldLines* lines = nullptr);

    // Fails on the first key that is not in `known` (a misspelt field).
    void onlyKnown(std::span<const std::string_view> known) const;
    void onlyKnown(std::initializer_list<std::string_view> known) const {
        onlyKnown(std::span<const std::string_view>(known.begin(), known.size()));
    }
    bool has(std::string_view key) const;

    float number(std::string_view key) const;
    float number(std::string_view key, float fallback) const;
    std::optional<float> optionalNumber(std::string_view key) const;
    int wholeNumber(std::string_view key) const;
    int wholeNumber(std::string_view key, int fallback) const;
    std::string text(std::string_view key) const;
    std::string text(std::string_view key, std::string_view fallback) const;
    std::optional<std::string> optionalText(std::string_view key) const;
    bool flag(std::string_view key, bool fallback) const;
    std::optional<sl::Vec3> optionalVec3(std::string_view key) const;

    std::optional<TomlFields> table(std::string_view key) const;
    // The tables of an array of tables ("[[sections]]"); empty when absent.
    std::vector<TomlFields> tables(std::string_view key) const;

    int line() const;
    int lineOf(std::string_view key) const;
    // The path of a field of this table, as messages name it.
    std::string field(std::string_view key) const;
    [[noreturn]] void fail(std::string_view key, std::string message) const;

private:
    const toml::node* find(std::string_view key) const;
    [[noreturn]] void failAt(int line, std::string field, std::string message) const;

    const toml::table* table_;
    std::string path_;
    const std::string* file_;
    FieldLines* lines_;
};

}  // namespace levels::detail
