/*
 * Turns messages and untrusted text into log lines for spdlog. The severity functions all go
 * through one mapping from the engine's levels to spdlog's, so the question whether a line is
 * wanted and the writing of it agree. Text from outside is handled apart from that: forLog walks
 * it byte by byte, asks printableUtf8 about anything above ASCII, and builds a string the caller
 * can then put in a message.
 */
#include "engine/core/Log.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdint>

namespace sl {

namespace {

spdlog::level::level_enum toSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warn: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    // Reached only by a value outside the four enumerators, which is then logged as an error.
    return spdlog::level::err;
}

}  // namespace

namespace {

// The length of the UTF-8 character starting `text` (one that is no control
// character of the second set, U+0080..U+009F), or 0 when it is not one.
std::size_t printableUtf8(std::string_view text) {
  // Plain char may be signed, so bytes from 0x80 up would compare as negative without this cast.
  // `text` must not be empty, since byte 0 is read before any size check.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  std::uint32_t point = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    point = lead & 0x1fu;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    point = lead & 0x0fu;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    point = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0u) != 0x80u) return 0;
    // Each continuation byte adds six bits: e2 82 ac starts at 2, becomes 130, then 8364, which is
    // U+20AC.
    point = (point << 6) | (byte(i) & 0x3fu);
  }
  // Two-byte overlong forms need no test here, because leads c0 and c1 were already turned away.
  const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
  const bool surrogate = point >= 0xd800 && point <= 0xdfff;
  if (overlong || surrogate || point > 0x10ffff || (point >= 0x80 && point <= 0x9f)) return 0;
  return length;
}

}  // namespace

// `most` counts bytes of the input, not of the result: four escape bytes with `most` 2 give two
// four-character escapes and then "… (4 bytes)".
std::string forLog(std::string_view text, std::size_t most) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  shown.reserve(std::min(text.size(), most) + 16);
  std::size_t at = 0;
  while (at < text.size() && at < most) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c >= 0x20 && c < 0x7f) {
      shown += static_cast<char>(c);
      ++at;
    } else if (const std::size_t length = c >= 0x80 ? printableUtf8(text.substr(at)) : 0) {
      if (at + length > most) break;  // cut before a character, never inside one
      shown.append(text.substr(at, length));
      at += length;
    } else {
      if (c == '\n') {
        shown += "\\n";
      } else if (c == '\t') {
        shown += "\\t";
      } else if (c == '\r') {
        shown += "\\r";
      } else {
        shown += "\\x";
        shown += kHex[c >> 4];
        shown += kHex[c & 0xfu];
      }
      // Only one byte is used up, so after a broken sequence decoding starts again at the very
      // next byte and a letter following a stray lead is still shown.
      ++at;
    }
  }
  if (at < text.size()) shown += fmt::format("… ({} bytes)", text.size());
  return shown;
}

bool logWanted(LogLevel level) { return spdlog::should_log(toSpdlog(level)); }

// The message goes in as an argument, so braces inside it are printed and not read as a format.
void logLine(LogLevel level, std::string_view message) { spdlog::log(toSpdlog(level), "{}", message); }

void setLogLevel(std::string_view level) {
    if (level == "debug") spdlog::set_level(spdlog::level::debug);
    else if (level == "info") spdlog::set_level(spdlog::level::info);
    else if (level == "warn") spdlog::set_level(spdlog::level::warn);
    else if (level == "error") spdlog::set_level(spdlog::level::err);
    else if (level == "off") spdlog::set_level(spdlog::level::off);
}

}  // namespace sl
