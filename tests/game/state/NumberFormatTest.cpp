// The text forms of numbers on the labels.
#include "game/state/NumberFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace {

struct Case {
  double value;
  const char* text;
};

TEST(FormatGeneral, ShowsTheFloatWithSevenSignificantDigits) {
  const Case cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {5, "5"},
      {150, "150"},
      {-5, "-5"},
      {1234567, "1234567"},
      {9999999, "9999999"},
      {0.5, "0.5"},
      {-150.5, "-150.5"},
      {0.1, "0.1"},                    // the float nearest 0.1 is 0.100000001...
      {123.456, "123.456"},
      {1.0 / 3.0, "0.3333333"},
      {2.0 / 3.0, "0.6666667"},
      {-1234567.8, "-1234568"},
      {1234566.5, "1234567"},          // an exact tie rounds away from zero
      {-1234566.5, "-1234567"},
      {12345678, "1.234568E+07"},
      {16777217, "1.677722E+07"},      // not a float: the nearest one is 16777216
      {99999995, "9.999999E+07"},      // the nearest float is 99999992
      {99999999, "1E+08"},             // the nearest float is 100000000
      {1.9999999, "2"},                // 1.99999988 rounds up through every digit
      {1e10, "1E+10"},
      {-12345678, "-1.234568E+07"},
      {3.4028234663852886e38, "3.402823E+38"},
      {0.0001, "0.0001"},
      {0.00012345678, "0.0001234568"},
      {0.00001, "1E-05"},
      {-0.000015, "-1.5E-05"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatGeneral(c.value), c.text) << "value " << c.value;
}

TEST(FormatGeneral, NamesValuesThatAreNotNumbers) {
  EXPECT_EQ(formatGeneral(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(formatGeneral(std::numeric_limits<double>::infinity()), "Infinity");
  EXPECT_EQ(formatGeneral(-std::numeric_limits<double>::infinity()), "-Infinity");
  EXPECT_EQ(formatGeneral(1e300), "Infinity");  // beyond the float range
}

TEST(FormatF1, ShowsOneDecimalRoundedHalfAwayFromZero) {
  const Case cases[] = {
      {0, "0.0"},
      {1, "1.0"},
      {12.34, "12.3"},
      {12.35f, "12.4"},   // the float is 12.3500004
      {-0.5, "-0.5"},
      {0.25, "0.3"},      // exact ties
      {0.75, "0.8"},
      {-0.25, "-0.3"},
      {2.5, "2.5"},
      {0.35, "0.3"},      // the double is 0.34999999...
      {0.05, "0.1"},      // the double is 0.05000000000000000277
      {59.95, "60.0"},
      {-0.04, "0.0"},
      {1234567.25, "1234567.3"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatF1(c.value), c.text) << "value " << c.value;
  EXPECT_EQ(formatF1(std::numeric_limits<double>::quiet_NaN()), "NaN");
}

TEST(FormatF1, AwayFromTiesReadsAsPrintfDoes) {
  std::uint64_t seed = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    // Clock-like values, then magnitudes up to 1e300, of both signs.
    const double unit = static_cast<double>(seed >> 11) / static_cast<double>(1ull << 53);
    const double v = i < 10000 ? unit * 200.0 - 20.0 : std::ldexp(unit, static_cast<int>(seed % 1000) - 20);
    const double quarters = std::fabs(v) * 4;
    if (quarters == std::floor(quarters) && std::fmod(quarters, 2.0) == 1.0) continue;  // ties round away
    char printed[400];
    std::snprintf(printed, sizeof printed, "%.1f", std::fabs(v));
    const std::string expected = v < 0 && std::string(printed) != "0.0" ? "-" + std::string(printed) : printed;
    ASSERT_EQ(formatF1(v), expected) << "value " << v;
  }
}

TEST(FormatInt, IsPlainDecimal) {
  EXPECT_EQ(formatInt(0), "0");
  EXPECT_EQ(formatInt(-5), "-5");
  EXPECT_EQ(formatInt(1234567), "1234567");
  EXPECT_EQ(formatInt(INT_MIN), "-2147483648");
}

// The course editor's measures: hundredths at most, no trailing zeros, and
// never the machine's decimal comma.
TEST(FormatHundredths, RoundsToHundredthsAndDropsTrailingZeros) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {12.0f, "12"}, {0.5f, "0.5"}, {1.25f, "1.25"}, {1.234f, "1.23"}, {-2.0f, "-2"},
      {0.1f, "0.1"}, {0.004f, "0"}, {106.5f, "106.5"}, {-0.35f, "-0.35"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatHundredths(c.value), c.text) << "value " << c.value;
}

TEST(UpperCase, CapitalisesAsciiLettersOnly) {
  EXPECT_EQ(upperCase("Racer"), "RACER");
  EXPECT_EQ(upperCase("ice flames 2"), "ICE FLAMES 2");
  EXPECT_EQ(upperCase(""), "");
  EXPECT_EQ(upperCase("caf\xc3\xa9"), "CAF\xc3\xa9");  // UTF-8 bytes left as they are
}

}  // namespace
