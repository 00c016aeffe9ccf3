/*
 * Reads and shows the text formats of the data-entry fields. Sexagesimal text is cut at the marks
 * firstPartMark finds, and each part is read by readDecimalNumber and added with a divisor that
 * grows sixtyfold. Clock times are scanned byte by byte into up to four parts, then checked
 * against AM/PM and the clock ranges. Dates go through the catalog's date formats, and the refusal
 * notice, examples and markers are small helpers the field handlers use beside the readers.
 */
#include "ui/model/fields.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "core/catalog.h"

namespace helvor {

namespace {
constexpr std::size_t kRefusedShown = 24;  // bytes of a refused text shown at most

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
// Every byte below 33, so spaces, tabs and line ends, but never a byte of a multibyte character
// (0x80 and above).
bool isControlOrBlank(char c) {
  return static_cast<unsigned char>(c) < 33;
}

// Only spaces and tabs; used around each part once the outer ends have been trimmed.
std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A mark that ends a part of an angle or an hour, and the part it may end: `kAnyPart`
// for the unit's own separator.
constexpr int kAnyPart = -1;
struct PartMark {
  std::string_view text;
  int part;
};
// Longer marks before the shorter ones they begin with.
constexpr PartMark kAngleMarks[] = {
    {"\xC2\xB0", kAnyPart},  // °
    {"\xC2\xBA", kAnyPart},  // º, often typed for °
    {":", kAnyPart},         //
    {"''", 2},
    {"\xE2\x80\xB2\xE2\x80\xB2", 2},  // two minute marks
    {"\xE2\x80\x99\xE2\x80\x99", 2},  //
    {"\"", 2},
    {"\xE2\x80\xB3", 2},
    {"\xE2\x80\x9D", 2},  // " ″ ”
    {"'", 1},
    {"\xE2\x80\xB2", 1},
    {"\xE2\x80\x99", 1},  // ' ′ ’
};
// ":" may end any part of an hour, while "h" or "H" may only end the first part, the hours.
constexpr PartMark kHourMarks[] = {
    {":", kAnyPart},
    {"h", 0},
    {"H", 0},
};

struct FoundMark {
  std::size_t at = std::string_view::npos;  // where the part ends
  std::size_t length = 0;
  int part = kAnyPart;
};
// The first mark in `text` among the unit's marks.
template <std::size_t N>
FoundMark firstMark(std::string_view text, const PartMark (&marks)[N]) {
  // The earliest position in the text wins; at one position the table order decides, so "''" is
  // matched before "'".
  for (std::size_t at = 0; at < text.size(); ++at)
    for (const PartMark& m : marks)
      if (text.substr(at, m.text.size()) == m.text) return {at, m.text.size(), m.part};
  return {};
}

FoundMark firstPartMark(std::string_view text, std::string_view separator) {
  // The two known separators switch to their tables of usual marks. Any other separator is found
  // by a plain search and may end any part, and an empty one is never found, so the whole text is
  // read as one part.
  if (separator == kDegreeSign) return firstMark(text, kAngleMarks);
  if (separator == kHourSeparator) return firstMark(text, kHourMarks);
  const std::size_t at = separator.empty() ? std::string_view::npos : text.find(separator);
  return {at, separator.size(), kAnyPart};
}

}  // namespace

NumberReading readPlainNumber(std::string_view text) {
  const auto value = readDecimalNumber(text);
  if (!value) return {};
  return {*value, true};
}

SexagesimalReading parseSexagesimal(std::string_view text, std::string_view separator) {
  while (!text.empty() && isControlOrBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isControlOrBlank(text.back())) text.remove_suffix(1);
  // The leading minus applies to the whole value: the divisor starts at -1, so "-5:45" gives -5
  // and then 45/-60, that is -5.75.
  double sign = 1;
  if (!text.empty() && text.front() == '-') {
    sign = -1;
    text.remove_prefix(1);
  }
  SexagesimalReading result;
  int part = 0;
  // Each pass reads up to the next mark, or to the end, and refuses a mark that ends the wrong
  // part. It then adds the part and moves past the mark: "43°36'12\"" gives 43 + 36/60 + 12/3600,
  // while "43'" fails because the minute mark ends part 0.
  do {
    const FoundMark mark = firstPartMark(text, separator);
    const auto reading = readDecimalNumber(trimBlanks(text.substr(0, mark.at)));
    if (!reading || (mark.part != kAnyPart && mark.part != part)) {
      result.failed = true;
      break;
    }
    result.value += *reading / sign;
    sign *= 60;
    ++part;
    // Without a mark the rest was the last part. Blanks after a mark are dropped, so a trailing
    // mark such as "43°" ends the loop with nothing left.
    text.remove_prefix(mark.at == std::string_view::npos ? text.size() : mark.at + mark.length);
    text = trimBlanks(text);
  } while (!text.empty());
  // A non-finite total is reported as a failure with value 0, not as the value reached.
  if (!std::isfinite(result.value)) return {0, true};
  return result;
}

std::optional<double> readDate(std::string_view text, const Catalog& catalog, double now) {
  return readDayMonthYear(text, catalog.message(Msg::ShortDateFormat), now);
}

std::optional<double> readTime(std::string_view text) {
  // `i` walks the text. `parts` fills hours, minutes, seconds and milliseconds in that order, and
  // any part not read stays 0.
  std::size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < text.size() && isBlank(text[i])) ++i;
  };
  std::array<long long, 4> parts{};
  std::size_t count = 0;
  // Reads one number per pass. A pass continues only after an "h" that follows the hours and
  // precedes a digit, or after a ":" while fewer than four parts are read; anything else goes on
  // to the AM/PM check.
  while (true) {
    skipBlanks();
    const std::size_t start = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    const auto value = readDigits(text.substr(start, i - start));
    if (!value) return std::nullopt;
    parts[count++] = *value;
    skipBlanks();
    const bool hourMark = count == 1 && i < text.size() && (text[i] == 'h' || text[i] == 'H');
    if (hourMark) {
      ++i;
      skipBlanks();
      if (i == text.size() || !isDigit(text[i])) break;  // "12h": the hours alone
      continue;
    }
    if (count < parts.size() && i < text.size() && text[i] == ':') {
      ++i;
      continue;
    }
    break;
  }
  int halfDay = 0;  // 1 AM, 2 PM
  if (i + 2 <= text.size()) {
    // OR with 0x20 lowercases ASCII letters, so "AM", "am" and "Pm" all match, with or without
    // blanks after the last number.
    const char a = static_cast<char>(text[i] | 0x20), m = static_cast<char>(text[i + 1] | 0x20);
    if ((a == 'a' || a == 'p') && m == 'm') {
      halfDay = a == 'a' ? 1 : 2;
      i += 2;
      skipBlanks();
    }
  }
  // Any byte left over, such as a fifth part after three colons or a stray letter, refuses the
  // text.
  if (i != text.size()) return std::nullopt;
  long long hour = parts[0];
  const long long minute = parts[1], second = parts[2], millisecond = parts[3];
  // With AM or PM the hour is on a twelve-hour clock: 12 AM becomes 0, 12 PM stays 12, "2:30 PM"
  // becomes 14:30, and any hour above 12 is refused.
  if (halfDay != 0) {
    if (hour > 12) return std::nullopt;
    if (hour == 12) hour = 0;
    if (halfDay == 2) hour += 12;
  }
  if (hour > 23 || minute > 59 || second > 59 || millisecond > 999) return std::nullopt;
  // The milliseconds since midnight over the 86,400,000 of a day: 14:30 gives 52,200,000 /
  // 86,400,000 ≈ 0.6042.
  const long long total = ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
  return static_cast<double>(total) / 86400000.0;
}

std::string showDate(double date, const Catalog& catalog) {
  return formatDateTime(catalog.message(Msg::ShortDateFormat), date, catalog);
}

std::string showLongDate(double date, const Catalog& catalog) {
  return formatDateTime(catalog.message(Msg::LongDateFormat), date, catalog);
}

std::string showSexagesimal(double degrees) {
  // Rounding the total of seconds before splitting keeps every part below 60. For example,
  // 48.8534° is 175,872 s, which is 48° with 3,072 s left, then 51 min with 12 s left. The sign is
  // dropped by fabs.
  const long long seconds = std::llround(std::fabs(degrees) * 3600);
  return std::to_string(seconds / 3600) + std::string(kDegreeSign) + std::to_string(seconds / 60 % 60) +
         std::string(kDegreeSign) + std::to_string(seconds % 60);
}

std::string showTime(double time) {
  const ClockTime t = clockTime(time);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return text;
}

std::string refusalNotice(std::string_view refused, std::string_view example, const Catalog& catalog) {
  std::string shown(refused.substr(0, kRefusedShown));
  if (refused.size() > kRefusedShown) {
    // Cut before a character that would lose its continuation bytes.
    while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0x80) shown.pop_back();
    // After the continuation bytes go, the lead byte they belonged to goes too, so the shown text
    // ends on a whole character. A complete multibyte character right at the cut can go with it.
    if (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0x80)) shown.pop_back();
    shown += "\xE2\x80\xA6";  // …
  }
  // The catalog's refusal text receives the shown part, and the example is appended unchanged
  // after it.
  return formatMessage(catalog.message(Msg::RefusedText), shown) + std::string(example);
}

std::string numberExample(const Catalog& catalog) {
  return catalog.message(Msg::NumberExample);
}

std::string decimalDegreesExample(const Catalog& catalog) {
  return catalog.message(Msg::DecimalDegreesExample);
}

std::string dateExample(const Catalog& catalog) {
  return showDate(dayNumber(2026, 6, 21), catalog);
}

Marker markerOf(std::string_view text) {
  // The comparison is exact, so "**" is never taken for "*" nor ".." for ".", and a marker with
  // blanks around it counts as no marker.
  if (text == "*") return Marker::Now;
  if (text == ".") return Marker::Point1;
  if (text == "..") return Marker::Point2;
  if (text == "**") return Marker::CurrentInstant;
  return Marker::None;
}

}  // namespace helvor
