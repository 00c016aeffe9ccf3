#include "core/sun.h"

#include <gtest/gtest.h>

#include <cmath>

namespace helvor {
namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(SunDirection, IgnoresTheTimeOfDayOfTheDate) {
  const Vec3 a = sunDirection(true, 43891, 12);
  const Vec3 b = sunDirection(true, 43891.75, 12);
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.z, b.z);
  EXPECT_NEAR(std::hypot(a.x, a.y, a.z), 1.0, 1e-15);
}

TEST(SunDirection, DeclinationCrossesTheEquatorAtTheMarch2020Equinox) {
  EXPECT_LT(sunDirection(true, 43910, 3).z, 0);
  EXPECT_GT(sunDirection(true, 43910, 4).z, 0);
}

TEST(SunDirection, SolsticeDeclinationAndYearlyEquationOfTime) {
  // 21 June 2020 (day 44003): the declination is close to the obliquity 0.4091 rad.
  EXPECT_NEAR(std::asin(sunDirection(true, 44003, 12).z), 0.4091, 0.001);
  // Early November the sun is about 16 minutes ahead of the mean sun: mean minus
  // apparent time is negative, atan2(y, x) about -16.4 min * pi/720.
  const Vec3 november = sunDirection(true, 44137, 12);  // 2 November 2020
  const double minutes = std::atan2(november.y, november.x) * 60 / (kPi / 12);
  EXPECT_NEAR(minutes, -16.4, 0.5);
  // Mid-February the sun lags by about 14 minutes.
  const Vec3 february = sunDirection(true, 43876, 12);  // 15 February 2020
  EXPECT_NEAR(std::atan2(february.y, february.x) * 60 / (kPi / 12), 14.2, 0.6);
}

TEST(SunDirection, DatesBeforeTheReferenceDayAreValid) {
  const Vec3 s = sunDirection(true, -0.5, 12);  // 29 December 1899, floor towards minus infinity
  const Vec3 t = sunDirection(true, -1, 12);
  EXPECT_EQ(s.x, t.x);
  EXPECT_NEAR(std::asin(s.z), -0.4, 0.02);  // close to the winter solstice
}

TEST(Rotations, ExpressTheVectorInTurnedFrames) {
  Vec3 v = rotatedZ({1, 0, 0}, kPi / 2);  // frame turned by +90 deg: the old x axis is now at -y
  EXPECT_NEAR(v.x, 0, 1e-15);
  EXPECT_NEAR(v.y, -1, 1e-15);
  v = rotatedY({1, 0, 0}, kPi / 2);
  EXPECT_NEAR(v.x, 0, 1e-15);
  EXPECT_NEAR(v.z, 1, 1e-15);
}

// A rotation built once turns every direction to the same bits as the three turns taken
// one by one.
TEST(Rotations, ABuiltRotationGivesTheBitsOfItsTurns) {
  const Orientation o{0.7, -1.9, 2.4};
  for (const Vec3 v : {Vec3{1, 0, 0}, Vec3{0.3, -0.5, 0.81}, Vec3{-0.2, 0.9, -0.39}}) {
    const Vec3 turned = o.rotation()(v);
    const Vec3 oneByOne = rotatedZ(rotatedY(rotatedZ(v, o.alpha), o.beta), o.gamma);
    EXPECT_EQ(turned.x, oneByOne.x);
    EXPECT_EQ(turned.y, oneByOne.y);
    EXPECT_EQ(turned.z, oneByOne.z);
    const Vec3 dial = dialFromHour(o, v);
    EXPECT_EQ(dial.x, oneByOne.x);
    EXPECT_EQ(dial.z, oneByOne.z);
  }
}

// A sun at altitude `a` (radians) in the local frame, south.
Vec3 sunAtAltitude(double a) {
  return {std::cos(a), 0, std::sin(a)};
}

TEST(Refraction, ZenithIsLeftAlone) {
  const Vec3 v = refracted({0, 0, 1}, kLocalZenith);
  EXPECT_TRUE(aboveHorizon(v, kLocalZenith));
  EXPECT_EQ(v.z, 1);
  EXPECT_EQ(v.x, 0);
}

TEST(Refraction, LinearLawBelowMinusTwoHundredthsAndBennettAbove) {
  const Vec3 s = refracted(sunAtAltitude(-0.02), kLocalZenith);
  EXPECT_NEAR(std::asin(s.z) + 0.02, 0.01522, 1e-6);
  const Vec3 t = refracted(sunAtAltitude(-0.0199999), kLocalZenith);
  EXPECT_NEAR(std::asin(t.z) + 0.0199999, 0.01522, 5e-6);
}

TEST(Refraction, HorizonTestAfterRaising) {
  struct Case {
    double altitudeDeg, raise, tolerance;
    bool above;
  };
  for (const Case c : {Case{-1.0, 0.0145, 0.0002, false}, Case{-0.3, 0.0113, 0.0002, true}}) {
    const double a = c.altitudeDeg * kPi / 180;
    const Vec3 s = refracted(sunAtAltitude(a), kLocalZenith);
    EXPECT_EQ(aboveHorizon(s, kLocalZenith), c.above) << c.altitudeDeg;
    EXPECT_NEAR(std::asin(s.z) - a, c.raise, c.tolerance) << c.altitudeDeg;
    EXPECT_NEAR(std::hypot(s.x, s.y, s.z), 1, 1e-12);
  }
}

TEST(SignOf, ZeroCountsAsPositive) {
  EXPECT_EQ(signOf(0.0), 1);
  EXPECT_EQ(signOf(-0.0), 1);
  EXPECT_EQ(signOf(-1e-300), -1);
}

}  // namespace
}  // namespace helvor
