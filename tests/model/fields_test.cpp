/*
 * Tests the text readers and writers behind the fields: plain decimal numbers, sexagesimal angles
 * and hours with their marks, dates read in the catalog's short-date order with the present
 * filling missing parts, times of day with AM/PM or an h mark, the display forms, and the exact
 * markers. Each test is a table of texts and expected readings, and SCOPED_TRACE names the failing
 * text. The date tests pass a fixed present, so results that depend on today stay reproducible.
 */
#include "ui/model/fields.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/catalog.h"

namespace helvor {
namespace {

// Passed to readDate as the present, so texts missing their year or month take those of this day
// number.
constexpr double kToday = 46008.5;  // 17 December 2025 at noon

// value is 0 whenever ok is false, since the reader reports 0 on failure.
struct NumberCase {
  std::string text;
  bool ok;
  double value;
};

TEST(PlainNumber, ReadsDecimalNumbersAndNothingAfterThem) {
  const std::string digits255(255, '1');
  // Leading blanks are skipped, but any trailing character, even a blank, fails the reading. A
  // comma may stand in for the point once.
  const NumberCase cases[] = {
      {"12.5", true, 12.5},
      {"  \t12.5", true, 12.5},
      {"-0.5", true, -0.5},
      {"+3", true, 3},
      {".5", true, 0.5},
      {"5.", true, 5},
      {"1e3", true, 1000},
      {"2.5E-2", true, 0.025},
      {"12.5 ", false, 0},
      {"12,5", true, 12.5},  // the French decimal comma
      {"12,5 ", false, 0},
      {"1,2,5", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {".", false, 0},
      {"e5", false, 0},
      {"1e", false, 0},
      {"1e+", false, 0},
      {"1.2.3", false, 0},
      {"0x10", false, 0},
      {"nan", false, 0},
      {"inf", false, 0},
      {"1e999", false, 0},  // beyond a double
      {"-1e999", false, 0},
      {"1e-999", false, 0},
      {std::string("12\0", 3), false, 0},
      {digits255 + "1", false, 0},  // 256 characters
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.text);
    const NumberReading r = readPlainNumber(c.text);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.value, c.value);
  }
  // 255 ones equal (10^255 - 1) / 9, about 1.111e254. The ratio test allows for rounding in the
  // last digits.
  const NumberReading longest = readPlainNumber(digits255);
  EXPECT_TRUE(longest.ok);
  EXPECT_NEAR(longest.value / 1.111111111111111e254, 1, 1e-12);
}

// value is checked even on failure, where it holds what was read before the failing part.
struct SexagesimalCase {
  std::string text;
  std::string separator;
  bool failed;
  double value;
};

TEST(Sexagesimal, AddsSixtiethsWithTheSignOfTheFirstPart) {
  const std::string deg(kDegreeSign);
  // 45, 30, 15 gives 45 + 0.5 + 0.0041667, about 45.504167. The first part's sign applies to the
  // whole, so -0:30 gives -0.5, where adding 30 sixtieths to -0 would give +0.5.
  const SexagesimalCase cases[] = {
      {"45" + deg + "30" + deg + "15", deg, false, 45 + 30.0 / 60 + 15.0 / 3600},
      {"45" + deg + "30", deg, false, 45.5},
      {"45.5", deg, false, 45.5},
      {"45" + deg, deg, false, 45},
      {" 45 " + deg + " 30 ", deg, false, 45.5},
      {"-45" + deg + "30", deg, false, -45.5},
      {"1" + deg + "0" + deg + "0" + deg + "36", deg, false, 1 + 36.0 / 216000},
      {"-0:30", ":", false, -0.5},
      {"-5:45", ":", false, -5.75},
      {"45,5", deg, false, 45.5},  // the French decimal comma
      {"45" + deg + "30,5", deg, false, 45 + 30.5 / 60},
      {"-5,75", ":", false, -5.75},
      {"45;5", deg, true, 0},
      {deg + "30", deg, true, 0},
      {"45" + deg + deg, deg, true, 45},  // the value reached before the failure
      {"45" + deg + "x", deg, true, 45},
      {"", deg, true, 0},
      {"-", deg, true, 0},
      {"::::", ":", true, 0},
      {"1.79e308" + deg + "1.79e308", deg, true, 0},  // beyond a double
  };
  for (const SexagesimalCase& c : cases) {
    SCOPED_TRACE(c.text);
    const SexagesimalReading r = parseSexagesimal(c.text, c.separator);
    EXPECT_EQ(r.failed, c.failed);
    EXPECT_NEAR(r.value, c.value, 1e-12);
  }
}

// Angles as people write them, beside the documented "dd°mm°ss".
TEST(Sexagesimal, ReadsTheUsualMarksOfAnglesAndHours) {
  const std::string deg(kDegreeSign);
  const std::string prime = "\xE2\x80\xB2", dprime = "\xE2\x80\xB3";
  const std::string quote = "\xE2\x80\x99", dquote = "\xE2\x80\x9D";
  // 43 + 0.6 + 0.0033333, about 43.603333. Without seconds the value is 43.6.
  const double full = 43 + 36.0 / 60 + 12.0 / 3600;
  // A minutes mark may only follow degrees, and a seconds mark only minutes; out of order, the
  // reading fails with the value reached so far. With ':' as separator an h may mark the hours,
  // and a degree separator is refused.
  const SexagesimalCase cases[] = {
      {"43" + deg + "36'12\"", deg, false, full},
      {"43" + deg + " 36" + prime + " 12" + dprime, deg, false, full},
      {"43" + deg + "36" + quote + "12" + dquote, deg, false, full},  // typographic quotes
      {"43" + deg + "36'12''", deg, false, full},                     // two apostrophes
      {"43" + deg + "36'", deg, false, 43.6},
      {"43" + deg + "36", deg, false, 43.6},
      {"43:36:12", deg, false, full},
      {"43:36", deg, false, 43.6},
      {"43\xC2\xBA"
       "36'",
       deg, false, 43.6},  // the ordinal sign often typed for the degree
      {"-1" + deg + "26'", deg, false, -(1 + 26.0 / 60)},
      {"43" + deg + "36'12\" ", deg, false, full},  // a blank after the last mark
      {"43,5" + deg, deg, false, 43.5},
      {"43'", deg, true, 0},                     // minutes mark after the degrees
      {"43" + deg + "36\"", deg, true, 43},      // seconds mark after the minutes
      {"43" + deg + "36'12'", deg, true, 43.6},  // minutes mark after the seconds
      {"43" + deg + "'", deg, true, 43},         // a mark alone
      {"43 36 12", deg, true, 0},                // blanks alone separate nothing
      {"5h45", ":", false, 5.75},
      {"-5h45", ":", false, -5.75},
      {"5 h 45", ":", false, 5.75},
      {"5h", ":", false, 5},
      {"5:45h", ":", true, 5},  // the hours mark after the minutes
      {"5" + deg + "45", ":", true, 0},
  };
  for (const SexagesimalCase& c : cases) {
    SCOPED_TRACE(c.text + " with " + c.separator);
    const SexagesimalReading r = parseSexagesimal(c.text, c.separator);
    EXPECT_EQ(r.failed, c.failed);
    EXPECT_NEAR(r.value, c.value, 1e-12);
  }
}

// An empty date means the text is refused.
struct DateCase {
  std::string text;
  std::optional<double> date;
};

TEST(Dates, ReadDayMonthYearWithThePresentFillingTheGaps) {
  // A default Catalog reads day, month, year, as the month-first test below shows by changing it.
  const Catalog catalog;
  const DateCase cases[] = {
      {"01/01/2010", 40179},  // the new dial's current instant
      {"1/1/2010", 40179},
      {" 1 / 1 / 2010 ", 40179},
      {"1/3", dayNumber(2025, 3, 1)},   // this year
      {"15", dayNumber(2025, 12, 15)},  // this month
      {"29/2/2024", dayNumber(2024, 2, 29)},
      {"1/1/10", dayNumber(2010, 1, 1)},  // two-digit years: 1975 .. 2074
      {"1/1/74", dayNumber(2074, 1, 1)},
      {"1/1/75", dayNumber(1975, 1, 1)},
      {"1/1/0075", dayNumber(75, 1, 1)},  // four digits: the year as written
      {"31/02/2020", std::nullopt},
      {"29/2/2023", std::nullopt},
      {"12/13/2020", std::nullopt},
      {"0/1/2020", std::nullopt},
      {"1/3/2020/4", std::nullopt},
      {"1//2020", std::nullopt},
      {"1/3/", std::nullopt},
      {"1-3-2020", std::nullopt},
      {"", std::nullopt},
      {"99999999999999/1/1", std::nullopt},
      {"1/1/10000", std::nullopt},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(readDate(c.text, catalog, kToday), c.date);
  }
}

// A year of one or two digits lands from 50 years before the present year to 49 years
// after it, whatever century the present is in and wherever in it.
TEST(Dates, TwoDigitYearsOnTheEdgesOfTheCenturyWindow) {
  const Catalog catalog;
  struct Case {
    int presentYear;
    const char* text;
    int year;
  };
  // With the present in 2099 the window runs from 2049 to 2148, so 49 stays 2049 while 48 moves to
  // 2148.
  const Case cases[] = {
      {2025, "1/1/75", 1975}, {2025, "1/1/74", 2074},  // 2025 - 50 and 2025 + 49
      {2000, "1/1/50", 1950}, {2000, "1/1/49", 2049},  // a present at the turn of a century
      {2000, "1/1/0", 2000},  {2000, "1/1/51", 1951},  //
      {2099, "1/1/49", 2049}, {2099, "1/1/48", 2148},  // late in a century: the next one
      {1950, "1/1/0", 1900},  {1950, "1/1/99", 1999},  // early in one: the previous one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.presentYear) + " " + c.text);
    // Mid-June of the present year, so only the year decides the window.
    const double present = dayNumber(c.presentYear, 6, 15) + 0.5;
    EXPECT_EQ(readDate(c.text, catalog, present), dayNumber(c.year, 1, 1));
  }
}

TEST(Dates, FollowTheOrderOfTheShortDateFormat) {
  Catalog catalog;
  // Setting the catalog's message 203 to a month-first pattern changes both reading and display.
  catalog.setMessage(203, "mm/dd/yyyy");
  EXPECT_EQ(readDate("3/1/2020", catalog, kToday), dayNumber(2020, 3, 1));
  EXPECT_EQ(readDate("3/1", catalog, kToday), dayNumber(2025, 3, 1));
  // Day and month are padded to two digits.
  EXPECT_EQ(showDate(dayNumber(2020, 3, 1), catalog), "03/01/2020");
}

struct TimeCase {
  std::string text;
  std::optional<double> seconds;  // of the day
};

TEST(Times, ReadHoursMinutesSecondsAndMilliseconds) {
  // readTime returns a fraction of the day; the check multiplies by 86400 to compare seconds. For
  // example, 7:30 PM is 19.5 hours, 70200 seconds, and 12:00 am is midnight, 0.
  const TimeCase cases[] = {
      {"12", 43200},
      {"12:5", 43500},
      {"12:05:00", 43500},
      {" 7:30", 27000},
      {"23:59:59", 86399},
      {"0:0:0:500", 0.5},
      {"7:30 PM", 70200},
      {"12:00 am", 0},
      {"12:00 PM", 43200},
      {"24:00", std::nullopt},
      {"12:60", std::nullopt},
      {"12:00:60", std::nullopt},
      {"100", std::nullopt},
      {"13:00 PM", std::nullopt},
      {"12.5", std::nullopt},
      {"12:", std::nullopt},
      {":30", std::nullopt},
      {"1:2:3:4:5", std::nullopt},
      {"", std::nullopt},
      {"*", std::nullopt},
      {"12h30", 45000},
      {"12 h 30", 45000},
      {"12h", 43200},
      {"7H05:30", 25530},
      {"12h30h", std::nullopt},
      {"h30", std::nullopt},
      {"12:30h", std::nullopt},
  };
  for (const TimeCase& c : cases) {
    SCOPED_TRACE(c.text);
    const auto t = readTime(c.text);
    // ASSERT, so a presence mismatch never leads to dereferencing an empty optional.
    ASSERT_EQ(t.has_value(), c.seconds.has_value());
    if (t) {
      EXPECT_NEAR(*t * 86400, *c.seconds, 1e-6);
    }
  }
}

TEST(DisplayForms, ShortAndLongDatesAndTheLongTime) {
  const Catalog catalog;
  EXPECT_EQ(showDate(40179, catalog), "01/01/2010");
  // The long form writes the day without padding, followed by the month's name.
  EXPECT_EQ(showLongDate(40179, catalog), "1 janvier 2010");
  EXPECT_EQ(showLongDate(dayNumber(2025, 3, 1), catalog), "1 mars 2025");
  EXPECT_EQ(showTime(0.5), "12:00:00");
  // 18 hours and 30 seconds as a fraction of the day reads back as 18:00:30.
  EXPECT_EQ(showTime((18 * 3600 + 30) / 86400.0), "18:00:30");
  EXPECT_EQ(showNumber(100), "100");
  // A zero fractional part is dropped: 100, not 100.0.
  EXPECT_EQ(showNumber(80.5), "80.5");
}

TEST(Markers, AreComparedExactly) {
  EXPECT_EQ(markerOf("*"), Marker::Now);
  EXPECT_EQ(markerOf("."), Marker::Point1);
  EXPECT_EQ(markerOf(".."), Marker::Point2);
  EXPECT_EQ(markerOf("**"), Marker::CurrentInstant);
  // There is no trimming: a leading blank or a third dot gives Marker::None.
  EXPECT_EQ(markerOf(" *"), Marker::None);
  EXPECT_EQ(markerOf("..."), Marker::None);
}

}  // namespace
}  // namespace helvor
