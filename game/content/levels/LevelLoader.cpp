// The loader's edge: file reading and TOML syntax errors, the field reader's
// exceptions and the validator's verdict all become one message here.
#include "game/content/levels/LevelLoader.h"

#include "engine/core/RegularFile.h"
#include "game/content/levels/CourseProfile.h"
#include "game/content/levels/LevelLimits.h"
#include "game/content/levels/LevelValidator.h"
#include "game/content/levels/detail/LevelParser.h"
#include "game/content/levels/detail/ListLengths.h"
#include "game/content/levels/detail/TextShape.h"
#include "game/content/levels/detail/TomlFields.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>

namespace levels {
namespace {

// Turns level files into checked LevelData, or into one line of error text. Each full load runs
// through loadBoundedText: shape check, TOML parse, list lengths, field parsing, the match of
// number and file name, then validation against the built profile; the first failure ends it.
// loadLevel puts a bounded file read in front of that chain, and loadAllLevels repeats it for each
// level number. readLevelName shares the bounded read and the shape check but tries a quick line
// scan before it pays for a parse. No state is kept between calls.
template <class T>
std::optional<T> fail(std::string* error, const LevelError& e) {
    if (error) *error = e.text();
    return std::nullopt;
}

// The number a "levelNN.toml" name promises, if it reads that way.
std::optional<int> numberInName(const std::string& name) {
    // Directories are dropped first, so "levels/level07.toml" promises 7 just as "level07.toml"
    // does.
    const std::string file = std::filesystem::path(name).filename().string();
    constexpr std::string_view prefix = "level";
    constexpr std::string_view suffix = ".toml";
    // The length must exceed prefix plus suffix, so "level.toml" (10 characters, 5 + 5) promises
    // nothing and the substring below holds at least one character.
    if (file.size() <= prefix.size() + suffix.size() || file.compare(0, prefix.size(), prefix) != 0 ||
        file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    const std::string digits = file.substr(prefix.size(), file.size() - prefix.size() - suffix.size());
    // std::isdigit is undefined for negative values, which a signed char gives for bytes above
    // 0x7F; hence the cast.
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    // Four digits at most keep std::stoi within int, so it cannot throw here.
    if (digits.size() > 4) return std::nullopt;
    return std::stoi(digits);
}

// `fileBytes`: the whole file's size, when `text` holds only as much of it as
// the size cap lets the loader read.
std::optional<LevelData> loadBoundedText(std::string_view text, const std::string& name, std::size_t fileBytes,
                                         std::string* error) {
    // Has to come before toml::parse, which would otherwise meet the unchecked nesting.
    if (auto problem = detail::checkTextShape(text, name, fileBytes)) return fail<LevelData>(error, *problem);
    LevelData level;
    try {
        const toml::table root = toml::parse(text, std::string_view(name));
        detail::checkListLengths(root, name);
        level = detail::parseLevel(root, name);
        // A name that promises no number skips this check. It sits inside the try because it still
        // needs `root` to find the line of the number.
        if (const auto promised = numberInName(name); promised && *promised != level.number) {
            // parseLevel has already required the key, so get() finds a node here.
            const auto line = static_cast<int>(root.get("number")->source().begin.line);
            return fail<LevelData>(error, {name, line, "number",
                                           std::to_string(level.number) + " does not match the file name, which "
                                           "promises level " + std::to_string(*promised)});
        }
    } catch (const toml::parse_error& e) {
        return fail<LevelData>(error, {name, static_cast<int>(e.source().begin.line), "",
                                       "syntax: " + std::string(e.description())});
    } catch (const detail::LevelFormatError& e) {
        return fail<LevelData>(error, e.error);
    }
    // Comes last because the profile is computed from the finished sections; by now each field has
    // passed its own check.
    if (auto problem = validateLevel(level, buildProfile(level))) return fail<LevelData>(error, *problem);
    return level;
}

}  // namespace

// Pads to two digits: 7 gives "level07.toml", which numberInName reads back as 7. The buffer has
// room for any int, since the longest result takes 22 bytes with its terminator.
std::string levelFileName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.toml", number);
    return name;
}

std::optional<LevelData> loadLevelText(std::string_view text, const std::string& name, std::string* error) {
    return loadBoundedText(text, name, text.size(), error);
}

namespace {

struct FileText {
    std::string text;        // at most one byte past the size cap
    std::size_t fileBytes;   // the whole file's size
};

std::optional<FileText> readBounded(const std::filesystem::path& path, const std::string& name, std::string* error) {
    // Never more than one byte past the cap: enough to know the file is too
    // large. A FIFO or a device is refused at once rather than waited on.
    std::string why;
    std::optional<sl::FileBytes> read = sl::readRegularFile(path, kMaxLevelFileBytes + 1, why);
    if (!read) return fail<FileText>(error, {name, 0, "", "cannot open the level file: " + why});
    const auto fileBytes = static_cast<std::size_t>(std::min<std::uintmax_t>(read->fileSize, SIZE_MAX));
    return FileText{std::move(read->bytes), fileBytes};
}

}  // namespace

std::optional<LevelData> loadLevel(const std::filesystem::path& path, std::string* error) {
    const std::string name = path.generic_string();
    const std::optional<FileText> file = readBounded(path, name, error);
    if (!file) return std::nullopt;
    return loadBoundedText(file->text, name, file->fileBytes, error);
}

namespace {

// Accepts bytes that stand for themselves in a basic TOML string. Without the cast, UTF-8 bytes
// would be negative where char is signed and fail the comparison.
bool isNameCharacter(char c) { return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20; }

// Our level files name themselves on a plain line, `name = "Dunes"`, before
// any table; that line is read as it stands. Anything less plain (an escape, a
// multi-line string anywhere before it, a table first) is left to the parser.
std::optional<std::string> plainNameLine(std::string_view text) {
    auto skipSpaces = [](std::string_view v) {
        while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
        return v;
    };
    while (!text.empty()) {
        // The last line may lack a newline; find then returns npos and the minimum turns it into
        // the end of the text.
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = skipSpaces(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        // Past a multi-line string, a line that looks like `name = ...` could be part of that
        // string, and past a table header it would belong to the table. Giving up costs just the
        // slower parse.
        if (line.find("\"\"\"") != std::string_view::npos || line.find("'''") != std::string_view::npos ||
            line.starts_with('[')) {
            return std::nullopt;
        }
        if (!line.starts_with("name")) continue;
        line = skipSpaces(line.substr(4));
        if (!line.starts_with('=')) continue;  // another key that begins with "name"
        line = skipSpaces(line.substr(1));
        if (!line.starts_with('"')) return std::nullopt;
        line.remove_prefix(1);
        size_t length = 0;
        while (length < line.size() && isNameCharacter(line[length])) ++length;
        // The scan stopped at the end of the line or at a character such as a backslash, so the
        // string is not plain.
        if (length == line.size() || line[length] != '"') return std::nullopt;
        // After the closing quote only blanks, a comment or the carriage return of a CRLF file may
        // follow, as in `name = "Dunes"  # first`. Anything else goes to the parser to judge.
        const std::string_view rest = skipSpaces(line.substr(length + 1));
        if (!rest.empty() && rest != "\r" && !rest.starts_with('#')) return std::nullopt;
        return std::string(line.substr(0, length));
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> readLevelName(const std::filesystem::path& path) {
    const std::string name = path.generic_string();
    const std::optional<FileText> file = readBounded(path, name, nullptr);
    if (!file || detail::checkTextShape(file->text, name, file->fileBytes)) return std::nullopt;
    if (std::optional<std::string> plain = plainNameLine(file->text)) {
        if (!isLevelNameLength(*plain)) return std::nullopt;
        return plain;
    }
    try {
        const toml::table root = toml::parse(file->text, std::string_view(name));
        const std::optional<std::string> title = root["name"].value<std::string>();
        if (!title || !isLevelNameLength(*title)) return std::nullopt;
        return title;
    } catch (const toml::parse_error&) {
        return std::nullopt;
    }
}

std::optional<std::vector<LevelData>> loadAllLevels(const std::filesystem::path& directory, std::string* error) {
    std::vector<LevelData> all;
    all.reserve(kLevelCount);
    for (int n = 0; n < kLevelCount; ++n) {
        auto level = loadLevel(directory / levelFileName(n), error);
        // One bad level drops those already loaded; `error` then holds that level's message.
        if (!level) return std::nullopt;
        all.push_back(std::move(*level));
    }
    return all;
}

}  // namespace levels
