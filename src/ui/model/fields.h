#pragma once
// The text formats of the data-entry fields: plain numbers, sexagesimal angles and hours,
// dates and clock times, the markers that copy a value from another field or take the
// present, and the display forms the fields and their companion labels use.  Every
// reader accepts any bytes and never yields NaN or an infinity as a usable value.

#include <optional>
#include <string>
#include <string_view>

#include "core/format.h"
#include "core/numbers.h"

namespace helvor {

class Catalog;

// The degree sign that separates degrees, minutes and seconds of an angle.
inline constexpr std::string_view kDegreeSign = "\xC2\xB0";
// The separator of hours and minutes of a time zone.
inline constexpr std::string_view kHourSeparator = ":";

struct NumberReading {
  double value = 0;  // 0 when the text is not a number
  bool ok = false;
};
// A decimal number as `readDecimalNumber` reads it ("300.5", "300,5", " -2e3").
NumberReading readPlainNumber(std::string_view text);

struct SexagesimalReading {
  double value = 0;  // the value reached before a failure
  bool failed = false;
};
// Degrees (or hours) and their sixtieths.  `separator` is the unit's own mark, which may
// follow any part: the degree sign for angles ("45°30°15"), ":" for hours ("-5:45").
// The usual marks are read too: for angles ":" anywhere, "'" (or ′ ’) after the minutes
// and '"' (or ″ ” '') after the seconds, as in 43°36'12" and 43° 36′ 12″; for hours "h"
// after the hours, as in 5h45.  Each part is a decimal number (a comma or a point), blanks
// around the parts are allowed and the text may end with a mark ("43°", "43°36'").  The
// first part carries the sign of the whole.  An empty part, a mark out of its place or
// any other unreadable part fails; so does a value beyond the range of a double (then 0).
SexagesimalReading parseSexagesimal(std::string_view text, std::string_view separator);

// A date in the short date format of the catalog (message 203, day/month/year): one to
// three numbers separated by "/", blanks ignored.  A missing year (or month and year) is
// taken from `now`, a day number; a year of one or two digits goes into the century that
// puts it from 50 years before to 49 years after the present year.  The day number, or
// nothing for an impossible date or unreadable text.
std::optional<double> readDate(std::string_view text, const Catalog& catalog, double now);

// A clock time: hours, then optionally minutes, seconds and milliseconds separated by
// ":" (or "h" after the hours: "12h30", "12h"), optionally followed by AM or PM.  The
// fraction of a day, or nothing.
std::optional<double> readTime(std::string_view text);

// Display forms: the short date (message 203), the long date (message 18, "1 janvier
// 2010"), the long time "hh:nn:ss".  Numbers use showNumber of the core formats.
std::string showDate(double date, const Catalog& catalog);
std::string showLongDate(double date, const Catalog& catalog);
std::string showTime(double time);
// An angle's size in whole degrees, minutes and seconds as the angle fields take it:
// "48°51°12" for 48.8534.
std::string showSexagesimal(double degrees);

// What a field shows beside it after its handler refused a text: the text refused (its
// first bytes when it is long) and an example of what the field accepts.
std::string refusalNotice(std::string_view refused, std::string_view example, const Catalog& catalog);
// Examples of what the field formats accept, within every field's range.
std::string numberExample(const Catalog& catalog);          // "300,5"
std::string decimalDegreesExample(const Catalog& catalog);  // "43,6"
inline constexpr std::string_view kAngleExample =
    "43\xC2\xB0"
    "36'12\"";
inline constexpr std::string_view kZoneExample = "5:45";
inline constexpr std::string_view kZoneNameExample = "Europe/Paris";
inline constexpr std::string_view kTimeExample = "14:30:00";
inline constexpr std::string_view kWholeExample = "2";
std::string dateExample(const Catalog& catalog);  // 21 June 2026 in the short date format

// Field markers of the date and time fields.
enum class Marker {
  None,
  Now,             // "*": today's date or the present time
  Point1,          // ".": the value of observation 1
  Point2,          // "..": the value of observation 2
  CurrentInstant,  // "**": the value of the current instant
};
// The marker a text is, compared exactly.
Marker markerOf(std::string_view text);

// The common test of every field handler: the input changed when a valid value was
// replaced by another one, or when the field became valid or invalid.
inline bool inputChanged(double oldValue, bool oldFlag, double newValue, bool newFlag) {
  return (oldFlag && newValue != oldValue) || oldFlag != newFlag;
}

}  // namespace helvor
