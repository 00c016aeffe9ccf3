/*
 * Rounds and prints numbers, converts between day numbers (1899-12-30 is day 0) and civil dates or
 * clock times, expands date-time patterns, and reads typed dates. civilDate and clockTime split
 * one day number into the date and time parts that formatDateTime fills into a pattern.
 * readDayMonthYear strips the text, splits it on slashes, orders the fields by dateOrder, reads
 * each with readDigits, windows two-digit years and checks the result with isValidDate before
 * dayNumber converts it. The only shared state is the constant epoch.
 */
#include "core/format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "core/catalog.h"

namespace helvor {

double roundTo(double value, double factor) {
  // A zero factor returns the value unrounded. nearbyint uses the current rounding mode, which by
  // default breaks ties to even: roundTo(1.25, 2) scales to 2.5, rounds to 2 and gives 1.
  if (factor == 0) return value;
  const long double scaled = static_cast<long double>(value) * factor;
  return static_cast<double>(std::nearbyint(scaled) / static_cast<long double>(factor));
}

std::string showNumber(double value) {
  // Every zero, negative zero included, prints as "0"; NaN and infinities get fixed spellings.
  if (std::isnan(value)) return "Nan";
  if (std::isinf(value)) return value > 0 ? "+Inf" : "-Inf";
  if (value == 0) return "0";
  // The %.15g form of the C locale, without printf's cost.
  char buffer[40];
  // Precision 15 in general form; 1.5e-7 comes out as "1.5e-07", which the code below rewrites as
  // "1.5E-7" because atoi reads "-07" as -7.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::string text(buffer, written.ptr);
  const auto e = text.find('e');
  if (e == std::string::npos) return text;
  // Scientific form: mantissa, "E", exponent without "+" and leading zeros.
  std::string mantissa = text.substr(0, e);
  int exponent = std::atoi(text.c_str() + e + 1);
  return mantissa + "E" + std::to_string(exponent);
}

std::string showRounded(double value, double factor) {
  return showNumber(roundTo(value, factor));
}

namespace {
bool isLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
int daysInMonth(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}
// Days from 0001-01-01 (day 1) in the proleptic Gregorian calendar.
long long ordinal(int y, int m, int d) {
  long long yy = y - 1;
  // Days in the whole years before y, leap days included, then the months before m. ordinal(1, 1,
  // 1) is 1 and ordinal(1899, 12, 30) is 693594, the epoch.
  long long days = yy * 365 + yy / 4 - yy / 100 + yy / 400;
  for (int k = 1; k < m; ++k) days += daysInMonth(y, k);
  return days + d;
}
const long long kEpoch = ordinal(1899, 12, 30);
}  // namespace

bool isValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= daysInMonth(year, month);
}

double dayNumber(int year, int month, int day) {
  return static_cast<double>(ordinal(year, month, day) - kEpoch);
}

CivilDate civilDate(double number) {
  // Clamp to the calendar's years 1..9999 so that a stray value never loops or overflows.
  double whole = std::trunc(number);
  // -693593 plus the epoch 693594 gives n = 1, 0001-01-01; 2958465 is the last allowed day. NaN
  // fails the first test and is clamped low.
  if (!(whole > -693593.0)) whole = -693593.0;
  if (whole > 2958465.0) whole = 2958465.0;
  long long n = static_cast<long long>(whole) + kEpoch;  // days since 0001-01-01, from 1
  long long d = n - 1;
  long long y400 = d / 146097;
  d %= 146097;
  long long y100 = d / 36524;
  // The last day of a 400-year or 4-year cycle would give a quotient of 4. For d = 146096 this
  // clamp yields y100 = 3, y4 = 24, y1 = 3 and d = 365, which is 31 December of year 400.
  if (y100 == 4) y100 = 3;
  d -= y100 * 36524;
  long long y4 = d / 1461;
  d %= 1461;
  long long y1 = d / 365;
  if (y1 == 4) y1 = 3;
  d -= y1 * 365;
  CivilDate c;
  c.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  c.month = 1;
  while (d >= daysInMonth(c.year, c.month)) {
    d -= daysInMonth(c.year, c.month);
    ++c.month;
  }
  c.day = static_cast<int>(d) + 1;
  return c;
}

ClockTime clockTime(double dayFraction) {
  // Only the fractional part counts, without its sign: -0.25 and 0.25 both read 06:00.
  double fraction = std::fabs(dayFraction - std::trunc(dayFraction));
  if (!std::isfinite(fraction)) fraction = 0;
  long long ms = std::llround(fraction * 86400000.0);
  // A fraction that rounds up to a full day, such as 0.9999999999, wraps to 00:00:00.000.
  if (ms >= 86400000) ms -= 86400000;
  ClockTime t;
  t.hour = static_cast<int>(ms / 3600000);
  t.minute = static_cast<int>(ms / 60000 % 60);
  t.second = static_cast<int>(ms / 1000 % 60);
  t.millisecond = static_cast<int>(ms % 1000);
  return t;
}

namespace {
std::string twoDigits(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}
// Length of the run of the letter at i, ignoring case: "HH:nn" at 0 gives 2.
std::size_t runOf(const std::string& p, std::size_t i) {
  std::size_t j = i;
  const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(p[i])));
  while (j < p.size() && std::tolower(static_cast<unsigned char>(p[j])) == c) ++j;
  return j - i;
}
}  // namespace

// Quoted text is copied up to the matching quote or the pattern's end. Runs of d, m, y, h, n and s
// become fields: two or more letters pad to two digits, three or more m give the catalog's month
// name, and up to two y give the year modulo 100. For 0.5, "h' h 'n' m 's' s" gives "12 h 0 m 0
// s".
std::string formatDateTime(const std::string& pattern, double value, const Catalog& catalog) {
  const CivilDate date = civilDate(value);
  const ClockTime time = clockTime(value);
  std::string out;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if (c == '"' || c == '\'') {
      const std::size_t end = pattern.find(c, i + 1);
      const std::size_t stop = end == std::string::npos ? pattern.size() : end;
      out.append(pattern, i + 1, stop - i - 1);
      i = stop + 1;
      continue;
    }
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::size_t n =
        (lower == 'd' || lower == 'm' || lower == 'y' || lower == 'h' || lower == 'n' || lower == 's')
            ? runOf(pattern, i)
            : 1;
    switch (lower) {
      case 'd':
        out += n >= 2 ? twoDigits(date.day) : std::to_string(date.day);
        break;
      case 'm':
        if (n >= 3)
          out += catalog.monthName(date.month);
        else
          out += n == 2 ? twoDigits(date.month) : std::to_string(date.month);
        break;
      case 'y':
        if (n <= 2) {
          out += twoDigits(date.year % 100);
        } else {
          char b[16];
          std::snprintf(b, sizeof b, "%04d", date.year);
          out += b;
        }
        break;
      case 'h':
        out += n >= 2 ? twoDigits(time.hour) : std::to_string(time.hour);
        break;
      case 'n':
        out += n >= 2 ? twoDigits(time.minute) : std::to_string(time.minute);
        break;
      case 's':
        out += n >= 2 ? twoDigits(time.second) : std::to_string(time.second);
        break;
      default:
        out += c;
        break;
    }
    // Any character outside those letters advances by one, so punctuation is copied.
    i += n;
  }
  return out;
}

namespace {
constexpr int kCenturyWindowBefore = 50;      // two-digit years: from 50 years back ...
constexpr int kCenturyWindowAfter = 49;       // ... to 49 years ahead
constexpr long long kNumberCap = 1000000000;  // beyond any day, month, year or clock part
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
}  // namespace

// Empty input, any non-digit or a value above the cap gives nothing. The check after each digit
// keeps the value within 10^10 + 9, far from overflow.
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

namespace {
// The order of day, month and year in a short date pattern such as "dd/mm/yyyy".
struct DateOrder {
  std::array<char, 3> fields{'d', 'm', 'y'};
};
// A letter that is absent, with case folded by setting bit 0x20, leaves the default day, month,
// year order. Otherwise the fields are sorted by their first position: "yyyy-mm-dd" gives y, m, d.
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
  // With present year 2024, 80 first gives 2080, which is beyond 2073 and becomes 1980; 73 stays
  // 2073.
  int year = presentYear / 100 * 100 + twoDigits;
  if (year < presentYear - kCenturyWindowBefore) year += 100;
  if (year > presentYear + kCenturyWindowAfter) year -= 100;
  return year;
}
}  // namespace

std::optional<double> readDayMonthYear(std::string_view text, const std::string& shortDatePattern,
                                       double now) {
  // Spaces are dropped, and any character other than a digit or a slash rejects the text. An empty
  // text leaves one empty part, which readDigits rejects.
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
    // A fourth part rejects the text; with fewer than three, the year and then the month are
    // omitted and taken from now.
    if (count == parts.size()) return std::nullopt;  // more than three numbers
    const std::size_t slash = rest.find('/');
    parts[count++] = rest.substr(0, slash);
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  const CivilDate present = civilDate(now);
  long long day = 0, month = present.month, year = present.year;
  std::size_t yearDigits = 4;
  const DateOrder order = dateOrder(shortDatePattern);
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
  // Only one or two typed year digits are windowed, so "0024" stays year 24.
  if (yearDigits <= 2) year = windowedYear(static_cast<int>(year), present.year);
  if (!isValidDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)))
    return std::nullopt;
  return dayNumber(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
}

std::string showZoneHours(double hours) {
  std::string sign = hours < 0 ? "-" : "";
  const double magnitude = std::fabs(hours);
  // Whole days are added back as hours, and seconds are dropped: 26.75 gives 24 + 2 and prints
  // "26:45".
  const ClockTime t = clockTime(magnitude / 24.0);
  int h = t.hour + static_cast<int>(std::trunc(magnitude / 24.0)) * 24;
  return sign + std::to_string(h) + ":" + twoDigits(t.minute);
}

}  // namespace helvor
