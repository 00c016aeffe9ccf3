#include "core/test_page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/format.h"
#include "core/sun.h"
#include "support/recording_host.h"

namespace helvor {
namespace {

using test::RecordingHost;

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;

// The sun as seen from a horizontal dial's shadow tip (x south, y east on the test
// plane without declination, inclination or rotation): its declination and its hour
// angle, read back through the latitude.
struct SkyPoint {
  double declination;
  double hourAngle;
};
SkyPoint skyFromHorizontalShadow(double x, double y, double g, double latitude) {
  const double n = std::sqrt(x * x + y * y + g * g);
  const double south = -x / n, east = -y / n, up = g / n;
  const double phi = latitude * kDeg;
  const double equator = std::sin(phi) * south + std::cos(phi) * up;
  const double pole = -std::cos(phi) * south + std::sin(phi) * up;
  return {std::asin(pole), std::atan2(east, equator)};
}

class TestPage : public ::testing::Test {
 protected:
  RecordingHost host;
  Dial dial{host};
  DialState& s = dial.state;
  const double march20 = dayNumber(2021, 3, 20);
  const double june21 = dayNumber(2021, 6, 21);

  TestPage() {
    s.setSquare(1000);
    s.sideSet = true;
    s.gnomonHeight = 100;
    s.gnomonHeightSet = true;
    place(45, 0, 0);
  }
  // Latitude and longitude (west positive) in degrees, the zone in hours.
  void place(double latitude, double longitude, int zone) {
    s.testLatitude = latitude * kDeg;
    s.testLongitude = longitude * kDeg;
    s.testTimeZone = zone;
  }
  void plane(double declination, double inclination, double rotation) {
    s.testDeclination = declination * kDeg;
    s.testInclination = inclination * kDeg;
    s.testRotation = rotation * kDeg;
  }
  void instant(int i, double date, double hours) {
    s.instantDate[i] = date;
    s.instantTime[i] = hours / 24;
    s.dateSet[i] = s.timeSet[i] = true;
  }
};

TEST_F(TestPage, OnlyTheFirstInstantDefinedWritesPointOneAndAsksForTheSecond) {
  instant(1, june21, 10);
  EXPECT_EQ(testShadows(dial), 1);
  EXPECT_EQ(host.plainMessages, std::vector<std::string>{"Définir l'instant 2"});
  EXPECT_TRUE(s.shadowXSet[1] && s.shadowYSet[1]);
  EXPECT_FALSE(s.shadowXSet[2] || s.shadowYSet[2]);
  EXPECT_TRUE(host.boxes.empty());  // plain boxes, not error boxes
}

TEST_F(TestPage, NoInstantDefinedAsksForBoth) {
  EXPECT_EQ(testShadows(dial), 0);
  EXPECT_EQ(host.plainMessages, (std::vector<std::string>{"Définir l'instant 1", "Définir l'instant 2"}));
}

TEST_F(TestPage, APointOffTheDialIsStillWrittenAfterItsMessage) {
  s.setSquare(20);  // the morning shadow of a 100 mm gnomon is far longer than 10 mm
  instant(1, june21, 8);
  instant(2, june21, 12);
  s.testDecimals = 10;
  EXPECT_EQ(testShadows(dial), 2);
  ASSERT_EQ(host.plainMessages.size(), 2u);
  const std::string expected1 =
      "Le point 1 n'est pas à l'intérieur du cadran\r\nx1 = " + showNumber(s.shadowX[1]) +
      ", y1 = " + showNumber(s.shadowY[1]);
  EXPECT_EQ(host.plainMessages[0], expected1);
  EXPECT_EQ(host.plainMessages[1].rfind("Le point 2 n'est pas à l'intérieur du cadran\r\nx2 = ", 0), 0u);
  EXPECT_TRUE(s.shadowXSet[1] && s.shadowYSet[1] && s.shadowXSet[2] && s.shadowYSet[2]);
  // Rounded to the tenth of a millimetre.
  EXPECT_EQ(s.shadowX[1], std::round(s.shadowX[1] * 10) / 10);
}

TEST_F(TestPage, NoonUtOptionTakesTheSunOfNoonUtWithTheHourAngleOfTheEnteredTime) {
  // Near the equinox the declination moves fastest: 0.4 degree a day.
  instant(1, march20, 12);
  instant(2, march20, 17);
  s.options.Pta12h = true;
  ASSERT_EQ(testShadows(dial), 2);
  const SkyPoint noon = skyFromHorizontalShadow(s.shadowX[1], s.shadowY[1], 100, 45);
  const SkyPoint evening = skyFromHorizontalShadow(s.shadowX[2], s.shadowY[2], 100, 45);
  EXPECT_NEAR(evening.declination, noon.declination, 1e-12);
  EXPECT_NEAR(std::remainder(noon.hourAngle - evening.hourAngle, 2 * kPi), 75 * kDeg, 1e-12);

  // Without the option the evening sun has moved on in declination by about 5/24 of
  // 0.4 degree.
  s.options.Pta12h = false;
  ASSERT_EQ(testShadows(dial), 2);
  const SkyPoint moved = skyFromHorizontalShadow(s.shadowX[2], s.shadowY[2], 100, 45);
  EXPECT_NEAR(moved.declination - noon.declination, 5.0 / 24 * 0.4 * kDeg, 0.02 * kDeg);
}

TEST_F(TestPage, TheRotationTurnsTheShadowWithinThePlane) {
  instant(1, june21, 9);
  instant(2, june21, 15);
  ASSERT_EQ(testShadows(dial), 2);
  const double x1 = s.shadowX[1], y1 = s.shadowY[1];
  // A quarter turn sends x to where y was and y to minus x; a rotation of ten turns and a
  // quarter is the same plane.
  for (const double rotation : {90.0, 3690.0, -3510.0}) {
    plane(0, 0, rotation);
    ASSERT_EQ(testShadows(dial), 2) << rotation;
    EXPECT_NEAR(s.shadowX[1], y1, 1e-9) << rotation;
    EXPECT_NEAR(s.shadowY[1], -x1, 1e-9) << rotation;
  }
}

struct DarkCase {
  const char* name;
  double latitude, declination, inclination;
  double hours1, hours2;
  const char* message;
};

class DarkInstants : public TestPage, public ::testing::WithParamInterface<DarkCase> {};

TEST_P(DarkInstants, EmptyTheFieldsWithTheirMessage) {
  const DarkCase& c = GetParam();
  place(c.latitude, 0, 0);
  plane(c.declination, c.inclination, 0);
  s.shadowX[1] = s.shadowX[2] = 5;
  s.shadowXSet[1] = s.shadowXSet[2] = s.shadowYSet[1] = s.shadowYSet[2] = true;
  instant(1, june21, c.hours1);
  instant(2, june21, c.hours2);
  EXPECT_EQ(testShadows(dial), 0);
  EXPECT_EQ(host.plainMessages,
            (std::vector<std::string>{std::string(c.message) + "1", std::string(c.message) + "2"}));
  EXPECT_FALSE(s.shadowXSet[1] || s.shadowYSet[1] || s.shadowXSet[2] || s.shadowYSet[2]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DarkInstants,
    ::testing::Values(
        // At midnight and 2 h the June sun is below the horizon at 45 degrees north.
        DarkCase{"night", 45, 0, 0, 0, 2, "Le soleil est couché à l'heure "},
        // A wall facing north at midday in June, 45 degrees north: the sun is behind it.
        DarkCase{"northWallAtMidday", 45, 180, 90, 11, 13, "Le cadran n'est pas éclairé à l'heure "},
        // A plane facing the ground.
        DarkCase{"facingDown", 45, 0, 180, 10, 14, "Le cadran n'est pas éclairé à l'heure "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TestPage, ZeroDecimalsLeaveTheShadowUnrounded) {
  instant(1, june21, 9.123);
  instant(2, june21, 15.456);
  s.testDecimals = 0;
  ASSERT_EQ(testShadows(dial), 2);
  EXPECT_NE(s.shadowX[1], std::round(s.shadowX[1] * 1000) / 1000);
  for (const double decimals : {1e300, -10.0, 1e-300}) {
    s.testDecimals = decimals;
    ASSERT_EQ(testShadows(dial), 2) << decimals;
    EXPECT_TRUE(std::isfinite(s.shadowX[1]) && std::isfinite(s.shadowY[2])) << decimals;
  }
}

TEST_F(TestPage, TheRefractionRaisesTheSunAndShortensTheShadow) {
  instant(1, june21, 6);
  instant(2, june21, 12);
  ASSERT_EQ(testShadows(dial), 2);
  const double plain = std::hypot(s.shadowX[1], s.shadowY[1]);
  s.options.Corref = true;
  ASSERT_EQ(testShadows(dial), 2);
  EXPECT_LT(std::hypot(s.shadowX[1], s.shadowY[1]), plain);
}

TEST_F(TestPage, ThePlaceAsTheDialogTakesIt) {
  place(-33.9, -18.5, 2);
  const TestPlace p = testPlace(s);
  EXPECT_NEAR(p.latitudeDegrees, 33.9, 1e-12);
  EXPECT_TRUE(p.south);
  EXPECT_NEAR(p.longitudeDegrees, 18.5, 1e-12);
  EXPECT_TRUE(p.east);
  EXPECT_EQ(p.timeZone, 2);
  // The mean sun crosses 18.5 degrees east 74 minutes before noon UT: 12:46 on the
  // clock of zone 2.
  EXPECT_NEAR(p.midDayTime * 24, 12 + 46.0 / 60, 1e-12);

  place(0, 180, -12);  // on the equator (taken as south) and the antimeridian, west
  const TestPlace q = testPlace(s);
  EXPECT_TRUE(q.south);
  EXPECT_FALSE(q.east);
  EXPECT_NEAR(q.midDayTime * 24, 12, 1e-12);  // -12 + 12 + 12 h
}

struct CentreCase {
  const char* name;
  double latitude, declination, inclination, rotation;
  double x, y;  // the centre for a caster of 10 mm
};

class TestCentreOfPlane : public TestPage, public ::testing::WithParamInterface<CentreCase> {};

TEST_P(TestCentreOfPlane, IsWhereThePoleLineMeetsThePlane) {
  const CentreCase& c = GetParam();
  place(c.latitude, 0, 0);
  plane(c.declination, c.inclination, c.rotation);
  const TestCentre centre = testCentre(s, 10);
  EXPECT_NEAR(centre.x, c.x, 1e-9);
  EXPECT_NEAR(centre.y, c.y, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Planes, TestCentreOfPlane,
                         ::testing::Values(
                             // A horizontal dial at 45 degrees: the pole rises 45 degrees over the north
                             // (-x), so the centre lies 10 mm south of the foot.
                             CentreCase{"horizontal45", 45, 0, 0, 0, 10, 0},
                             // The same turned a quarter: x to where y was.
                             CentreCase{"horizontal45Turned", 45, 0, 0, 90, 0, -10},
                             // A polar plane (a horizontal dial on the equator): the centre is forced far
                             // away, h / 0.0002 along the pole's side.
                             CentreCase{"polarOnTheEquator", 0, 0, 0, 0, 10 / 0.0002, 0},
                             // An equatorial plane (horizontal at the pole): the centre is the foot, nudged
                             // along y.
                             CentreCase{"equatorialAtThePole", 90, 0, 0, 0, 0, -10 * 0.0002}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace helvor
