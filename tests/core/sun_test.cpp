#include "core/sun.h"

#include <gtest/gtest.h>

#include <cmath>

namespace helvor {
namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(SunDirection, IgnoresTheTimeOfDayOfTheDate) {
  DialState a, b;
  sunDirection(a, true, 43891, 12);
  sunDirection(b, true, 43891.75, 12);
  EXPECT_EQ(a.sunVec.x, b.sunVec.x);
  EXPECT_EQ(a.sunVec.y, b.sunVec.y);
  EXPECT_EQ(a.sunVec.z, b.sunVec.z);
  EXPECT_NEAR(std::hypot(a.sunVec.x, a.sunVec.y, a.sunVec.z), 1.0, 1e-15);
}

TEST(SunDirection, DeclinationCrossesTheEquatorAtTheMarch2020Equinox) {
  DialState s;
  sunDirection(s, true, 43910, 3);
  const double before = s.sunVec.z;
  sunDirection(s, true, 43910, 4);
  EXPECT_LT(before, 0);
  EXPECT_GT(s.sunVec.z, 0);
}

TEST(SunDirection, SolsticeDeclinationAndYearlyEquationOfTime) {
  DialState s;
  // 21 June 2020 (day 44003): the declination is close to the obliquity 0.4091 rad.
  sunDirection(s, true, 44003, 12);
  EXPECT_NEAR(std::asin(s.sunVec.z), 0.4091, 0.001);
  // Early November the sun is about 16 minutes ahead of the mean sun: mean minus
  // apparent time is negative, atan2(y, x) about -16.4 min * pi/720.
  sunDirection(s, true, 44137, 12);  // 2 November 2020
  const double minutes = std::atan2(s.sunVec.y, s.sunVec.x) * 60 / (kPi / 12);
  EXPECT_NEAR(minutes, -16.4, 0.5);
  // Mid-February the sun lags by about 14 minutes.
  sunDirection(s, true, 43876, 12);  // 15 February 2020
  EXPECT_NEAR(std::atan2(s.sunVec.y, s.sunVec.x) * 60 / (kPi / 12), 14.2, 0.6);
}

TEST(SunDirection, DatesBeforeTheReferenceDayAreValid) {
  DialState s;
  sunDirection(s, true, -0.5, 12);  // 29 December 1899, floor towards minus infinity
  DialState t;
  sunDirection(t, true, -1, 12);
  EXPECT_EQ(s.sunVec.x, t.sunVec.x);
  EXPECT_NEAR(std::asin(s.sunVec.z), -0.4, 0.02);  // close to the winter solstice
}

TEST(Rotations, ExpressTheVectorInTurnedFrames) {
  DialState s;
  s.sunVec = {1, 0, 0};
  rotateZ(s, kPi / 2);  // frame turned by +90 deg: the old x axis is now at -y
  EXPECT_NEAR(s.sunVec.x, 0, 1e-15);
  EXPECT_NEAR(s.sunVec.y, -1, 1e-15);
  s.sunVec = {1, 0, 0};
  rotateY(s, kPi / 2);
  EXPECT_NEAR(s.sunVec.x, 0, 1e-15);
  EXPECT_NEAR(s.sunVec.z, 1, 1e-15);
}

// A sun at altitude `a` (radians) in the local frame, south.
void sunAtAltitude(DialState& s, double a) {
  s.sunVec = {std::cos(a), 0, std::sin(a)};
}

TEST(Refraction, ZenithIsLeftAlone) {
  DialState s;
  s.sunVec = {0, 0, 1};
  EXPECT_TRUE(applyRefraction(s, 0, 0, 1));
  EXPECT_EQ(s.sunVec.z, 1);
  EXPECT_EQ(s.sunVec.x, 0);
}

TEST(Refraction, LinearLawBelowMinusTwoHundredthsAndBennettAbove) {
  DialState s;
  sunAtAltitude(s, -0.02);
  applyRefraction(s, 0, 0, 1);
  EXPECT_NEAR(std::asin(s.sunVec.z) + 0.02, 0.01522, 1e-6);
  DialState t;
  sunAtAltitude(t, -0.0199999);
  applyRefraction(t, 0, 0, 1);
  EXPECT_NEAR(std::asin(t.sunVec.z) + 0.0199999, 0.01522, 5e-6);
}

TEST(Refraction, HorizonTestAfterRaising) {
  struct Case {
    double altitudeDeg, raise, tolerance;
    bool above;
  };
  for (const Case c : {Case{-1.0, 0.0145, 0.0002, false}, Case{-0.3, 0.0113, 0.0002, true}}) {
    DialState s;
    const double a = c.altitudeDeg * kPi / 180;
    sunAtAltitude(s, a);
    EXPECT_EQ(applyRefraction(s, 0, 0, 1), c.above) << c.altitudeDeg;
    EXPECT_NEAR(std::asin(s.sunVec.z) - a, c.raise, c.tolerance) << c.altitudeDeg;
    EXPECT_NEAR(std::hypot(s.sunVec.x, s.sunVec.y, s.sunVec.z), 1, 1e-12);
  }
}

TEST(SignOf, ZeroCountsAsPositive) {
  EXPECT_EQ(signOf(0.0), 1);
  EXPECT_EQ(signOf(-0.0), 1);
  EXPECT_EQ(signOf(-1e-300), -1);
}

}  // namespace
}  // namespace helvor
