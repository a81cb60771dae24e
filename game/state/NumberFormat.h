// The text forms of numbers on the game's labels. Always '.' as the decimal
// point and no thousands separator, whatever the machine's locale.
#pragma once

#include <string>
#include <string_view>

// The balance's general form: the value as a 32-bit float, rounded to 7
// significant digits (half away from zero), trailing zeros dropped. Whole
// values have no decimal point ("0", "150", "-5"); exponents of 7 and above or
// -5 and below are shown in scientific form ("1.234568E+07", "1E-05").
// NaN and infinities read "NaN", "Infinity", "-Infinity".
std::string formatGeneral(double v);

// Fixed point with one decimal, rounded half away from zero ("12.3", "1.0",
// "-0.5"); a value that rounds to zero reads "0.0", never "-0.0".
std::string formatF1(double v);

// Plain decimal ("-5", "150").
std::string formatInt(int v);

// A measure as the course editor shows it: rounded to hundredths, trailing
// zeros dropped ("12", "0.5", "1.25").
std::string formatHundredths(float v);

// A caption in capitals, as the buttons and headings print names ("RACER" for
// "Racer"); ASCII letters only, everything else as it is.
std::string upperCase(std::string_view text);
