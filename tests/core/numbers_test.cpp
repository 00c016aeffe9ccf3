/*
 * Checks the two number readers shared by fields, files and options. readDecimalNumber takes a
 * point or a comma as the decimal mark, leading blanks, a sign and an exponent. It refuses
 * anything after the number, grouped thousands, hexadecimal, infinities, NaN, overflow, an
 * embedded NUL and 256 characters. Its result must not change with the C numeric locale.
 * readWholeNumber takes only an optional sign and digits within the range of int.
 */
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace helvor {
namespace {

// An empty optional marks text the reader must refuse.
struct DecimalCase {
  std::string text;
  std::optional<double> value;
};

// One table for every reader of the family: a field, a file value, an option.
TEST(DecimalNumbers, ReadThePointAndTheCommaAndNothingElse) {
  // 255 characters are built here, and one more makes the 256 that must be refused.
  const std::string digits255(255, '1');
  const DecimalCase cases[] = {
      {"300.5", 300.5},
      {"300,5", 300.5},  // the French decimal comma
      {"43,6", 43.6},
      {"-0,25", -0.25},
      {",5", 0.5},
      {"5,", 5},
      {"  \t12.5", 12.5},
      {"+3", 3},
      {"1e3", 1000},
      {"2,5E-2", 0.025},
      {"12.5 ", std::nullopt},    // nothing after the number
      {"1,234.5", std::nullopt},  // no thousands separator
      {"1.234,5", std::nullopt},
      {"1,2,3", std::nullopt},
      {"", std::nullopt},
      {",", std::nullopt},
      {"-", std::nullopt},
      {"e5", std::nullopt},
      {"1e", std::nullopt},
      {"0x10", std::nullopt},  // no hexadecimal
      {"0x1p3", std::nullopt},
      {"inf", std::nullopt},
      {"-infinity", std::nullopt},
      {"nan", std::nullopt},
      {"1e999", std::nullopt},  // beyond a double
      {std::string("12\0", 3), std::nullopt},
      {digits255 + "1", std::nullopt},  // 256 characters
  };
  for (const DecimalCase& c : cases) {
    // Each failure is labelled with its input text.
    SCOPED_TRACE(c.text);
    EXPECT_EQ(readDecimalNumber(c.text), c.value);
  }
}

// A locale whose decimal separator is the comma changes nothing: "300.5" stays 300.5 and
// "300,5" too.
TEST(DecimalNumbers, AreTheSameInEveryLocale) {
  // The locale name is copied, because the pointer returned by setlocale may be overwritten by the
  // next call.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  for (const char* name : {"fr_FR.UTF-8", "de_DE.UTF-8", "C.UTF-8"}) {
    // Locales not installed on the machine are skipped, not failed.
    if (!std::setlocale(LC_NUMERIC, name)) continue;
    SCOPED_TRACE(name);
    EXPECT_EQ(readDecimalNumber("300.5"), 300.5);
    EXPECT_EQ(readDecimalNumber("300,5"), 300.5);
    EXPECT_EQ(readDecimalNumber("1e-1"), 0.1);
  }
  // The saved locale is restored so later tests parse under the same setting as before.
  std::setlocale(LC_NUMERIC, before.c_str());
}

struct WholeCase {
  std::string text;
  std::optional<int> value;
};

TEST(WholeNumbers, ReadASignAndDigitsWithinAnInt) {
  const WholeCase cases[] = {
      {"0", 0},
      {"42", 42},
      {"+5", 5},
      {"-12", -12},
      {"  7", 7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"+-5", std::nullopt},
      {"5 ", std::nullopt},
      {"1.0", std::nullopt},
      {"1,0", std::nullopt},
      {"1e3", std::nullopt},
      {"0x10", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
  };
  for (const WholeCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(readWholeNumber(c.text), c.value);
  }
}

}  // namespace
}  // namespace helvor
