/*
 * Checks that numbers are written exactly as the C library's printf writes them. A table of
 * awkward doubles goes through the general, fixed and scientific forms at several precisions, and
 * each result is compared with printf's. A few fixed examples then spell out rounding, values
 * without digits and padding, so that those rules do not rest on the comparison alone.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {
using Platform::NumberText;

// The C library's printf is the contract: the game's numbers must read as they did.
std::string Printf(const char* format, int precision, double v) {
  char text[512];
  std::snprintf(text, sizeof text, format, precision, v);
  return text;
}

// Ends of the range, subnormals, carries through nines, halves that are exact in binary (which
// round to even) and ones that are not, and the game's own kinds of numbers.
const std::vector<double> Values = {0.0,
                                    -0.0,
                                    1.0,
                                    -1.0,
                                    0.1,
                                    0.7f,
                                    2.5,
                                    0.125,
                                    0.375,
                                    1.5,
                                    0.05,
                                    0.0096,
                                    0.0996,
                                    9.9999995,
                                    999999.5,
                                    123456789.0,
                                    1e-5,
                                    1.5e-5,
                                    0.0001,
                                    1e20,
                                    1e21,
                                    3.14159265358979,
                                    2.0 / 3.0,
                                    1234567.0,
                                    4503599627370497.0,
                                    9007199254740993.0,
                                    std::numeric_limits<double>::max(),
                                    std::numeric_limits<double>::min(),
                                    std::numeric_limits<double>::denorm_min(),
                                    -273.15,
                                    0.016666666666666666,
                                    60.0};

TEST(NumberText, GeneralWritesWhatPrintfWritesAtEveryPrecision) {
  // Precision 0 is included because printf's g form treats it as 1.
  for (double v : Values)
    for (int precision : {0, 1, 2, 3, 6, 9, 15, 17}) {
      // A failure also shows the value with 20 decimals in exponent form, which tells apart
      // doubles that look alike at a low precision.
      EXPECT_EQ(NumberText::General(v, precision), Printf("%.*g", precision, v))
          << "%." << precision << "g of " << Printf("%.*e", 20, v);
    }
}

TEST(NumberText, FixedWritesWhatPrintfWritesAtEveryPrecision) {
  for (double v : Values) {
    // The limit drops the largest double, whose fixed form has 309 digits before the point; 1e21
    // is the largest value of the table that stays.
    if (std::fabs(v) > 1e25) continue;  // hundreds of digits, the same code as the rest
    for (int decimals : {0, 1, 2, 3, 6, 20})
      EXPECT_EQ(NumberText::Fixed(v, decimals), Printf("%.*f", decimals, v))
          << "%." << decimals << "f of " << Printf("%.*e", 20, v);
  }
}

TEST(NumberText, ScientificGivesTheDigitsAndExponentOfPrintfsE) {
  for (double v : Values) {
    // The text below is built without a sign, so negative values are left out. signbit also
    // catches -0.0, which a test for v < 0 would let through.
    if (std::signbit(v)) continue;
    for (int significant : {1, 2, 5, 17}) {
      const NumberText::Digits d = NumberText::Scientific(v, significant);
      // Puts the digits and exponent into printf's e form. For 0.0996 with 2 digits, rounding
      // carries 9.96 to 10, so the digits are "10" and the exponent rises from -2 to -1:
      // "1.0e-01". A single digit gets no point.
      std::string shown = d.digits.substr(0, 1) + (significant > 1 ? "." + d.digits.substr(1) : "") + "e" +
                          (d.exponent < 0 ? "-" : "+") + NumberText::Padded(std::abs(d.exponent), 2);
      // The e form counts only the digits after the point, hence one less than the significant
      // ones.
      EXPECT_EQ(shown, Printf("%.*e", significant - 1, v)) << significant << " digits";
    }
  }
}

TEST(NumberText, HalvesRoundToEvenAndNinesCarry) {
  struct Case {
    std::string written, expected;
  };
  // 0.125 lies exactly between 0.12 and 0.13 and goes to the even 2; 0.375 goes up to the even 8.
  // 999999.5 at six digits carries to 1000000, whose exponent 6 is no longer below the precision
  // 6, so the general form changes to an exponent. 1e-5 changes too, as its exponent is below -4.
  const Case cases[] = {
      {NumberText::Fixed(0.125, 2), "0.12"},
      {NumberText::Fixed(0.375, 2), "0.38"},
      {NumberText::Fixed(2.5, 0), "2"},
      {NumberText::Fixed(0.0996, 2), "0.10"},
      {NumberText::General(999999.5, 6), "1e+06"},
      {NumberText::General(1e-5, 6), "1e-05"},
      {NumberText::General(-0.0, 6), "-0"},
      {NumberText::Fixed(0.001, 2), "0.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.written, c.expected);
}

TEST(NumberText, NamesWhatHasNoDigits) {
  const double inf = std::numeric_limits<double>::infinity();
  // Infinity and NaN are written as words whatever the precision, and infinity keeps its minus
  // sign.
  EXPECT_EQ(NumberText::General(inf, 6), "inf");
  EXPECT_EQ(NumberText::General(-inf, 6), "-inf");
  EXPECT_EQ(NumberText::Fixed(std::nan(""), 2), "nan");
}

TEST(NumberText, PadsWithZerosInFront) {
  EXPECT_EQ(NumberText::Padded(7, 2), "07");
  EXPECT_EQ(NumberText::Padded(2026, 4), "2026");
  // The width is a minimum: a longer number is written whole, never cut.
  EXPECT_EQ(NumberText::Padded(12345, 2), "12345");
  EXPECT_EQ(NumberText::Padded(0, 3), "000");
}

}  // namespace
