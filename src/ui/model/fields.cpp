#include "ui/model/fields.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/catalog.h"

namespace helvor {

namespace {

constexpr std::size_t kMaxNumberText = 256;  // a longer text is not a number
constexpr int kShortDateFormat = 203;
constexpr int kLongDateFormat = 18;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Exactly a decimal number, nothing around it: sign, digits with an optional point (at
// least one digit), optional exponent.  A value beyond the range of a double is refused.
NumberReading readDecimal(std::string_view s) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const std::size_t mantissaStart = i;
  std::size_t digits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return {};
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return {};
  }
  if (i != s.size()) return {};
  double magnitude = 0;
  const char* first = s.data() + mantissaStart;
  const char* last = s.data() + s.size();
  const auto [end, error] = std::from_chars(first, last, magnitude, std::chars_format::general);
  if (error != std::errc() || end != last || !std::isfinite(magnitude)) return {};
  return {negative ? -magnitude : magnitude, true};
}

}  // namespace

NumberReading readPlainNumber(std::string_view text) {
  if (text.size() >= kMaxNumberText) return {};
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  return readDecimal(text);
}

std::optional<int> readWholeNumber(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const auto digits = readDigits(text);
  if (!digits || *digits > 2147483647LL) return std::nullopt;
  return static_cast<int>(negative ? -*digits : *digits);
}

SexagesimalReading parseSexagesimal(std::string_view text, std::string_view separator) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) < 33) text.remove_prefix(1);
  double sign = 1;
  if (!text.empty() && text.front() == '-') {
    sign = -1;
    text.remove_prefix(1);
  }
  SexagesimalReading result;
  do {
    const std::size_t at = separator.empty() ? std::string_view::npos : text.find(separator);
    const std::string_view part = text.substr(0, at);
    const NumberReading reading = readDecimal(trimBlanks(part));
    if (!reading.ok) {
      result.failed = true;
      break;
    }
    result.value += reading.value / sign;
    sign *= 60;
    text.remove_prefix(at == std::string_view::npos ? text.size() : at + separator.size());
  } while (!text.empty());
  if (!std::isfinite(result.value)) return {0, true};
  return result;
}

std::optional<double> readDate(std::string_view text, const Catalog& catalog, double now) {
  return readDayMonthYear(text, catalog.message(kShortDateFormat), now);
}

std::optional<double> readTime(std::string_view text) {
  std::size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < text.size() && isBlank(text[i])) ++i;
  };
  std::array<long long, 4> parts{};
  std::size_t count = 0;
  while (true) {
    skipBlanks();
    const std::size_t start = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    const auto value = readDigits(text.substr(start, i - start));
    if (!value) return std::nullopt;
    parts[count++] = *value;
    skipBlanks();
    if (count < parts.size() && i < text.size() && text[i] == ':') {
      ++i;
      continue;
    }
    break;
  }
  int halfDay = 0;  // 1 AM, 2 PM
  if (i + 2 <= text.size()) {
    const char a = static_cast<char>(text[i] | 0x20), m = static_cast<char>(text[i + 1] | 0x20);
    if ((a == 'a' || a == 'p') && m == 'm') {
      halfDay = a == 'a' ? 1 : 2;
      i += 2;
      skipBlanks();
    }
  }
  if (i != text.size()) return std::nullopt;
  long long hour = parts[0];
  const long long minute = parts[1], second = parts[2], millisecond = parts[3];
  if (halfDay != 0) {
    if (hour > 12) return std::nullopt;
    if (hour == 12) hour = 0;
    if (halfDay == 2) hour += 12;
  }
  if (hour > 23 || minute > 59 || second > 59 || millisecond > 999) return std::nullopt;
  const long long total = ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
  return static_cast<double>(total) / 86400000.0;
}

std::string showDate(double date, const Catalog& catalog) {
  return formatDateTime(catalog.message(kShortDateFormat), date, catalog);
}

std::string showLongDate(double date, const Catalog& catalog) {
  return formatDateTime(catalog.message(kLongDateFormat), date, catalog);
}

std::string showTime(double time) {
  const ClockTime t = clockTime(time);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return text;
}

Marker markerOf(std::string_view text) {
  if (text == "*") return Marker::Now;
  if (text == ".") return Marker::Point1;
  if (text == "..") return Marker::Point2;
  if (text == "**") return Marker::CurrentInstant;
  return Marker::None;
}

}  // namespace helvor
