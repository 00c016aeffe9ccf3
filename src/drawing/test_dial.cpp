// The test page's dial: a simplified dial of the test plane and place drawn straight from
// the formulas (hour lines, analemmas, the style's triangle, the declination arcs), so
// that it can be compared with the dial drawn from the solution.  Every point is a dial
// point in millimetres, offset by the foot of the final shadow-caster.

#include <algorithm>
#include <cmath>

#include "drawing/test_dial.h"

#include "core/format.h"
#include "core/test_page.h"
#include "drawing/dial_drawing.h"
#include "drawing/shadow_path.h"
#include "drawing/sun_samples.h"

namespace helvor {

namespace {

// The analemma samples: one every 10 days over a year from 1 January 2020.
constexpr double kTestAnalemmaFirstDay = 43831;
constexpr double kTestAnalemmaStep = 10;
constexpr int kTestAnalemmaSamples = 37;
constexpr int kTestAnalemmaFirstHalfLast = 18;  // the last sample of January to June
// The declination arcs: the sign boundaries m = -3..3 (30 degrees of solar longitude
// apart), sampled every quarter hour round the day.
constexpr int kSignBoundary = 3;
constexpr double kDegreesPerSign = 30;
constexpr int kTestArcSamples = 97;
constexpr double kTestArcSamplesPerHour = 4;
// Hour lines of a broken interval: a day and a half at most.
constexpr long long kMostHourLines = 36;
constexpr double kIndexLimit = 1e9;
constexpr int kClockHours = 24;  // hours of the clock face

// The hour angle of the test dial's clock hour k from the place's meridian: the zone
// clock of the test time zone at the test longitude.
double testHourAngle(const DialState& s, double k) {
  return hourAngle(k - s.testTimeZone) - s.testLongitude;
}

// The nearest whole hour, ties to even, within the range of line indices.
long long nearestHour(double hours) {
  return static_cast<long long>(std::nearbyint(std::clamp(hours, -kIndexLimit, kIndexLimit)));
}

// The hour label of a clock hour, as a time of day.
std::string hourLabel(long long k, const Catalog& catalog) {
  const long long hour = ((k % kClockHours) + kClockHours) % kClockHours;
  return formatDateTime("h", static_cast<double>(hour) / kClockHours, catalog);
}

void drawTestHourLine(DialDrawing& drawing, long long k, Point2 centreOffset) {
  const DialState& s = drawing.dial().state;
  const double h = drawing.casterHeight();
  const Point2 foot = drawing.foot();
  const Vec3 v =
      toTestDialFrame(s, testHourToLocal(s, rotatedZ({1, 0, 0}, testHourAngle(s, static_cast<double>(k)))));
  const Point2 direction{-h * v.x - v.z * centreOffset.x, -h * v.y - v.z * centreOffset.y};
  const Point2 c{foot.x + centreOffset.x, foot.y + centreOffset.y};
  const std::optional<Segment> line = drawing.clipLine(c.x, c.y, direction.x, direction.y);
  if (!line) return;
  // The label goes where the line leaves the dial, half the margin back inside.
  const auto along = [&](Point2 p) { return (p.x - c.x) * direction.x + (p.y - c.y) * direction.y; };
  const Point2 exit = along(line->end2) >= along(line->end1) ? line->end2 : line->end1;
  if (s.display.Lighor1.checked) drawing.drawLine(colours::kBlack, line->end1, line->end2);
  drawing.placeLabel(hourLabel(k, drawing.dial().catalog), exit, {-direction.x, -direction.y});
}

// One sample of a test curve, the sun in the test dial frame: a visible sample extends the
// curve by the segment from the previous one, clipped to the dial; a hidden one breaks it.
void extendTestCurve(DialDrawing& drawing, bool visible, const Vec3& sun, Point2& previous, bool& open,
                     Colour colour) {
  if (!visible) {
    open = false;
    return;
  }
  const Point2 offset = shadowOffset(sun);
  const Point2 foot = drawing.foot();
  const double h = drawing.casterHeight();
  const Point2 p{foot.x + h * offset.x, foot.y + h * offset.y};
  if (open) drawing.drawClippedSegment(colour, previous, {p.x - previous.x, p.y - previous.y});
  previous = p;
  open = true;
}

void drawTestAnalemma(DialDrawing& drawing, long long k) {
  const DialState& s = drawing.dial().state;
  const double hours = static_cast<double>(k);
  const AxisTurn hour(testHourAngle(s, hours));
  const Rotation toTestDial = testDialRotation(s);
  Point2 previous;
  bool open = false;
  for (int j = 0; j < kTestAnalemmaSamples; ++j) {
    Vec3 sun = testHourToLocal(
        s, hour.aboutZ(sunDirection(true, kTestAnalemmaFirstDay + kTestAnalemmaStep * j, hours)));
    bool visible = sun.z > 0;  // above the horizon
    if (visible) {
      sun = toTestDial(sun);
      visible = sun.z > 0;  // in front of the plane
    }
    extendTestCurve(drawing, visible, sun, previous, open,
                    j <= kTestAnalemmaFirstHalfLast ? colours::kBlue : colours::kRed);
  }
}

void drawTestStyle(DialDrawing& drawing, Point2 centreOffset) {
  const double h = drawing.casterHeight();
  const Point2 f = drawing.foot();
  drawing.drawClippedSegment(colours::kBlack, f, centreOffset);
  const double r = std::hypot(centreOffset.x, centreOffset.y);
  if (!(r > 0) || !std::isfinite(r)) return;
  // The gnomon's tip laid down across the sub-style, then the style back to the centre.
  const double a = std::fabs(centreOffset.x) * h / r;
  const double b = (centreOffset.x < 0 ? -centreOffset.y : centreOffset.y) * h / r;
  drawing.drawClippedToFrame(colours::kGreen, f, {-b, a});
  drawing.drawClippedToFrame(colours::kGreen, {f.x + centreOffset.x, f.y + centreOffset.y},
                             {-b - centreOffset.x, a - centreOffset.y});
}

void drawTestDeclinationArcs(DialDrawing& drawing) {
  const DialState& s = drawing.dial().state;
  const Rotation toTestDial = testDialRotation(s);
  for (int m = -kSignBoundary; m <= kSignBoundary; ++m) {
    const Vec3 start = sunOnDeclinationCircle(kDegreesPerSign * m);
    Point2 previous;
    bool open = false;
    for (int n = 0; n < kTestArcSamples; ++n) {
      Vec3 sun =
          testHourToLocal(s, rotatedZ(start, static_cast<double>(n * kRadPerHour / kTestArcSamplesPerHour)));
      bool visible = !(sun.z < 0);  // not below the horizon
      if (visible) {
        sun = toTestDial(sun);
        visible = sun.z > 0;
      }
      extendTestCurve(drawing, visible, sun, previous, open, colours::kPurple);
    }
  }
}

}  // namespace

void drawTestDial(DialDrawing& drawing) {
  const DialState& s = drawing.dial().state;
  const DisplayOptions& d = s.display;
  const TestCentre c = testCentre(s, drawing.casterHeight());
  const Point2 centreOffset{c.x, c.y};

  drawing.beginDrawing();
  drawing.drawOutlineAndFrame(false);
  drawing.drawPoint(colours::kBlack, drawing.foot());

  const bool finite = std::isfinite(s.litHourFrom) && std::isfinite(s.litHourTo);
  const long long first = finite ? nearestHour(s.litHourFrom) : 0;
  const long long last = finite ? std::min(nearestHour(s.litHourTo), first + kMostHourLines) : -1;
  const long long gapAfter = std::isfinite(s.litHourFrom2) ? nearestHour(s.litHourFrom2) : 0;
  const long long gapBefore = std::isfinite(s.litHourTo2) ? nearestHour(s.litHourTo2) : 0;
  // The first hour again, a day later.
  const long long wrapped = finite ? nearestHour(s.litHourTo) - kClockHours : 0;
  for (long long k = first; k <= last; ++k) {
    if ((gapAfter < k && k < gapBefore) || k == wrapped) continue;
    drawTestHourLine(drawing, k, centreOffset);
    if (d.HiverPrintemps1.checked || d.EteAutomne1.checked) drawTestAnalemma(drawing, k);
  }
  if (d.Style1.checked || d.Gnomon1.checked) drawTestStyle(drawing, centreOffset);
  if (d.SgTou.checked) drawTestDeclinationArcs(drawing);
  drawing.canvas().endDrawing();
  drawing.dial().host.repaintDrawing();
}

}  // namespace helvor
