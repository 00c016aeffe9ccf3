#pragma once
// Numbers, dates and times as the reports, files and fields show them.

#include <optional>
#include <string>
#include <string_view>

namespace helvor {

class Catalog;

// The value rounded to the nearest multiple of 1/factor, ties to even; unchanged when
// factor is 0.
double roundTo(double value, double factor);

// Shortest general decimal form with up to 15 significant digits, a point as decimal
// separator and no thousands separator: 45, 0.12, -0.5, 12.3, 1E-7.
std::string showNumber(double value);
// roundTo(value, factor) then showNumber.
std::string showRounded(double value, double factor);

// Calendar: day numbers count days since 1899-12-30.
struct CivilDate {
  int year = 1899;
  int month = 12;
  int day = 30;
};
bool isValidDate(int year, int month, int day);
double dayNumber(int year, int month, int day);  // the date must be valid
CivilDate civilDate(double dayNumber);           // the whole-day part of a day number

// Clock reading of a time of day: the fraction rounded to milliseconds.
struct ClockTime {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};
ClockTime clockTime(double dayFraction);

// Formats a date-time value with a pattern: d dd mmmm mm m yyyy yy h hh n nn s ss, and
// literal text in double or single quotes.  Month names come from the catalog.
std::string formatDateTime(const std::string& pattern, double value, const Catalog& catalog);

// Digits only, capped far beyond any day, month, year or clock part; nothing otherwise.
std::optional<long long> readDigits(std::string_view digits);

// A date of one to three numbers separated by "/" (blanks ignored), in the order of the
// letters d, m and y of the short date pattern ("dd/mm/yyyy").  A missing year (or month
// and year) is taken from `now`, a day number; a year of one or two digits goes into the
// century that puts it from 50 years before to 49 years after the present year.  The
// day number, or nothing for an impossible date or unreadable text.
std::optional<double> readDayMonthYear(std::string_view text, const std::string& shortDatePattern,
                                       double now);

// "h:nn" of a number of hours, "-" first when negative (time zones: -5.5 gives -5:30).
std::string showZoneHours(double hours);

}  // namespace helvor
