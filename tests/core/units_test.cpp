#include "core/units.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/vectors.h"

namespace helvor {
namespace {

TEST(Units, DegreesHoursAndMinutesOfTime) {
  EXPECT_NEAR(radians(180), 3.14159265358979323846, 1e-15);
  EXPECT_NEAR(degrees(3.14159265358979323846 / 4), 45, 1e-13);
  EXPECT_NEAR(hoursToRadians(6), 3.14159265358979323846 / 2, 1e-15);   // a quarter turn in six hours
  EXPECT_NEAR(minutesOfTime(3.14159265358979323846 / 180), 4, 1e-13);  // one degree: four minutes
  // The double factor and the extended one give the same degree; a right angle either way.
  EXPECT_NEAR(90 * kRadiansPerDegree, radians(90), 1e-15);
}

// Both bring an angle into [-pi, pi]; the remainder is exact, the sine-and-cosine form
// carries their rounding.
TEST(Units, TheTwoWrapsAgreeAwayFromTheBoundary) {
  for (const double a : {0.1, -2.5, 3.0, 7.0, -9.5, 100.25}) {
    const double r = angleRemainder(a);
    EXPECT_LE(std::fabs(r), 3.14159265358979323846) << a;
    EXPECT_NEAR(wrapAngle(a), r, 1e-13) << a;
    EXPECT_NEAR(std::remainder(a - r, 2 * 3.14159265358979323846), 0, 1e-13) << a;
  }
  EXPECT_EQ(angleRemainder(0.1), 0.1);  // already in range: unchanged
}

TEST(Vectors, ProductsOfTheAxes) {
  const Vec3 x{1, 0, 0}, y{0, 1, 0};
  const Vec3 z = cross(x, y);
  EXPECT_EQ(z.z, 1);
  EXPECT_EQ(dot(x, y), 0);
  const Vec3 d = unit(minus(Vec3{3, 4, 0}, Vec3{0, 0, 0}));
  EXPECT_DOUBLE_EQ(d.x, 0.6);
  EXPECT_DOUBLE_EQ(d.y, 0.8);
  EXPECT_EQ(times(2, plus(Point2{1, 2}, minus(Point2{3, 3}, Point2{1, 1}))), (Point2{6, 8}));
  EXPECT_EQ(dot(Point2{1, 2}, Point2{3, 4}), 11);
}

}  // namespace
}  // namespace helvor
