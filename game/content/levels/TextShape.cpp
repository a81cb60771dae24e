// One pass over a level file's bytes that measures how deep its keys, headers,
// lists and inline tables go. Where the text is not valid TOML the scan carries
// on in the state that counts deepest, so it never waves through what the TOML
// reader could descend into; the reader reports the syntax error itself.
#include "game/content/levels/detail/TextShape.h"

#include "engine/core/Log.h"
#include "game/content/levels/LevelLimits.h"

#include <algorithm>
#include <vector>

namespace levels::detail {
namespace {

constexpr bool isAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// What the reader takes for a space or a line break (vertical tab and form feed too).
constexpr bool isSpaceOrBreak(char c) { return c == ' ' || c == '\t' || (c >= '\n' && c <= '\r'); }

constexpr bool isBareKeyByte(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// What ends an unquoted value as the TOML reader reads one: spaces, line
// breaks, ']', '}', ',' and '#' (it reads on through quotes and brackets, then
// refuses the value), and here also anything past ASCII, which is refused.
// One table look-up a byte; the scan runs on every load.
struct ByteClasses {
    bool bareKey[256]{};
    bool endsScalar[256]{};
    constexpr ByteClasses() {
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            bareKey[b] = isBareKeyByte(c);
            endsScalar[b] = b >= 0x80 || isSpaceOrBreak(c) || c == ',' || c == ']' || c == '}' || c == '#';
        }
    }
};
constexpr ByteClasses kBytes;

std::size_t byteAt(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

class ShapeScanner {
public:
    ShapeScanner(std::string_view text, const std::string& file) : text_(text), file_(file) {}

    std::optional<LevelError> run();

private:
    enum class Expect { Key, Value, AfterValue, LineEnd };
    struct Open {
        bool inlineTable;  // else a list
        int depth;         // the level the list or table itself sits at
    };

    char peek(std::size_t ahead = 0) const {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }
    bool atEnd() const { return pos_ >= text_.size(); }
    void advance() {
        if (text_[pos_] == '\n') ++line_;
        ++pos_;
    }
    void skipSpaces() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }
    // Up to the line break, which the caller counts.
    void skipToLineEnd() {
        pos_ = std::min(text_.find('\n', pos_), text_.size());
    }
    void skipString();
    // Past ASCII outside a string or comment, or where a multi-line string's
    // line-ending backslash makes the reader test it as a space: not TOML, and
    // the reader's test for spaces beyond ASCII fails on many such characters
    // in ways it does not report.
    void refuseNonAscii();
    void skipScalar();
    // Reads a dotted key and returns its parts, stopping early past `room`.
    int readKey(int room);
    void afterComma();
    // `field` is a key or header read only as far as one part past the bound
    // when `cutShort`, else the key of the value being read.
    bool tooDeep(int depth, int line, std::string_view field, const char* what, bool cutShort) {
        if (depth <= kMaxLevelNesting && !problem_) return false;
        reportTooDeep(line, field, what, cutShort);
        return true;
    }
    void reportTooDeep(int line, std::string_view field, const char* what, bool cutShort);

    void header();
    void key();
    void value();
    void afterValue();

    std::string_view text_;
    const std::string& file_;
    std::size_t pos_ = 0;
    int line_ = 1;
    Expect expect_ = Expect::Key;
    int tableDepth_ = 0;   // the current [table]'s level: the base of its keys
    int valueDepth_ = 0;   // the level of the value about to be read
    std::vector<Open> open_;
    std::string_view lastKey_;  // the key of the line's value, for messages
    std::optional<LevelError> problem_;
};

// Basic, literal and multi-line strings; a one-line string also ends at the
// line's end, where the reader would stop with an error.
void ShapeScanner::skipString() {
    const char quote = peek();
    const bool multiLine = peek(1) == quote && peek(2) == quote;
    const bool escapes = quote == '"';
    for (int i = 0; i < (multiLine ? 3 : 1); ++i) advance();
    if (!multiLine) {
        // Nothing in a one-line string counts but its end (an escape may hide a quote).
        const char* stops = escapes ? "\"\\\n" : "'\n";
        while (true) {
            pos_ = std::min(text_.find_first_of(stops, pos_), text_.size());
            if (atEnd() || peek() == '\n') return;
            const char c = peek();
            advance();
            if (c == quote) return;
            if (!atEnd() && peek() != '\n') advance();  // the escaped character
        }
    }
    while (!atEnd()) {
        const char c = peek();
        if (escapes && c == '\\') {
            advance();
            if (!atEnd() && isSpaceOrBreak(peek())) {
                // A line-ending backslash: the reader skips spaces and line breaks
                // up to the next character and tests that one as a space. That
                // character is read as it stands: it may close the string.
                while (!atEnd() && isSpaceOrBreak(peek())) advance();
                if (!atEnd() && !isAscii(peek())) return refuseNonAscii();
                continue;
            }
            if (!atEnd() && !isAscii(peek())) return refuseNonAscii();
            if (!atEnd()) advance();  // the escaped character
            continue;
        }
        if (c == quote && peek(1) == quote && peek(2) == quote) {
            for (int i = 0; i < 3; ++i) advance();
            // Up to two more quotes belong to the string's text.
            for (int i = 0; i < 2 && peek() == quote; ++i) advance();
            return;
        }
        advance();
    }
}

// Numbers, booleans, dates and anything else unquoted.
void ShapeScanner::skipScalar() {
    // No line break inside: the line count stays.
    while (pos_ < text_.size() && !kBytes.endsScalar[byteAt(text_, pos_)]) ++pos_;
}

void ShapeScanner::refuseNonAscii() {
    if (problem_) return;
    problem_ = LevelError{file_, line_, "",
                          "a character beyond ASCII outside a string or comment; such letters belong inside quotes"};
}

int ShapeScanner::readKey(int room) {
    int parts = 0;
    while (!atEnd() && parts <= room) {
        skipSpaces();
        const std::size_t begin = pos_;
        if (peek() == '"' || peek() == '\'') {
            skipString();
        } else {
            while (pos_ < text_.size() && kBytes.bareKey[byteAt(text_, pos_)]) ++pos_;
        }
        if (pos_ == begin) break;
        ++parts;
        skipSpaces();
        if (peek() != '.') break;
        advance();
    }
    return parts;
}

void ShapeScanner::reportTooDeep(int line, std::string_view field, const char* what, bool cutShort) {
    if (problem_) return;
    while (!field.empty() && (field.back() == ' ' || field.back() == '\t' || (cutShort && field.back() == '.')))
        field.remove_suffix(1);
    std::string shown = clipped(field);
    if (cutShort && shown.size() == field.size()) shown += "...";
    problem_ = LevelError{file_, line, shown,
                          std::string(what) + " more than " + std::to_string(kMaxLevelNesting) +
                              " levels deep; a level file nests at most " + std::to_string(kMaxLevelNesting) +
                              " (each part of a key or table header, each list and each inline table counts one)"};
}

void ShapeScanner::header() {
    const int line = line_;
    advance();
    const bool listEntry = peek() == '[';
    if (listEntry) advance();
    const std::size_t begin = pos_;
    // An entry of a [[list]] sits one level below the list itself.
    const int entry = listEntry ? 1 : 0;
    const int parts = readKey(kMaxLevelNesting - entry);
    tableDepth_ = parts + entry;
    const std::size_t end = std::min(pos_, text_.size());
    if (tooDeep(tableDepth_, line, text_.substr(begin, end - begin), "this table header nests", true)) return;
    skipSpaces();
    for (int i = 0; i < (listEntry ? 2 : 1) && peek() == ']'; ++i) advance();
    expect_ = Expect::LineEnd;
}

void ShapeScanner::key() {
    const int base = open_.empty() ? tableDepth_ : open_.back().depth;
    const int line = line_;
    const std::size_t begin = pos_;
    const int parts = readKey(kMaxLevelNesting - base);
    const std::string_view key = text_.substr(begin, pos_ - begin);  // spaces after it trimmed in messages
    if (open_.empty()) lastKey_ = key;
    if (tooDeep(base + parts, line, key, "this key nests", true)) return;
    skipSpaces();
    if (peek() == '=') advance();
    valueDepth_ = base + parts;
    expect_ = Expect::Value;
}

void ShapeScanner::value() {
    const char c = peek();
    if (c == '"' || c == '\'') {
        skipString();
        expect_ = Expect::AfterValue;
    } else if (c == '[' || c == '{') {
        const bool inlineTable = c == '{';
        if (tooDeep(valueDepth_ + 1, line_, lastKey_, "lists and inline tables nest", false)) return;
        advance();
        open_.push_back({inlineTable, valueDepth_});
        valueDepth_ += 1;
        expect_ = inlineTable ? Expect::Key : Expect::Value;
    } else if (c == ']' || c == '}' || c == ',') {
        afterValue();  // an empty list, a trailing comma or a misplaced one
    } else {
        skipScalar();
        expect_ = Expect::AfterValue;
    }
}

void ShapeScanner::afterComma() {
    if (open_.empty()) return;
    valueDepth_ = open_.back().depth + 1;
    expect_ = open_.back().inlineTable ? Expect::Key : Expect::Value;
}

void ShapeScanner::afterValue() {
    const char c = peek();
    if (c == ',') {
        advance();
        afterComma();
        return;
    }
    if (c == ']' || c == '}') {
        advance();
        if (!open_.empty()) open_.pop_back();
        expect_ = Expect::AfterValue;
        return;
    }
    // Anything else after a value is a syntax error the reader stops at; keep
    // reading it as a value, which counts its lists and tables.
    expect_ = Expect::Value;
    value();
}

std::optional<LevelError> ShapeScanner::run() {
    while (pos_ < text_.size() && !problem_) {
        const char c = text_[pos_];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f') {
            ++pos_;
        } else if (c == '\n') {
            ++pos_;
            ++line_;
            if (open_.empty()) expect_ = Expect::Key;
        } else if (c == '#') {
            skipToLineEnd();
        } else if (!isAscii(c)) {
            // Strings and comments are skipped whole, so this stands outside both.
            refuseNonAscii();
        } else if (expect_ == Expect::LineEnd) {
            // Only a comment may follow a header; the reader stops at anything else.
            skipToLineEnd();
        } else if (expect_ == Expect::Key) {
            if (open_.empty() && c == '[') header();
            else if (!open_.empty() && c == '}') afterValue();
            else key();
        } else if (expect_ == Expect::Value) {
            value();
        } else {
            afterValue();
        }
    }
    return problem_;
}

int lineAt(std::string_view text, std::size_t offset) {
    const auto end = text.begin() + static_cast<std::ptrdiff_t>(std::min(offset, text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

}  // namespace

std::string clipped(std::string_view text, std::size_t most) {
    // Escaped too: the text is shown on the error screen and in the log.
    if (text.size() <= most) return sl::forLog(text, most);
    return sl::forLog(text.substr(0, most), most) + "...";
}

std::optional<LevelError> checkTextShape(std::string_view text, const std::string& file, std::size_t fileBytes) {
    if (fileBytes > kMaxLevelFileBytes || text.size() > kMaxLevelFileBytes) {
        const std::size_t bytes = std::max(fileBytes, text.size());
        return LevelError{file, lineAt(text, kMaxLevelFileBytes), "",
                          "the file passes 1 MB on this line (" + std::to_string(bytes) +
                              " bytes in all); a level file holds at most " + std::to_string(kMaxLevelFileBytes) +
                              " bytes"};
    }
    // A byte-order mark, as some editors write one, is the reader's to skip.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    return ShapeScanner(text, file).run();
}

}  // namespace levels::detail
