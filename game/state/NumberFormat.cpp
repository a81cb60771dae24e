// The text forms of numbers on the game's labels. See NumberFormat.h.
//
// Rounding works on the exact decimal expansion of the value (glibc prints any
// number of digits exactly), so ties round away from zero as the labels want
// rather than to even as printf would.
#include "game/state/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

std::string nonFiniteText(double v) {
  if (std::isnan(v)) return "NaN";
  return v > 0 ? "Infinity" : "-Infinity";
}

// The significant digits of |v| (no leading zeros, at most `count`, trailing
// zeros dropped) and the decimal exponent of the first one.
struct Digits {
  std::string digits;
  int exponent = 0;
};

Digits roundedDigits(double magnitude, int count) {
  // A float's exact expansion has at most 112 significant digits.
  char text[160];
  std::snprintf(text, sizeof text, "%.120e", magnitude);
  std::string all;
  const char* p = text;
  for (; *p && *p != 'e'; ++p) {
    if (*p != '.') all += *p;
  }
  Digits result{all.substr(0, static_cast<std::size_t>(count)), std::atoi(p + 1)};
  if (all[static_cast<std::size_t>(count)] >= '5') {
    int i = count - 1;
    for (; i >= 0 && result.digits[static_cast<std::size_t>(i)] == '9'; --i) result.digits[static_cast<std::size_t>(i)] = '0';
    if (i >= 0) {
      ++result.digits[static_cast<std::size_t>(i)];
    } else {
      result.digits.insert(result.digits.begin(), '1');
      result.digits.pop_back();
      ++result.exponent;
    }
  }
  while (result.digits.size() > 1 && result.digits.back() == '0') result.digits.pop_back();
  return result;
}

}  // namespace

std::string formatGeneral(double v) {
  const float value = static_cast<float>(v);
  if (!std::isfinite(value)) return nonFiniteText(value);
  if (value == 0) return "0";

  const Digits d = roundedDigits(std::fabs(static_cast<double>(value)), 7);
  std::string out = value < 0 ? "-" : "";
  const int e = d.exponent;
  if (e >= 7 || e < -4) {
    out += d.digits[0];
    if (d.digits.size() > 1) {
      out += '.';
      out.append(d.digits, 1);
    }
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
    out += exponent;
  } else if (e >= 0) {
    const std::size_t whole = static_cast<std::size_t>(e) + 1;
    std::string digits = d.digits;
    if (digits.size() < whole) digits.append(whole - digits.size(), '0');
    out.append(digits, 0, whole);
    if (digits.size() > whole) {
      out += '.';
      out.append(digits, whole);
    }
  } else {
    out += "0.";
    out.append(static_cast<std::size_t>(-e - 1), '0');
    out += d.digits;
  }
  return out;
}

std::string formatF1(double v) {
  if (!std::isfinite(v)) return nonFiniteText(v);
  const double magnitude = std::fabs(v);
  char text[400];
  // A tie at the second decimal is exactly a quarter (x.25, x.75); printf
  // would round it to even, the label rounds it away from zero.
  const double quarters = magnitude * 4;
  if (magnitude < 1e15 && quarters == std::floor(quarters) && std::fmod(quarters, 2.0) == 1.0) {
    const long long tenths = static_cast<long long>(magnitude * 10 + 0.5);
    std::snprintf(text, sizeof text, "%lld.%lld", tenths / 10, tenths % 10);
  } else {
    // Exact like printf's "%.1f" (ties to even never arise here), without its locale and parsing.
    *std::to_chars(text, text + sizeof text - 1, magnitude, std::chars_format::fixed, 1).ptr = '\0';
  }
  std::string out = text;
  if (v < 0 && out != "0.0") out.insert(out.begin(), '-');
  return out;
}

std::string formatInt(int v) { return std::to_string(v); }

std::string formatHundredths(float v) {
  const float rounded = std::round(v * 100.0f) / 100.0f;
  char text[64];
  // printf's "%g" without its locale: six significant digits, zeros dropped.
  *std::to_chars(text, text + sizeof text - 1, static_cast<double>(rounded), std::chars_format::general, 6).ptr = '\0';
  return text;
}

std::string upperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}
