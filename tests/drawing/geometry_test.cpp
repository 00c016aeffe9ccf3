// The style geometry, the hour lines and their useful part, the folded caster and the
// shadow outline, checked against the geometry of the polar style.

#include <gtest/gtest.h>

#include <cmath>

#include "core/sun.h"
#include "drawing/dial_fixture.h"

namespace helvor {
namespace {

using test::DialFixture;
using test::Plane;

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;
constexpr double kObliquity = 0.4091;  // rad

TEST(StyleGeometry, HorizontalDialCentreLiesSouthOfTheFoot) {
  // The style rises towards the north pole at the latitude's angle: it meets the plane
  // H / tan(latitude) south of the foot, and the sub-style runs north-south.
  for (double latitude : {30.0, 45.0, 60.0}) {
    DialFixture f;
    f.setUp({latitude, 0, 0, 0}, 300, 30);
    f.drawing.styleGeometry();
    const StyleGeometry& g = f.drawing.style();
    EXPECT_EQ(g.dialType, 1) << latitude;
    EXPECT_NEAR(g.centreOffset.x, 0, 1e-9);
    EXPECT_NEAR(g.centreOffset.y, -30 / std::tan(latitude * kDeg), 1e-9);
    EXPECT_NEAR(g.styleSlope, std::tan(latitude * kDeg), 1e-12);
    EXPECT_TRUE(g.centreOnDial());
    EXPECT_NEAR(g.styleEndY, g.centreOffset.y, 1e-9);
  }
}

TEST(StyleGeometry, KindOfDialFromThePoleDirection) {
  struct Case {
    Plane plane;
    int dialType;
  };
  const Case cases[] = {
      {{-35, 0, 0, 0}, -1},   // southern horizontal: the style points to the south pole
      {{40, 0, 90, 0}, -1},   // south wall: the north pole lies behind the plane
      {{45, 0, 45, 0}, 0},    // polar plane facing south
      {{45, 180, 45, 0}, 2},  // equatorial, upper face
      {{45, 0, 135, 0}, -2},  // equatorial, lower face
  };
  for (const Case& c : cases) {
    DialFixture f;
    f.setUp(c.plane, 100, 30);
    f.drawing.styleGeometry();
    EXPECT_EQ(f.drawing.style().dialType, c.dialType) << c.plane.latitude << " " << c.plane.inclination;
  }
}

TEST(StyleGeometry, SouthWallCentreAboveTheFoot) {
  // The style makes the co-latitude with a vertical wall: the centre is H tan(latitude)
  // above the foot.
  DialFixture f;
  f.setUp({40, 0, 90, 0}, 200, 30);
  f.drawing.styleGeometry();
  EXPECT_NEAR(f.drawing.style().centreOffset.x, 0, 1e-9);
  EXPECT_NEAR(f.drawing.style().centreOffset.y, 30 * std::tan(40 * kDeg), 1e-9);
}

TEST(StyleGeometry, PolarDialCentreFarAwayAndStyleEndOnTheEdge) {
  DialFixture f;
  f.setUp({45, 0, 45, 0}, 100, 30);
  f.drawing.styleGeometry();
  const StyleGeometry& g = f.drawing.style();
  ASSERT_EQ(g.dialType, 0);
  // The pole's height above the plane is taken as 0.0002: the centre lies H / 0.0002 away.
  EXPECT_NEAR(std::hypot(g.centreOffset.x, g.centreOffset.y), 30 / 0.0002, 1);
  EXPECT_FALSE(g.centreOnDial());
  // The pole points up the slope (+y): the style comes down to the lower edge.
  EXPECT_NEAR(g.styleEndX, 0, 1e-6);
  EXPECT_EQ(g.styleEndY, -50);
  EXPECT_NEAR(g.styleEndHeight, 30 - 50 * 0.0002, 1e-6);
}

TEST(StyleGeometry, EquatorialCentreCountsAsOnTheDial) {
  DialFixture f;
  f.setUp({45, 180, 45, 0}, 100, 30);
  f.drawing.styleGeometry();
  const StyleGeometry& g = f.drawing.style();
  EXPECT_LT(std::hypot(g.centreOffset.x, g.centreOffset.y), 0.01);
  EXPECT_TRUE(g.centreOnDial());
}

TEST(StyleGeometry, SolarHoursShiftByLongitudeAndZone) {
  DialFixture f;
  f.state().options.Hvrai.checked = true;
  f.state().longitude = 2.35;
  f.state().timeZone = 1;
  f.setUp({45, 0, 0, 0});
  f.drawing.styleGeometry();
  EXPECT_NEAR(f.drawing.style().solarShift, 1.15667, 1e-5);
}

TEST(HourLineRange, FirstLastAndGap) {
  struct Case {
    int divisions;
    double from, to, from2, to2;
    long long first, last;
    std::vector<long long> skipped;
  };
  const Case cases[] = {
      // 10-minute lines from 4.3 h to 19.7 h: 4 h 20 to 19 h 40.
      {6, 4.3, 19.7, 0, 0, 26, 118, {}},
      // A whole day of light: exactly one day of lines, the 24 h line not again.
      {6, 0, 24, 0, 0, 0, 143, {}},
      {1, 4.3, 19.7, 0, 0, 4, 20, {}},
      // Never lit between 9 h and 15 h: the lines strictly inside the gap are left out.
      {1, 6, 20, 9.2, 15.7, 6, 20, {10, 11, 12, 13, 14}},
      {2, 6, 20, 9.2, 15.7, 12, 40, {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}},
      // A gap whose start is after its end leaves everything.
      {1, 6, 20, 15, 9, 6, 20, {}},
  };
  for (const Case& c : cases) {
    DialFixture f;
    DialState& s = f.state();
    s.display.hourDivisions = c.divisions;
    s.litHourFrom = c.from;
    s.litHourTo = c.to;
    s.litHourFrom2 = c.from2;
    s.litHourTo2 = c.to2;
    const HourLineRange r = f.drawing.hourLineRange();
    EXPECT_EQ(r.first, c.first);
    EXPECT_EQ(r.last, c.last);
    std::vector<long long> skipped;
    for (long long n = r.first; n <= r.last; ++n)
      if (r.skipped(n)) skipped.push_back(n);
    EXPECT_EQ(skipped, c.skipped) << c.from2 << " " << c.to2;
  }
}

TEST(HourLineRange, LitHoursOfAHorizontalDialAt45Degrees) {
  DialFixture f;
  f.state().display.hourDivisions = 6;
  f.setUp({45, 0, 0, 0});
  // The longest day lasts 2 * 7.715 h around noon: 4.285 h to 19.715 h, whose nearest
  // half-lines are 4 h 10 and 19 h 50.
  const HourLineRange r = f.drawing.hourLineRange();
  EXPECT_EQ(r.first, 25);
  EXPECT_EQ(r.last, 119);
}

TEST(HourDirection, HorizontalDialAngleFromTheNoonLine) {
  // On a horizontal dial tan(angle) = sin(latitude) tan(hour angle), afternoon hours
  // towards the east (+x).
  DialFixture f;
  f.setUp({45, 0, 0, 0});
  f.drawing.styleGeometry();
  for (double hours : {9.0, 11.0, 12.0, 14.0, 15.0, 17.0}) {
    const Point2 d = f.drawing.hourDirection(hours);
    const double expected = std::atan(std::sin(45 * kDeg) * std::tan((hours - 12) * 15 * kDeg));
    EXPECT_GT(d.y, 0) << hours;
    EXPECT_NEAR(std::atan2(d.x, d.y), expected, 1e-12) << hours;
  }
}

TEST(HourDirection, EquatorialLinesFifteenDegreesApart) {
  DialFixture f;
  f.setUp({45, 180, 45, 0});
  f.drawing.styleGeometry();
  const Point2 a = f.drawing.hourDirection(10);
  const Point2 b = f.drawing.hourDirection(11);
  const double angle = std::acos((a.x * b.x + a.y * b.y) / std::hypot(a.x, a.y) / std::hypot(b.x, b.y));
  EXPECT_NEAR(angle, 15 * kDeg, 1e-9);
}

TEST(LimitHourLine, NoonLineBetweenTheSolsticeShadows) {
  // Noon at latitude 45: the tip's shadow lies H / tan(45 + 23.44) north of the foot in
  // June and H / tan(45 - 23.44) in December.
  const double summer = 30 / std::tan(kPi / 4 + kObliquity);
  const double winter = 30 / std::tan(kPi / 4 - kObliquity);
  DialFixture f;
  f.setUp({45, 0, 0, 0}, 200, 30);
  f.drawing.styleGeometry();
  // A gnomon: from the tip's June shadow to its December shadow.
  const std::optional<Segment> gnomon = f.drawing.limitHourLine(1, false, 12);
  ASSERT_TRUE(gnomon);
  EXPECT_NEAR(gnomon->end1.y, summer, 1e-9);
  EXPECT_NEAR(gnomon->end2.y, winter, 1e-9);
  EXPECT_NEAR(gnomon->end1.x, 0, 1e-9);
  // A style whose centre is on the dial: from the centre.
  const std::optional<Segment> style = f.drawing.limitHourLine(1, true, 12);
  ASSERT_TRUE(style);
  EXPECT_NEAR(style->end1.y, -30, 1e-9);
  EXPECT_NEAR(style->end2.y, winter, 1e-9);
}

TEST(LimitHourLine, StyleWithItsCentreOffTheDialStartsAtItsLowerEndsShadow) {
  // H 50 on a 60 mm dial: the style leaves the dial at (0, -30), 20 mm high; its June
  // noon shadow falls 20 / tan(68.44) further north.
  DialFixture f;
  f.setUp({45, 0, 0, 0}, 60, 50);
  f.drawing.styleGeometry();
  ASSERT_FALSE(f.drawing.style().centreOnDial());
  const std::optional<Segment> line = f.drawing.limitHourLine(1, true, 12);
  ASSERT_TRUE(line);
  EXPECT_NEAR(line->end1.y, -30 + 20 / std::tan(kPi / 4 + kObliquity), 1e-9);
  EXPECT_EQ(line->end2.y, 30);
}

TEST(StyleProfile, FoldedCasterPerpendicularToTheSubStyle) {
  DialFixture f;
  f.setUp({45, 0, 0, 0}, 200, 30);
  f.drawing.styleGeometry();
  const CasterProfile p = f.drawing.styleProfile();
  ASSERT_EQ(p.count, 3);
  // The gnomon folded flat: H long, at right angles to the north-south sub-style.
  EXPECT_NEAR(p.delta[0].x, 30, 1e-9);
  EXPECT_NEAR(p.delta[0].y, 0, 1e-9);
  EXPECT_NEAR(f.drawing.style().substyleAngle, 0, 1e-12);
  // The style folded down runs from the folded tip to the centre.
  EXPECT_NEAR(p.start[2].x + p.delta[2].x, 0, 1e-9);
  EXPECT_NEAR(p.start[2].y + p.delta[2].y, -30, 1e-9);

  f.state().display.Style1.checked = false;
  f.state().display.Gnomon1.checked = true;
  EXPECT_EQ(f.drawing.styleProfile().count, 1);
}

// The sun of an instant in the dial frame, from the sun model.
Vec3 sunAt(const DialState& s, double day, double hours) {
  return sunInDialFrame(s, false, day, hours);
}

TEST(ShadowOutline, StyleWithItsCentreOnTheDialCastsATriangle) {
  DialFixture f;
  f.setUp({45, 0, 0, 0}, 200, 30);
  DialState& s = f.state();
  s.instantDate[3] = 42907;  // 21 June 2017
  s.instantTime[3] = 10.0 / 24;
  f.drawing.styleGeometry();
  const ShadowOutline o = f.drawing.shadowOutline();
  ASSERT_EQ(o.light, Daylight::Lit);
  const Vec3 w = sunAt(s, 42907, 10);
  ASSERT_EQ(o.last, 2);
  const auto& poly = o.points;
  EXPECT_EQ(poly[0], (Point2{0, 0}));
  EXPECT_NEAR(poly[1].x, -30 * w.x / w.z, 1e-9);
  EXPECT_NEAR(poly[1].y, -30 * w.y / w.z, 1e-9);
  EXPECT_NEAR(poly[2].y, -30, 1e-9);
}

TEST(ShadowOutline, StyleEndingAboveTheDialCastsAQuadrilateral) {
  DialFixture f;
  f.setUp({45, 0, 0, 0}, 60, 40);  // centre at (0, -40), off the dial
  DialState& s = f.state();
  s.instantDate[3] = 42907;
  s.instantTime[3] = 11.0 / 24;
  f.drawing.styleGeometry();
  const StyleGeometry g = f.drawing.style();
  ASSERT_GT(g.styleEndHeight, 0.0002);
  const ShadowOutline o = f.drawing.shadowOutline();
  ASSERT_EQ(o.light, Daylight::Lit);
  const Vec3 w = sunAt(s, 42907, 11);
  const Point2 sh{-w.x / w.z, -w.y / w.z};
  // The corners: foot, tip's shadow, shadow of the style end's top, style end; all
  // within the frame here.  The sun is in the east: foot first.
  const Point2 corners[4] = {{0, 0},
                             {40 * sh.x, 40 * sh.y},
                             {g.styleEndX + g.styleEndHeight * sh.x, g.styleEndY + g.styleEndHeight * sh.y},
                             {g.styleEndX, g.styleEndY}};
  ASSERT_EQ(o.last, 3);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(o.points[i].x, corners[i].x, 1e-9) << i;
    EXPECT_NEAR(o.points[i].y, corners[i].y, 1e-9) << i;
  }
}

TEST(ShadowOutline, NightAndShade) {
  DialFixture f;
  f.setUp({45, 0, 90, 0});  // a south wall
  DialState& s = f.state();
  s.instantDate[3] = 42907;
  s.instantTime[3] = 0;  // midnight
  f.drawing.styleGeometry();
  EXPECT_EQ(f.drawing.shadowOutline().light, Daylight::Night);
  s.instantTime[3] = 5.0 / 24;  // the June sun is up in the north-east, behind the wall
  EXPECT_EQ(f.drawing.shadowOutline().light, Daylight::Shade);
  s.instantTime[3] = 12.0 / 24;
  EXPECT_EQ(f.drawing.shadowOutline().light, Daylight::Lit);
}

}  // namespace
}  // namespace helvor
