/*
 * Reads decimal and whole numbers from text by checking each character by hand, so the result
 * never depends on the locale. Both readers share numberPart, which rejects long texts and drops
 * leading blanks, and digitRun, which measures digit runs. readDecimalNumber rebuilds the accepted
 * text as a plain form with a point and no sign, then converts it with std::from_chars.
 * readWholeNumber adds up the digits in a long long.
 */
#include "core/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace helvor {

namespace {

constexpr std::size_t kMaxNumberText = 256;  // a longer text is no number

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
bool isDecimalSeparator(char c) {
  return c == '.' || c == ',';
}

// The text without its leading blanks, or nothing when it is too long to be a number.
std::optional<std::string_view> numberPart(std::string_view text) {
  // The length is checked before the blanks are dropped, so leading blanks count toward the
  // 256-byte limit.
  if (text.size() >= kMaxNumberText) return std::nullopt;
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  return text;
}

// The length of the run of digits at the start of `s`.
std::size_t digitRun(std::string_view s) {
  std::size_t n = 0;
  while (n < s.size() && isDigit(s[n])) ++n;
  return n;
}

}  // namespace

std::optional<double> readDecimalNumber(std::string_view text) {
  const auto s = numberPart(text);
  if (!s) return std::nullopt;
  // Checked here, converted below with the point as separator whatever the locale.
  std::string plain;
  std::size_t i = 0;
  bool negative = false;
  // The sign is kept aside and applied after conversion, so `plain` only ever holds the magnitude.
  if (i < s->size() && ((*s)[i] == '+' || (*s)[i] == '-')) negative = (*s)[i++] == '-';
  const std::size_t whole = digitRun(s->substr(i));
  plain.append(s->substr(i, whole));
  i += whole;
  std::size_t fraction = 0;
  // A comma is copied as a point: "300,5" converts as "300.5"; "5." and ".5" both pass.
  if (i < s->size() && isDecimalSeparator((*s)[i])) {
    ++i;
    fraction = digitRun(s->substr(i));
    plain += '.';
    plain.append(s->substr(i, fraction));
    i += fraction;
  }
  // A lone sign or separator, such as "-" or ",", fails here.
  if (whole + fraction == 0) return std::nullopt;
  if (i < s->size() && ((*s)[i] == 'e' || (*s)[i] == 'E')) {
    const std::size_t start = i++;
    if (i < s->size() && ((*s)[i] == '+' || (*s)[i] == '-')) ++i;
    const std::size_t exponent = digitRun(s->substr(i));
    if (exponent == 0) return std::nullopt;
    i += exponent;
    plain.append(s->substr(start, i - start));
  }
  // Trailing blanks or any other text after the number make it no number.
  if (i != s->size()) return std::nullopt;
  double magnitude = 0;
  const char* last = plain.data() + plain.size();
  const auto [end, error] = std::from_chars(plain.data(), last, magnitude, std::chars_format::general);
  // An exponent too large for a double, "1e999", fails here.
  if (error != std::errc() || end != last || !std::isfinite(magnitude)) return std::nullopt;
  return negative ? -magnitude : magnitude;
}

std::optional<int> readWholeNumber(std::string_view text) {
  const auto s = numberPart(text);
  if (!s) return std::nullopt;
  std::string_view digits = *s;
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty() || digitRun(digits) != digits.size()) return std::nullopt;
  long long magnitude = 0;
  for (const char c : digits) {
    magnitude = magnitude * 10 + (c - '0');
    // The bound is INT_MAX + 1 so that "-2147483648" still fits; checking after each digit keeps
    // the long long from overflowing.
    if (magnitude > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
  }
  const long long value = negative ? -magnitude : magnitude;
  // "+2147483648" passed the loop's bound and is rejected here.
  if (value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace helvor
