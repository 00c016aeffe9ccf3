#include "core/lit_hours.h"

#include <gtest/gtest.h>

#include <cmath>

namespace helvor {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;
constexpr double kObliquity = 0.4091;

// Half the longest day at latitude phi, in hours: the semi-diurnal arc of a sun at the
// solstice declination.
double longestHalfDay(double phi) {
  return std::acos(-std::tan(phi) * std::tan(kObliquity)) * 12 / kPi;
}

struct LitCase {
  const char* name;
  double declination, inclination, latitude;  // degrees
  double from, to, gapFrom, gapTo;            // hours
};

class LitHoursTable : public ::testing::TestWithParam<LitCase> {};

TEST_P(LitHoursTable, IntervalAndGapFollowTheSunsPathOnTheLongestDay) {
  const LitCase& c = GetParam();
  DialState s;
  s.litHourFrom2 = s.litHourTo2 = 99;  // a gap left over from an earlier plane
  litHours(s, c.declination * kDeg, c.inclination * kDeg, 0, c.latitude * kDeg);
  EXPECT_NEAR(s.litHourFrom, c.from, 1e-9);
  EXPECT_NEAR(s.litHourTo, c.to, 1e-9);
  EXPECT_NEAR(s.litHourFrom2, c.gapFrom, 1e-9);
  EXPECT_NEAR(s.litHourTo2, c.gapTo, 1e-9);
}

// Prime-vertical crossing of the solstice sun at latitude phi, hours from noon: a north
// wall sees the sun only while it is north of the east-west line.
const double kPrimeVertical45 = std::acos(std::tan(kObliquity) / std::tan(45 * kDeg)) * 12 / kPi;

// A vertical wall declining d degrees (west positive) at latitude phi meets the horizon at
// the azimuths 90 + d and 270 + d from the north: a sun rising or setting there has the
// declination -delta0 or +delta0, sin(delta0) = cos(phi) sin(d).  The wall's plane is a
// great circle through the zenith, so on every other day the sun crosses it higher up,
// nearer noon.  The earliest lit instant is then the sunrise at -delta0 and the latest the
// sunset at +delta0 (while delta0 stays within the solstices).
double wallDeclination(double phi, double d) {
  return std::asin(std::cos(phi * kDeg) * std::sin(d * kDeg));
}
// Half the length of a day whose sun has declination `delta` (radians), in hours.
double halfDay(double phi, double delta) {
  return std::acos(-std::tan(phi * kDeg) * std::tan(delta)) * 12 / kPi;
}
double wallFirstLit(double phi, double d) {
  return 12 - halfDay(phi, -wallDeclination(phi, d));
}
double wallLastLit(double phi, double d) {
  return 12 + halfDay(phi, wallDeclination(phi, d));
}

INSTANTIATE_TEST_SUITE_P(
    Planes, LitHoursTable,
    ::testing::Values(
        // A horizontal plane sees the sun from sunrise to sunset of the longest day.
        LitCase{"horizontal45N", 0, 0, 45, 12 - longestHalfDay(45 * kDeg), 12 + longestHalfDay(45 * kDeg), 0,
                0},
        LitCase{"horizontal45S", 0, 0, -45, 12 - longestHalfDay(45 * kDeg), 12 + longestHalfDay(45 * kDeg), 0,
                0},
        // A wall facing due south is lit from the sun's passage through the east to the
        // west, 6 h to 18 h, at any latitude outside the polar circles.
        LitCase{"southWall45N", 0, 90, 45, 6, 18, 0, 0}, LitCase{"southWall20N", 0, 90, 20, 6, 18, 0, 0},
        // Inside the polar circle the sun does not set on the longest day.
        LitCase{"horizontal70N", 0, 0, 70, 0, 24, 0, 0}, LitCase{"pole", 0, 0, 90, 0, 24, 0, 0},
        // A north wall is lit in the morning and in the evening, not in between.
        LitCase{"northWall45N", 180, 90, 45, 12 - longestHalfDay(45 * kDeg), 12 + longestHalfDay(45 * kDeg),
                12 - kPrimeVertical45, 12 + kPrimeVertical45},
        // A wall facing due east is lit from sunrise until the sun crosses the meridian.
        LitCase{"eastWall45N", -90, 90, 45, 12 - longestHalfDay(45 * kDeg), 12, 0, 0},
        LitCase{"westWall45N", 90, 90, 45, 12, 12 + longestHalfDay(45 * kDeg), 0, 0},
        // Walls between the cardinal ones (7.48 h to 19.48 h for 30 degrees west at 45 N).
        LitCase{"wall30West45N", 30, 90, 45, wallFirstLit(45, 30), wallLastLit(45, 30), 0, 0},
        LitCase{"wall30East45N", -30, 90, 45, wallFirstLit(45, -30), wallLastLit(45, -30), 0, 0},
        LitCase{"wall20West50N", 20, 90, 50, wallFirstLit(50, 20), wallLastLit(50, 20), 0, 0},
        // A south-facing plane reclined 20 degrees at 45 N is a horizontal dial at 25 N:
        // the sun reaches it only within the shorter longest day of 25 N (from 5.22 h),
        // not from the place's sunrise at 4.29 h.
        LitCase{"southReclined20at45N", 0, 20, 45, 12 - longestHalfDay(25 * kDeg),
                12 + longestHalfDay(25 * kDeg), 0, 0},
        LitCase{"southReclined20at45S", 180, 20, -45, 12 - longestHalfDay(25 * kDeg),
                12 + longestHalfDay(25 * kDeg), 0, 0},
        // Tilted 20 degrees towards the north it is a horizontal dial at 65 N, whose longer
        // day the place's own horizon cuts back to sunrise and sunset at 45 N.
        LitCase{"northReclined20at45N", 180, 20, 45, 12 - longestHalfDay(45 * kDeg),
                12 + longestHalfDay(45 * kDeg), 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LitHours, ArcHelpersSpanTheLongestDayAroundADirection) {
  const double semiArc = longestHalfDay(45 * kDeg) * kPi / 12;
  EXPECT_NEAR(arcStart(0, 45 * kDeg), -semiArc, 1e-12);
  EXPECT_NEAR(arcEnd(0, 45 * kDeg), semiArc, 1e-12);
  // Wrapped into (-pi, pi]: around the lower meridian the arc ends before it starts.
  EXPECT_NEAR(arcEnd(kPi, 45 * kDeg), semiArc - kPi, 1e-12);
  EXPECT_NEAR(arcStart(kPi, 45 * kDeg), kPi - semiArc, 1e-12);
  // No NaN inside the polar circles: the whole day.
  EXPECT_NEAR(std::fabs(arcEnd(0, 80 * kDeg)), kPi, 1e-12);
  EXPECT_NEAR(std::fabs(arcStart(0, -89.99 * kDeg)), kPi, 1e-12);
}

TEST(LitHours, MeridianOffsetShiftsTheClockHoursUnlessTheDialReadsSolarHours) {
  const double offset = 0.3;  // the place's meridian 0.3 rad west of the clock's
  DialState s;
  litHours(s, 0, 0, 0, 45 * kDeg);
  const double from = s.litHourFrom, to = s.litHourTo;
  EXPECT_NEAR(from, 4.287, 5e-4);
  EXPECT_NEAR(to, 19.713, 5e-4);
  litHours(s, 0, 0, offset, 45 * kDeg);
  EXPECT_NEAR(s.litHourFrom, from + offset * 12 / kPi, 1e-9);
  EXPECT_NEAR(s.litHourTo, to + offset * 12 / kPi, 1e-9);

  s.options.Hvrai.checked = true;
  for (double L : {0.3, -1.2, 2.9}) {
    litHours(s, 0, 0, L, 45 * kDeg);
    EXPECT_NEAR(s.litHourFrom, from, 1e-12) << L;
    EXPECT_NEAR(s.litHourTo, to, 1e-12) << L;
  }
}

TEST(LitHours, AnyPlaneAndPlaceGiveFiniteOrderedHours) {
  DialState s;
  for (double lat = -90; lat <= 90; lat += 7.5)
    for (double dec = -180; dec <= 180; dec += 22.5)
      for (double inc = 0; inc <= 180; inc += 15) {
        litHours(s, dec * kDeg, inc * kDeg, 0, lat * kDeg);
        ASSERT_TRUE(std::isfinite(s.litHourFrom) && std::isfinite(s.litHourTo))
            << lat << " " << dec << " " << inc;
        ASSERT_TRUE(std::isfinite(s.litHourFrom2) && std::isfinite(s.litHourTo2))
            << lat << " " << dec << " " << inc;
        EXPECT_LE(s.litHourFrom, s.litHourTo) << lat << " " << dec << " " << inc;
        EXPECT_LE(s.litHourTo - s.litHourFrom, 24 + 1e-9) << lat << " " << dec << " " << inc;
      }
}

}  // namespace
}  // namespace helvor
