// The test page's simplified dial, drawn straight from the formulas of the test plane.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/test_page.h"
#include "drawing/dial_fixture.h"
#include "drawing/test_dial.h"

namespace helvor {
namespace {

using test::CanvasCall;

constexpr double kDeg = 3.14159265358979323846 / 180;

// A 200 mm square dial with a 30 mm caster at its middle; the test plane and place in
// degrees, on the meridian of the zone.
class TestDial : public ::testing::Test {
 protected:
  test::DialFixture f;
  DialState& s = f.state();

  void draw(double latitude, double declination, double inclination, double rotation) {
    f.setUp({45, 0, 0, 0});
    s.testLatitude = latitude * kDeg;
    s.testDeclination = declination * kDeg;
    s.testInclination = inclination * kDeg;
    s.testRotation = rotation * kDeg;
    testLitHours(s);
    drawTestDial(f.drawing);
  }

  // The black lines: hour lines and the sub-style.
  std::vector<CanvasCall> lines() const { return f.canvas.of(CanvasCall::Kind::Line, colours::kBlack); }
  std::vector<std::string> labels() const {
    std::vector<std::string> out;
    for (const CanvasCall& c : f.canvas.of(CanvasCall::Kind::Label)) out.push_back(c.text);
    return out;
  }
  bool hasLine(Point2 a, Point2 b, double tolerance) const {
    for (const CanvasCall& c : lines()) {
      const Point2 p = c.points[0], q = c.points[1];
      const auto near = [&](Point2 u, Point2 v) {
        return std::fabs(u.x - v.x) < tolerance && std::fabs(u.y - v.y) < tolerance;
      };
      if ((near(p, a) && near(q, b)) || (near(p, b) && near(q, a))) return true;
    }
    return false;
  }
};

TEST_F(TestDial, AHorizontalDialAt45NorthHasItsCentreSouthOfTheFootAndItsHoursAround) {
  draw(45, 0, 0, 0);
  // The pole rises 45 degrees over the north: the centre lies 30 mm south (+x) of the
  // foot.  Noon runs along the meridian (y = 0); at 6 h the sun is due east on the
  // equator and the shadow falls due west: the line through the centre along -y.
  EXPECT_TRUE(hasLine({-100, 0}, {100, 0}, 1e-9));
  EXPECT_TRUE(hasLine({30, -100}, {30, 100}, 1e-9));
  // The sub-style from the foot to the centre.
  EXPECT_TRUE(hasLine({0, 0}, {30, 0}, 1e-9));
  // Lit from 4.3 h to 19.7 h: the lines of 4 h to 20 h, each with its label.
  EXPECT_EQ(labels(), (std::vector<std::string>{"4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14",
                                                "15", "16", "17", "18", "19", "20"}));
  EXPECT_EQ(lines().size(), 17u + 1u);
  // The noon label stands where the line leaves the dial on the north side, inside it.
  for (const CanvasCall& c : f.canvas.of(CanvasCall::Kind::Label))
    if (c.text == "12") {
      EXPECT_LT(c.points[0].x, -90);
      EXPECT_GT(c.points[0].x, -100);
      EXPECT_EQ(c.points[0].y, 0);
    }
  // The style's triangle: the caster's tip laid down 30 mm across the sub-style.
  const auto green = f.canvas.of(CanvasCall::Kind::Line, colours::kGreen);
  ASSERT_EQ(green.size(), 2u);
  EXPECT_NEAR(green[0].points[1].y, 30, 1e-9);
  EXPECT_EQ(f.host.repaints, 1);
}

TEST_F(TestDial, ANorthWallKeepsTheHoursOnBothEdgesOfItsMiddayGap) {
  // A north wall at 45 N sees the sun from sunrise (4.29 h) until the sun crosses the
  // east-west line, 4.29 h before noon (7.71 h), and again from 16.29 h until sunset
  // (19.71 h): the nearest hours are 4 to 8 and 16 to 20, each with its label; the lines
  // of 9 h to 15 h, never lit, are left out.
  draw(45, 180, 90, 0);
  EXPECT_EQ(labels(), (std::vector<std::string>{"4", "5", "6", "7", "8", "16", "17", "18", "19", "20"}));
}

TEST_F(TestDial, APolarPlaneDrawsTheCentreFarAway) {
  // A horizontal plane on the equator holds the pole: the centre is forced to 30 / 0.0002
  // mm along the meridian, and the hour lines come out parallel, 30 tan(hour angle) mm
  // off the meridian.
  draw(0, 0, 0, 0);
  EXPECT_TRUE(hasLine({-100, 0}, {100, 0}, 1e-9));  // noon
  EXPECT_TRUE(hasLine({0, 0}, {100, 0}, 1e-9));     // the sub-style, cut at the edge
  bool nine = false, fifteen = false;
  for (const CanvasCall& c : lines()) {
    const Point2 p = c.points[0], q = c.points[1];
    for (const Point2& e : c.points) ASSERT_TRUE(std::isfinite(e.x) && std::isfinite(e.y));
    if (p.x == q.x) continue;
    const double yAtFoot = p.y - p.x * (q.y - p.y) / (q.x - p.x);
    if (std::fabs(yAtFoot + 30) < 0.05) nine = true;
    if (std::fabs(yAtFoot - 30) < 0.05) fifteen = true;
  }
  EXPECT_TRUE(nine);
  EXPECT_TRUE(fifteen);
}

TEST_F(TestDial, TheAnalemmaOfNoonRunsThroughTheWholeYear) {
  // One sample every 10 days from 1 January: 36 steps, the first 18 from January to June.
  // At noon on a horizontal dial at 45 degrees north the sun is up all year.
  s.display.HiverPrintemps1.checked = true;
  draw(45, 0, 0, 0);
  f.canvas.calls.clear();
  s.litHourFrom = s.litHourTo = 12;
  drawTestDial(f.drawing);
  EXPECT_EQ(f.canvas.of(CanvasCall::Kind::Line, colours::kBlue).size(), 18u);
  EXPECT_EQ(f.canvas.of(CanvasCall::Kind::Line, colours::kRed).size(), 18u);
}

TEST_F(TestDial, LitHoursOutOfAnyRangeDrawNoHourLine) {
  draw(45, 0, 0, 0);
  for (const double broken : {std::nan(""), 1e300, -1e300}) {
    f.canvas.calls.clear();
    s.litHourFrom = 0;
    s.litHourTo = broken;
    s.litHourFrom2 = s.litHourTo2 = broken;
    drawTestDial(f.drawing);
    EXPECT_LE(labels().size(), 37u) << broken;  // a day and a half of lines at most
  }
}

TEST_F(TestDial, EveryCurveStaysFiniteOnAnyPlane) {
  for (const auto& plane : std::vector<std::array<double, 4>>{{45, 0, 0, 0},
                                                              {0, 0, 0, 0},
                                                              {90, 0, 0, 0},
                                                              {-33.9, 160, 30, -40},
                                                              {52, 30, 60, 25},
                                                              {45, 0, 90, 3690}}) {
    f.canvas.calls.clear();
    test::showEveryElement(s.display, false);
    draw(plane[0], plane[1], plane[2], plane[3]);
    bool curves = false;
    for (const CanvasCall& c : f.canvas.calls) {
      for (const Point2& p : c.points) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << plane[0];
      if (c.pen.colour == colours::kPurple || c.pen.colour == colours::kBlue) curves = true;
    }
    EXPECT_TRUE(curves) << plane[0];
  }
}

}  // namespace
}  // namespace helvor
