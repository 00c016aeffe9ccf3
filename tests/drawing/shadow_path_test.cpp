#include "drawing/shadow_path.h"

#include <gtest/gtest.h>

#include <cmath>

namespace helvor {
namespace {

Vec3 unit(double x, double y, double z) {
  const double n = std::sqrt(x * x + y * y + z * z);
  return {x / n, y / n, z / n};
}

TEST(HorizonCrossing, ShadowOfTheSunOnTheHorizonAlongThePath) {
  const Vec3 zenith = unit(0.3, -0.5, 0.8);
  const Vec3 n = cross(unit(0.2, 0.1, 0.9), unit(-0.4, 0.3, 0.5));
  const HorizonCrossing c = horizonCrossing(n, zenith);
  ASSERT_TRUE(c.exists);
  // The sun direction that casts the tip's shadow at offset h is (-h, 1): it lies in the
  // plane of the path and on the horizon.
  const Vec3 w{-c.h.x, -c.h.y, 1};
  EXPECT_NEAR(dot(w, n), 0, 1e-12);
  EXPECT_NEAR(dot(w, zenith), 0, 1e-12);
}

TEST(HorizonCrossing, HorizontalPlaneHasNoCrossing) {
  const Vec3 n{0.3, -0.7, 0.2};
  const HorizonCrossing c = horizonCrossing(n, {0, 0, 1});
  EXPECT_FALSE(c.exists);
  EXPECT_DOUBLE_EQ(c.h.x, n.y);
  EXPECT_DOUBLE_EQ(c.h.y, -n.x);
}

TEST(ShadowStep, LitAndUpAtBothEndsGivesTheSegmentBetweenTheShadows) {
  const Vec3 u = unit(0.1, 0.2, 0.9);
  const Vec3 v = unit(-0.1, 0.3, 0.8);
  const ShadowStep step = shadowStep(u, v, {0, 0, 1});
  ASSERT_EQ(step.kind, PieceKind::Segment);
  EXPECT_DOUBLE_EQ(step.start.x, -u.x / u.z);
  EXPECT_DOUBLE_EQ(step.start.y, -u.y / u.z);
  EXPECT_NEAR(step.start.x + step.vector.x, -v.x / v.z, 1e-15);
  EXPECT_NEAR(step.start.y + step.vector.y, -v.y / v.z, 1e-15);
}

TEST(ShadowStep, SunSettingInFrontOfAWallStopsOnTheHorizonLine) {
  // A vertical wall whose up is +y: the horizon line runs through the foot along x.
  const Vec3 zenith{0, 1, 0};
  const Vec3 u = unit(0.5, 0.2, 0.8);   // above the horizon, in front of the wall
  const Vec3 v = unit(0.7, -0.1, 0.6);  // below the horizon, in front of the wall
  const ShadowStep step = shadowStep(u, v, zenith);
  ASSERT_EQ(step.kind, PieceKind::Segment);
  const Point2 end{step.start.x + step.vector.x, step.start.y + step.vector.y};
  EXPECT_NEAR(end.y, 0, 1e-12);
  // The shadow path of a great circle is a straight line through both shadows.
  const Point2 sv{-v.x / v.z, -v.y / v.z};
  const double side =
      (end.x - step.start.x) * (sv.y - step.start.y) - (end.y - step.start.y) * (sv.x - step.start.x);
  EXPECT_NEAR(side, 0, 1e-12);
}

TEST(ShadowStep, SunPassingBehindThePlaneGivesARayOutwards) {
  const Vec3 zenith{0, 0.6, 0.8};
  const Vec3 u = unit(0.6, 0.3, 0.3);   // lit and up
  const Vec3 v = unit(0.7, 0.5, -0.2);  // behind the plane, still up
  ASSERT_GT(dot(zenith, v), 0);
  const ShadowStep step = shadowStep(u, v, zenith);
  ASSERT_EQ(step.kind, PieceKind::Ray);
  // The shadow runs off to infinity opposite the sun where the path grazes the plane.
  const double f = u.z / (v.z - u.z);
  const Point2 away{-(u.x - (v.x - u.x) * f), -(u.y - (v.y - u.y) * f)};
  EXPECT_GT(step.vector.x * away.x + step.vector.y * away.y, 0);
  EXPECT_NEAR(step.vector.x * away.y - step.vector.y * away.x, 0, 1e-12);
}

TEST(ShadowStep, SunBehindThePlaneAndBelowTheHorizonCastsNothing) {
  const ShadowStep step = shadowStep(unit(0.3, 0.2, -0.9), unit(0.2, 0.3, -0.8), {0, 0, 1});
  EXPECT_EQ(step.kind, PieceKind::None);
}

}  // namespace
}  // namespace helvor
