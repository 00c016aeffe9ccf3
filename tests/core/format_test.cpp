/*
 * Checks the text and calendar helpers that report and dialog output rely on. Numbers are rounded
 * to steps of 1/factor with ties to even, then shown in short decimal form. Dates are whole day
 * numbers counted from 30 December 1899, and the fraction of a value is the time of day. Date and
 * time patterns take month names and some patterns from a default French Catalog, whose messages
 * can be replaced by id.
 */
#include "core/format.h"

#include <gtest/gtest.h>

#include "core/catalog.h"

namespace helvor {
namespace {

// The value is scaled by the factor, rounded with ties to even, then scaled back: 0.125 * 100 =
// 12.5 goes to 12, giving 0.12, and 37.5 goes to 38. A factor of 0 returns the value unchanged,
// and a factor of 2 gives half steps (51.6 rounds to 52, giving 26.0).
TEST(RoundTo, TiesToEvenAndFactorZero) {
  EXPECT_EQ(roundTo(0.125, 100), 0.12);
  EXPECT_EQ(roundTo(0.375, 100), 0.38);
  EXPECT_EQ(roundTo(12.34, 10), 12.3);
  EXPECT_EQ(roundTo(2.5, 1), 2);
  EXPECT_EQ(roundTo(3.5, 1), 4);
  EXPECT_EQ(roundTo(1.23456, 0), 1.23456);
  EXPECT_EQ(roundTo(25.8, 2), 26.0);
}

TEST(ShowNumber, ShortestDecimalForm) {
  struct Case {
    double value;
    const char* text;
  };
  // 0.1 + 0.2 is not exactly 0.3 as a double, yet it shows as "0.3". The exponent is written with
  // a capital E.
  for (const Case c :
       {Case{45, "45"}, Case{0.12, "0.12"}, Case{-0.5, "-0.5"}, Case{12.3, "12.3"}, Case{100, "100"},
        Case{80.5, "80.5"}, Case{0.1 + 0.2, "0.3"}, Case{-50, "-50"}, Case{0, "0"}, Case{1e-7, "1E-7"}}) {
    EXPECT_EQ(showNumber(c.value), c.text);
  }
  EXPECT_EQ(showRounded(0.125, 100), "0.12");
}

// Day 0 is 30 December 1899. 2100 is not a leap year because it is a century not divisible by 400.
TEST(Calendar, DayNumbersOfKnownDates) {
  EXPECT_EQ(dayNumber(1899, 12, 30), 0);
  EXPECT_EQ(dayNumber(2010, 1, 1), 40179);
  EXPECT_EQ(dayNumber(2020, 3, 1), 43891);
  EXPECT_EQ(dayNumber(2017, 6, 22), 42908);
  EXPECT_EQ(dayNumber(2017, 12, 21), 43090);
  // civilDate and dayNumber must invert each other for negative, zero and large day numbers alike.
  for (double n : {-693593.0, -1.0, 0.0, 59.0, 40179.0, 43891.0, 2958465.0}) {
    const CivilDate c = civilDate(n);
    EXPECT_EQ(dayNumber(c.year, c.month, c.day), n);
  }
  EXPECT_FALSE(isValidDate(2020, 2, 30));
  EXPECT_TRUE(isValidDate(2020, 2, 29));
  EXPECT_FALSE(isValidDate(2100, 2, 29));
}

// d and h are unpadded, while dd, mm, hh, nn and ss have two digits. mmmm is the month name from
// the catalog, and text in single quotes is copied as it stands.
TEST(FormatDateTime, ReportPatterns) {
  Catalog catalog;
  EXPECT_EQ(formatDateTime("d mmmm yyyy", 42908, catalog), "22 juin 2017");
  EXPECT_EQ(formatDateTime("d mmmm yyyy", 40179, catalog), "1 janvier 2010");
  EXPECT_EQ(formatDateTime("dd/mm/yyyy", 40179, catalog), "01/01/2010");
  EXPECT_EQ(formatDateTime("h' h 'nn", 9.5 / 24, catalog), "9 h 30");
  EXPECT_EQ(formatDateTime("hh:nn:ss", 0.5, catalog), "12:00:00");
  EXPECT_EQ(formatDateTime("h:nn", 1.0 / 24, catalog), "1:00");
  // Catalog message 31 is itself a pattern, with the quoted literals around the hour.
  EXPECT_EQ(formatDateTime(catalog.message(31), 9.5 / 24, catalog), " - Pour 9 h 30 : ");
  EXPECT_EQ(formatDateTime(catalog.message(31), 0.5, catalog), " - Pour 12 h 00 : ");
  EXPECT_EQ(formatDateTime("h' h 'n' m 's' s", (1 + 2.0 / 60 + 3.0 / 3600) / 24, catalog), "1 h 2 m 3 s");
  // A whole day has time 00:00:00, because only the fraction is the time.
  EXPECT_EQ(formatDateTime("hh:nn:ss", 1.0, catalog), "00:00:00");
}

// A language file's short date may write the year with two digits: the last two of the
// year, at each side of a century.
TEST(FormatDateTime, TwoDigitYears) {
  Catalog catalog;
  struct Case {
    double day;  // days since 30 December 1899
    const char* pattern;
    const char* text;
  };
  const Case cases[] = {
      {42908, "mm/dd/yy", "06/22/17"},  // 22 June 2017
      {36525, "d/m/yy", "31/12/99"},    // 31 December 1999
      {36526, "d/m/yy", "1/1/00"},      // 1 January 2000
      {40179, "yy-mm-dd", "10-01-01"},  // 1 January 2010
  };
  // The pattern is streamed into a failure so the failing row can be named.
  for (const Case& c : cases) EXPECT_EQ(formatDateTime(c.pattern, c.day, catalog), c.text) << c.pattern;
}

// The sign is written even when the whole hours are zero (-0.25 gives "-0:15"). The fraction
// becomes minutes: 0.5 h is 30.
TEST(ZoneHours, SignAndMinutes) {
  EXPECT_EQ(showZoneHours(-3.5), "-3:30");
  EXPECT_EQ(showZoneHours(5.5), "5:30");
  EXPECT_EQ(showZoneHours(1), "1:00");
  EXPECT_EQ(showZoneHours(-0.25), "-0:15");
  EXPECT_EQ(showZoneHours(0), "0:00");
}

// Some ids are empty by default, and setting id 204 leaves message() empty. formatMessage puts the
// point number into message 46.
TEST(Catalog, DefaultsAndReplacement) {
  Catalog c;
  EXPECT_EQ(c.message(42), "Erreur...");
  EXPECT_EQ(c.message(45), "");
  EXPECT_EQ(c.message(203), "dd/mm/yyyy");
  EXPECT_EQ(c.message(204), "");
  EXPECT_EQ(c.monthName(8), "août");
  c.setMessage(42, "Error...");
  EXPECT_EQ(c.message(42), "Error...");
  c.setMessage(204, "x");
  EXPECT_EQ(c.message(204), "");
  EXPECT_EQ(formatMessage(c.message(46), 2), "Le point 2 est à l'extérieur du cadran\r\n");
  EXPECT_EQ(c.dialogMessage(), "Le pied du gnomon doit être à l'intérieur du cadran");
}

}  // namespace
}  // namespace helvor
