// The hour lines with their subdivisions, their useful part and labels, the analemma
// halves and the refraction-bent hour lines, the folded shadow-caster and the shadow of
// the drawn instant.

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/format.h"
#include "drawing/dial_drawing.h"
#include "drawing/shadow_path.h"
#include "drawing/sun_samples.h"

namespace helvor {

namespace {

// First days of the two analemma halves: 22 June 2017 (July to December) and 21 December
// 2017 (January to June).
constexpr std::array<double, 2> kAnalemmaStart = {42908, 43090};
// Line indices beyond this cannot stand for a lit hour; they only come from broken input.
constexpr double kIndexLimit = 1e9;

double nearestHalf(double v) {
  return roundTo(v, 2);
}

long long lineIndex(double v) {
  return static_cast<long long>(std::clamp(v, -kIndexLimit, kIndexLimit));
}

// Lines per hour: 1, 2, 4 or 6; anything else read from a broken file stays within that.
int hourDivisionsOf(const DialState& s) {
  return std::clamp(s.display.hourDivisions, 1, 6);
}

}  // namespace

HourLineRange DialDrawing::hourLineRange() const {
  const DialState& s = state();
  const double d = hourDivisionsOf(s);
  HourLineRange r;
  const double first = std::floor(nearestHalf(d * s.litHourFrom));
  const double last = std::min(std::ceil(nearestHalf(d * s.litHourTo)), first + 24 * d - 1);
  if (!std::isfinite(first) || !std::isfinite(last) || std::fabs(first) > kIndexLimit) return r;
  r.first = lineIndex(first);
  r.last = lineIndex(last);
  const double gapAfter = std::ceil(nearestHalf(d * s.litHourFrom2));
  const double gapBefore = std::floor(nearestHalf(d * s.litHourTo2));
  if (std::isfinite(gapAfter) && std::isfinite(gapBefore)) {
    r.gapAfter = lineIndex(gapAfter);
    r.gapBefore = lineIndex(gapBefore);
  }
  return r;
}

Point2 DialDrawing::hourDirection(double u) {
  const Vec3 v = dialFromHour(state().orientation(), rotatedZ({1, 0, 0}, hourAngle(style_.solarShift + u)));
  const double h = casterHeight();
  const Point2 c = style_.centreOffset;
  return {-h * v.x - v.z * c.x, -h * v.y - v.z * c.y};
}

std::optional<Segment> DialDrawing::limitHourLine(int a, bool styleType, double hours) {
  const DialState& s = state();
  const double angle = hourAngle(hours);
  const auto solstice = [&](double sign) {
    return dialFromHour(s.orientation(),
                        rotatedZ({kDrawingCosObliquity, 0, sign * a * kDrawingSinObliquity}, angle));
  };
  const ShadowStep step = shadowStep(solstice(1), solstice(-1), s.zenithVec);
  const bool centreOnDial = style_.styleEndHeight < StyleGeometry::kTolerance;
  const int code = static_cast<int>(step.kind) + (styleType ? 4 : 0) + (styleType && centreOnDial ? 4 : 0);

  const Point2 g = foot();
  const double h = casterHeight();
  const Point2 se = style_.styleEnd();
  const double hs = style_.styleEndHeight;
  const Point2 p = step.start;
  const Point2 q = step.vector;
  // The tip's shadow at the second solstice, where every useful part ends.
  const Point2 tipEnd = plus(g, times(h, plus(p, q)));
  const auto segment = [this](Point2 from, Point2 to) {
    return clipSegment(from.x, from.y, to.x - from.x, to.y - from.y);
  };
  const auto ray = [this](Point2 from, Point2 along, bool reversed) {
    std::optional<Segment> piece = clipRay(from.x, from.y, along.x, along.y);
    if (piece && reversed) std::swap(piece->end1, piece->end2);
    return piece;
  };
  switch (code) {
    case 1:
      return segment(plus(g, times(h, p)), tipEnd);
    case 2:
    case 3:
      return ray(plus(g, times(h, p)), times(h, q), code == 3);
    case 5:
      return segment(plus(se, times(hs, p)), tipEnd);
    case 6:
    case 7:
      return ray(plus(se, times(hs, p)), q, code == 7);
    case 9:
      return segment(se, tipEnd);
    case 10:
    case 11:
      return ray(se, q, code == 11);
    default:
      return std::nullopt;
  }
}

CasterProfile DialDrawing::styleProfile() {
  const Point2 c = style_.centreOffset;
  double sx = style_.styleSlope * c.x;
  double sy = style_.styleSlope * c.y;
  if (c.x < 0) {
    sx = -sx;
    sy = -sy;
  }
  // Perpendicular to the sub-style, as long as the caster is high.
  const Point2 p{-sy, sx};
  style_.substyleAngle = std::atan2(sx, -sy);
  const Point2 g = foot();
  CasterProfile profile;
  profile.count = 1;
  profile.start[0] = g;
  profile.delta[0] = p;
  if (state().display.Style1.checked) {
    const double h = casterHeight();
    const double ratio = h != 0 ? style_.styleEndHeight / h : 0;
    const Point2 se = style_.styleEnd();
    profile.count = 3;
    profile.start[1] = se;
    profile.delta[1] = times(ratio, p);
    profile.start[2] = plus(g, p);
    profile.delta[2] = plus(minus(se, g), times(ratio - 1, p));
  }
  return profile;
}

ShadowOutline DialDrawing::shadowOutline() {
  DialState& s = state();
  double instant = s.instantDate[3] + s.instantTime[3] + s.clockOffset;
  if (s.desktopMode) {
    instant = s.options.Locc.checked || s.options.Hvrai.checked ? dial_.host.nowUtc() + s.timeZone / 24
                                                                : dial_.host.nowLocal() + s.clockOffset;
  }
  const double day = std::floor(instant);
  const Vec3 w = sunInDialFrame(s, s.placeRefracts(), day, 24 * (instant - day));
  ShadowOutline outline;
  const Vec3& z = s.zenithVec;
  outline.sun = w;
  if (z.x * w.x + z.y * w.y + z.z * w.z < 0) return outline;
  if (w.z < 0) {
    outline.light = Daylight::Shade;
    return outline;
  }
  outline.light = Daylight::Lit;
  outline.offset = shadowOffset(w);
  if (!s.display.Style1.checked) return outline;

  // The shadow of the style plate: foot, tip, top of the style end, style end.
  const Point2 g = foot();
  const double h = casterHeight();
  const Point2 se = style_.styleEnd();
  const double hs = style_.styleEndHeight;
  std::array<Point2, 4> corner{};
  int n = 0;
  corner[n] = g;
  corner[++n] = plus(g, times(h, outline.offset));
  if (hs > StyleGeometry::kTolerance) corner[++n] = plus(se, times(hs, outline.offset));
  corner[++n] = se;
  const bool reversed = (se.x - g.x) * w.y - (se.y - g.y) * w.x < 0;
  const auto visited = [&](int j) { return reversed ? corner[n - j] : corner[j]; };

  const double frameEdge = roundTo(s.dialXMax + view_.marginX(), 1000);
  auto& points = outline.points;
  int count = 0;
  points[count++] = visited(0);
  for (int j = 0; j < n; ++j) {
    const Point2 a = visited(j);
    const Point2 b = visited(j + 1);
    const std::optional<Segment> edge = clipSegmentToFrame(a.x, a.y, b.x - a.x, b.y - a.y);
    if (!edge) continue;
    if (edge->end1 == a) {
      points[count++] = edge->end2;
      continue;
    }
    // The edge comes back into the frame: go round the frame corner between the exit
    // and the entry when they lie on sides of different directions.
    const Point2 previous = points[count - 1];
    if (edge->end1.x != previous.x && edge->end1.y != previous.y) {
      if (roundTo(std::fabs(edge->end1.x), 1000) == frameEdge)
        points[count++] = {edge->end1.x, previous.y};
      else
        points[count++] = {previous.x, edge->end1.y};
    }
    points[count++] = edge->end1;
    points[count++] = edge->end2;
  }
  outline.last = count - 1;
  return outline;
}

// --- Drawing the hour lines ------------------------------------------------------------

void DialDrawing::drawHourLines(bool text) {
  const HourLineRange range = hourLineRange();
  for (long long n = range.first; n <= range.last; ++n)
    if (!range.skipped(n)) drawHourLine(n, text);
}

void DialDrawing::prepareSampling() {
  frame_ = state().orientation().rotation();
  curveSuns_.beginDrawing();
}

void DialDrawing::prepareSampleSuns() {
  for (int i = 0; i < kDaySamples; ++i) dayTurns_[i] = AxisTurn(hourAngle(i / 4.0));
  // Without the complete location every analemma sun is taken at noon UT of its date,
  // the same for every hour line of every drawing.
  for (int half = 0; half < 2; ++half)
    for (int j = 0; j < kAnalemmaSamples; ++j) {
      analemmaSuns_[half * kAnalemmaSamples + j] =
          sunDirection(true, kAnalemmaStart[half] + 7.0 * j, sun::kNoonHours);
    }
  for (int i = 0; i < kRefractedSamples; ++i) refractedSuns_[i] = sunOnDeclinationCircle(6.0 * (i - 15));
}

bool DialDrawing::traceAnalemma(const AxisTurn& hour, double hours, int half, Colour colour) {
  const DialState& s = state();
  const bool refract = refraction();
  const bool zoneClock = s.options.Locc.checked;
  // The sun at the dial's clock hour on each date, as sunInDialFrame gives it.
  const std::array<double, 5> curve = {CurveInputs::Analemma, hours, static_cast<double>(half),
                                       zoneClock ? 1.0 : 0.0, zoneClock ? s.timeZone : 0.0};
  return traceCurve(curve, kAnalemmaSamples, colour, refract, [&](int j) {
    const Vec3 meanSun = zoneClock ? sunDirection(true, kAnalemmaStart[half] + 7.0 * j, hours - s.timeZone)
                                   : analemmaSuns_[half * kAnalemmaSamples + j];
    return frame_(hour.aboutZ(meanSun));
  });
}

bool DialDrawing::traceRefractedHourLine(const AxisTurn& hour, double hours) {
  const std::array<double, 5> curve = {CurveInputs::RefractedHourLine, hours, 0, 0, 0};
  return traceCurve(curve, kRefractedSamples, colours::kBlack, true,
                    [&](int i) { return frame_(hour.aboutZ(refractedSuns_[i])); });
}

void DialDrawing::drawHourLine(long long n, bool text) {
  const DialState& s = state();
  const DisplayOptions& d = s.display;
  const int divisions = hourDivisionsOf(s);
  const double u = static_cast<double>(n) / divisions;
  const bool fullHour = n % divisions == 0;
  const double hours = style_.solarShift + u;
  penStyle_ = fullHour ? PenStyle::Solid : PenStyle::Dotted;

  const AxisTurn hour(hourAngle(hours));
  bool analemma = false;
  canvas_->tagLines({"analemma_jul_dec", LineLabel::ClockHour, u});
  if (d.EteAutomne1.on() && traceAnalemma(hour, hours, 0, colours::kRed)) analemma = true;
  canvas_->tagLines({"analemma_jan_jun", LineLabel::ClockHour, u});
  if (d.HiverPrintemps1.on() && traceAnalemma(hour, hours, 1, colours::kBlue)) analemma = true;
  canvas_->tagLines({"hour", LineLabel::ClockHour, u});
  if (refractedHourLines() && traceRefractedHourLine(hour, hours)) analemma = true;

  const Point2 direction = hourDirection(u);
  const Point2 c = centre();
  // A piece clipped to a single point (a centre on the dial's edge, the line leaving the
  // dial there) is not visible: no line, no label, no report line.
  const auto visible = [](const std::optional<Segment>& piece) {
    return piece && piece->end1 != piece->end2;
  };
  std::optional<Segment> line = clipRay(c.x, c.y, direction.x, direction.y);
  if (!visible(line)) return;
  if (!d.Lighor1.checked || d.LhLim.checked)
    line = limitHourLine(signOf(style_.dialType), d.Style1.checked, hours);
  const bool ok = visible(line);
  if (ok && d.Lighor1.checked && !refractedHourLines()) {
    drawLine(colours::kBlack, line->end1, line->end2);
    if (text) description_.hourLine(u, *line, style_);
  }
  if (!fullHour || !ok || !(d.Lighor1.checked || analemma)) return;
  Point2 labelDirection = direction;
  if (!d.Lighor1.checked || d.LhLim.checked) {
    // Along the sub-style, from the centre's side towards the anchor.
    const Point2 offset = style_.centreOffset;
    labelDirection = times(signOf(dot(minus(line->end2, c), offset)), offset);
  }
  placeLabel(formatDateTime("h", u / 24, dial_.catalog), line->end2, labelDirection);
  if (d.HeuresEte1.checked && !s.options.Hvrai.checked)
    placeSummerNumber(u, line->end1, line->end2, labelDirection);
}

}  // namespace helvor
