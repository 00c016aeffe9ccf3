// What the drawing shows on planes and options the other tests pass by: the hour lines of
// walls between the cardinal ones, and each choice of the "Signes" menu on its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "drawing/dial_fixture.h"

namespace helvor {
namespace {

using test::CanvasCall;
using test::DialFixture;

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;

// The lit hours of a vertical wall declining d degrees (west positive) at latitude phi
// run from the sunrise of a sun at -delta0 to the sunset of one at +delta0, where the
// wall's plane meets the horizon: sin(delta0) = cos(phi) sin(d).  At 45 N, 30 degrees
// west: 7.48 h to 19.48 h, whose nearest half-hours are 7 h 30 and 19 h 30: the lines of
// 7 h to 20 h.  Turned 30 degrees east: 4.52 h to 16.52 h, the lines of 4 h to 17 h.
TEST(DecliningWalls, HaveTheHourLinesOfTheirLitHours) {
  struct Case {
    double latitude, declination;
    long long first, last;
  };
  for (const Case c : {Case{45, 30, 7, 20}, Case{45, -30, 4, 17}}) {
    SCOPED_TRACE(c.declination);
    DialFixture f;
    f.state().display.hourDivisions = 1;
    f.setUp({c.latitude, c.declination, 90, 0});
    const HourLineRange r = f.drawing.hourLineRange();
    EXPECT_EQ(r.first, c.first);
    EXPECT_EQ(r.last, c.last);
    for (long long n = r.first; n <= r.last; ++n) EXPECT_FALSE(r.skipped(n)) << n;
  }
}

// The distance from the caster's foot to the nearest point of each purple curve drawn.
std::vector<double> purpleArcsNearestDistances(const DialFixture& f) {
  std::vector<double> out;
  for (const CanvasCall& c : f.canvas.of(CanvasCall::Kind::Polyline, colours::kPurple)) {
    double nearest = std::numeric_limits<double>::infinity();
    for (const Point2& p : c.points) nearest = std::min(nearest, std::hypot(p.x, p.y));
    out.push_back(nearest);
  }
  return out;
}

bool hasArcAt(const std::vector<double>& distances, double expected) {
  return std::any_of(distances.begin(), distances.end(),
                     [&](double d) { return std::fabs(d - expected) < 0.3; });
}

// A 30 mm caster on a horizontal dial at 45 N: at noon the shadow of the sun at
// declination delta is 30 / tan(45 + delta) long, the nearest point of that day's arc to
// the foot.  The solstices (23.44 degrees): 11.85 mm and 75.87 mm; the other signs' arcs
// (11.47 and 20.15 degrees either side): 19.87, 45.30, 13.89 and 64.76 mm.  The equinox
// is the straight equinoctial line.
TEST(SignArcs, EachChoiceDrawsItsArcsAndNoOther) {
  const auto noonShadow = [](double declination) { return 30 / std::tan((45 + declination) * kDeg); };
  const double solstices[] = {noonShadow(23.44), noonShadow(-23.44)};
  const double others[] = {noonShadow(11.47), noonShadow(-11.47), noonShadow(20.15), noonShadow(-20.15)};
  struct Case {
    int signArcs;  // 1 the equinoctial, 2 the solstices, 3 both, 7 every sign
    bool equinoctial, solstice, everySign;
  };
  for (const Case c : {Case{1, true, false, false}, Case{2, false, true, false}, Case{3, true, true, false},
                       Case{7, true, true, true}}) {
    SCOPED_TRACE(c.signArcs);
    DialFixture f;
    f.setUp({45, 0, 0, 0});
    f.state().display.Lighor1.checked = false;
    f.state().display.signArcs = c.signArcs;
    f.drawing.drawDial(false, false, false);
    const std::vector<double> arcs = purpleArcsNearestDistances(f);
    EXPECT_EQ(!f.canvas.of(CanvasCall::Kind::Line, colours::kPurple).empty(), c.equinoctial);
    for (const double d : solstices) EXPECT_EQ(hasArcAt(arcs, d), c.solstice) << d;
    for (const double d : others) EXPECT_EQ(hasArcAt(arcs, d), c.everySign) << d;
  }
}

}  // namespace
}  // namespace helvor
