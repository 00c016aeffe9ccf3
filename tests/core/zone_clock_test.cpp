// How a time zone's offset from universal time is written beside the zone and in the
// clock-type texts: whole hours alone, the minutes of the half- and quarter-hour zones.
#include "core/zone_clock.h"

#include <gtest/gtest.h>

namespace helvor {
namespace {

TEST(UtcOffsetText, WholeHoursAloneAndTheMinutesOfOtherZones) {
  struct Case {
    double hours;
    const char* text;
  };
  const Case cases[] = {
      {0, "UTC"},         {1, "UTC+1"},       {-5, "UTC-5"},      {14, "UTC+14"},       {5.5, "UTC+5:30"},
      {-3.5, "UTC-3:30"}, {5.75, "UTC+5:45"}, {-9.5, "UTC-9:30"}, {12.75, "UTC+12:45"}, {0.5, "UTC+0:30"},
  };
  for (const Case& c : cases) EXPECT_EQ(utcOffsetText(c.hours), c.text) << c.hours;
}

}  // namespace
}  // namespace helvor
