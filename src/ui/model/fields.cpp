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
constexpr int kCenturyWindowBefore = 50;      // two-digit years: from 50 years back ...
constexpr int kCenturyWindowAfter = 49;       // ... to 49 years ahead
constexpr long long kNumberCap = 1000000000;  // beyond any day, month, year or clock part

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

// Digits only (blanks already removed), capped so that nothing overflows.
std::optional<long long> readDigits(std::string_view s) {
  if (s.empty()) return std::nullopt;
  long long value = 0;
  for (const char c : s) {
    if (!isDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > kNumberCap) return std::nullopt;
  }
  return value;
}

// The order of day, month and year in a short date pattern such as "dd/mm/yyyy".
struct DateOrder {
  std::array<char, 3> fields{'d', 'm', 'y'};
};
DateOrder dateOrder(const std::string& pattern) {
  std::array<std::size_t, 3> positions{};
  const std::array<char, 3> letters{'d', 'm', 'y'};
  for (std::size_t k = 0; k < 3; ++k) {
    positions[k] = std::string::npos;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      if ((pattern[i] | 0x20) == letters[k]) {
        positions[k] = i;
        break;
      }
    }
    if (positions[k] == std::string::npos) return {};
  }
  DateOrder order;
  order.fields = letters;
  for (std::size_t a = 0; a < 3; ++a)
    for (std::size_t b = a + 1; b < 3; ++b)
      if (positions[b] < positions[a]) {
        std::swap(positions[a], positions[b]);
        std::swap(order.fields[a], order.fields[b]);
      }
  return order;
}

int windowedYear(int twoDigits, int presentYear) {
  int year = presentYear / 100 * 100 + twoDigits;
  if (year < presentYear - kCenturyWindowBefore) year += 100;
  if (year > presentYear + kCenturyWindowAfter) year -= 100;
  return year;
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
  std::string compact;
  for (const char c : text) {
    if (c == ' ') continue;
    if (!isDigit(c) && c != '/') return std::nullopt;
    compact += c;
  }
  std::array<std::string_view, 3> parts;
  std::size_t count = 0;
  std::string_view rest = compact;
  while (true) {
    if (count == parts.size()) return std::nullopt;  // more than three numbers
    const std::size_t slash = rest.find('/');
    parts[count++] = rest.substr(0, slash);
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  const CivilDate present = civilDate(now);
  long long day = 0, month = present.month, year = present.year;
  std::size_t yearDigits = 4;
  const DateOrder order = dateOrder(catalog.message(kShortDateFormat));
  std::size_t next = 0;
  for (const char field : order.fields) {
    if (count < 3 && field == 'y') continue;  // the present year
    if (count < 2 && field == 'm') continue;  // the present month
    const auto value = readDigits(parts[next]);
    if (!value) return std::nullopt;
    if (field == 'd') day = *value;
    if (field == 'm') month = *value;
    if (field == 'y') {
      year = *value;
      yearDigits = parts[next].size();
    }
    ++next;
  }
  if (yearDigits <= 2) year = windowedYear(static_cast<int>(year), present.year);
  if (!isValidDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)))
    return std::nullopt;
  return dayNumber(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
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
