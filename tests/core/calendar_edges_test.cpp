// The calendar where users meet its edges: the last day of a year, of a leap year and of
// the four-, hundred- and four-hundred-year cycles, and two-digit years read on any day
// of any year around the turn of a century.

#include <gtest/gtest.h>

#include <string>

#include "core/catalog.h"
#include "core/format.h"

namespace helvor {
namespace {

// The Gregorian rule, written out: every fourth year is leap, except the years of a
// century that 400 does not divide.
int monthLength(int year, int month) {
  static const int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kLengths[month - 1];
}

// Day after day from 1 January 1900 to 31 December 2104 (the leap year 2000, the common
// century years 1900 and 2100): each day's number is one more than the day before's, and
// the number, at any hour of that day, gives back the day.
TEST(CalendarEdges, EveryDayFrom1900To2104ComesBackFromItsNumber) {
  double expected = dayNumber(1900, 1, 1);
  for (int year = 1900; year <= 2104; ++year)
    for (int month = 1; month <= 12; ++month)
      for (int day = 1; day <= monthLength(year, month); ++day) {
        ASSERT_EQ(dayNumber(year, month, day), expected) << day << "/" << month << "/" << year;
        const CivilDate c = civilDate(expected + 0.75);  // the evening of that day
        ASSERT_EQ(c.year, year) << day << "/" << month << "/" << year;
        ASSERT_EQ(c.month, month) << day << "/" << month << "/" << year;
        ASSERT_EQ(c.day, day) << day << "/" << month << "/" << year;
        expected += 1;
      }
}

TEST(CalendarEdges, TheLastDaysOfLeapYearsAndCyclesAreShownAsThemselves) {
  const Catalog catalog;
  struct Case {
    int year, month, day;
    const char* shown;
  };
  const Case cases[] = {
      {2020, 12, 31, "31 décembre 2020"},  // the 366th day, the end of a four-year cycle
      {2019, 12, 31, "31 décembre 2019"},  //
      {2021, 1, 1, "1 janvier 2021"},      //
      {2020, 2, 29, "29 février 2020"},    //
      {2000, 12, 31, "31 décembre 2000"},  // the end of a four-hundred-year cycle
      {1900, 12, 31, "31 décembre 1900"},  // a century year that is not leap
      {1900, 3, 1, "1 mars 1900"},         //
      {2100, 2, 28, "28 février 2100"},    //
      {2100, 3, 1, "1 mars 2100"},         //
  };
  for (const Case& c : cases)
    EXPECT_EQ(formatDateTime("d mmmm yyyy", dayNumber(c.year, c.month, c.day) + 0.5, catalog), c.shown);
}

// A year of one or two digits is the year with those last digits from 50 years before the
// present year to 49 years after it; the present year is the one of the clock, on its
// first and on its last day alike.
TEST(CalendarEdges, TwoDigitYearsFallInTheWindowAroundThePresentYearOnAnyDayOfIt) {
  for (int present = 1990; present <= 2110; ++present) {
    for (const double now : {dayNumber(present, 1, 1) + 0.01, dayNumber(present, 12, 31) + 0.99}) {
      for (int digits = 0; digits < 100; ++digits) {
        const int windowStart = present - 50;
        const int year = windowStart + ((digits - windowStart % 100) % 100 + 100) % 100;
        ASSERT_EQ(year % 100, digits);
        for (const std::string& typed :
             {std::to_string(digits), std::string(digits < 10 ? "0" : "") + std::to_string(digits)}) {
          const auto read = readDayMonthYear("15/06/" + typed, "dd/mm/yyyy", now);
          ASSERT_TRUE(read.has_value()) << typed << " in " << present;
          ASSERT_EQ(*read, dayNumber(year, 6, 15))
              << typed << " read on " << formatDateTime("dd/mm/yyyy", now, Catalog()) << " as "
              << civilDate(*read).year << ", not " << year;
        }
      }
    }
  }
}

}  // namespace
}  // namespace helvor
