// The style geometry and the curves the tip's shadow draws on the plane: declination
// arcs, the date and month arcs, the equinoctial and horizon lines.

#include <cmath>
#include <utility>

#include "core/format.h"
#include "core/sun.h"
#include "core/units.h"
#include "drawing/dial_drawing.h"
#include "drawing/shadow_path.h"
#include "drawing/sun_samples.h"

namespace helvor {

namespace {

// The sun at the declination where it enters a sign of the zodiac, k = -3..3 (k = +-3 the
// solstices, 0 the equinoxes), in the mean-sun frame.
Vec3 signSun(int k) {
  return sunOnDeclinationCircle(30.0 * k);
}

bool signArcSelected(int k, int signArcs) {
  if (k == 0) return signArcs % 2 != 0;
  if (k == 3 || k == -3) return signArcs >= 2;
  return signArcs >= 4;
}

}  // namespace

void DialDrawing::styleGeometry() {
  DialState& s = state();
  constexpr double tol = StyleGeometry::kTolerance;
  Vec3 v = dialFromHour(s.orientation(), {0, 0, 1});  // the celestial pole
  if (std::fabs(v.z) < tol) {
    v.z = tol;
    style_.dialType = 0;
  } else if (std::sqrt(v.x * v.x + v.y * v.y) < tol) {
    v.x = 0;
    v.y = tol;
    style_.dialType = 2 * signOf(v.z);
  } else {
    style_.dialType = signOf(v.z);
  }
  const double h = casterHeight();
  const Point2 g = foot();
  style_.styleSlope = std::fabs(v.z) / std::sqrt(v.x * v.x + v.y * v.y);
  style_.centreOffset = {-h * v.x / v.z, -h * v.y / v.z};
  // The sub-style from the foot towards the centre, as far as the dial goes.
  const Segment substyle =
      clipSegment(g.x, g.y, style_.centreOffset.x, style_.centreOffset.y).value_or(Segment{g, g});
  style_.styleStart = substyle.end1;
  style_.styleEndX = substyle.end2.x;
  style_.styleEndY = substyle.end2.y;
  const double dx = style_.styleEndX - g.x;
  const double dy = style_.styleEndY - g.y;
  style_.styleEndHeight = h - std::sqrt(dx * dx + dy * dy) * style_.styleSlope;
  style_.solarShift = s.options.Hvrai.checked ? s.longitude / 15 + s.timeZone : 0;
}

// --- Sampled curves --------------------------------------------------------------------

std::optional<Segment> DialDrawing::shadowPiece(const Vec3& previous, const Vec3& current) const {
  const ShadowStep step = shadowStep(previous, current, state().zenithVec);
  const Point2 g = foot();
  const double h = casterHeight();
  const double x0 = g.x + h * step.start.x;
  const double y0 = g.y + h * step.start.y;
  const double dx = h * step.vector.x;
  const double dy = h * step.vector.y;
  switch (step.kind) {
    case PieceKind::Segment:
      return clipSegment(x0, y0, dx, dy);
    case PieceKind::Ray:
      return clipRay(x0, y0, dx, dy);
    case PieceKind::ReversedRay: {
      std::optional<Segment> piece = clipRay(x0, y0, dx, dy);
      if (piece) std::swap(piece->end1, piece->end2);
      return piece;
    }
    case PieceKind::None:
      break;
  }
  return std::nullopt;
}

Vec3 DialDrawing::refracted(const Vec3& sun) {
  return helvor::refracted(sun, state().zenithVec);
}

bool DialDrawing::farBelowHorizon(const Vec3& sun) const {
  // Below an altitude of -0.05 rad refraction lifts the sun by at most 0.311 * 0.05 +
  // 0.009 = 0.025 rad.  Only for a zenith of unit length, as refraction assumes.
  const Vec3& z = state().zenithVec;
  if (!(z.x * sun.x + z.y * sun.y + z.z * sun.z < -0.05)) return false;
  return std::fabs(z.x * z.x + z.y * z.y + z.z * z.z - 1) < 1e-9;
}

bool DialDrawing::extendRun(Run& run, const Vec3& previous, const Vec3& current, Colour colour) {
  const std::optional<Segment> piece = shadowPiece(previous, current);
  if (!piece) {
    closeRun(run, colour);
    return false;
  }
  if (run.open && run.last == kPolyPoints - 1) {
    // The buffer is full: the run goes on in a new polyline from its last point.
    drawRun(run, colour);
    polyPoints_[0] = polyPoints_[run.last];
    run.last = 0;
  }
  if (!run.open) {
    polyPoints_[0] = piece->end1;
    run.last = 0;
    run.open = true;
  }
  polyPoints_[++run.last] = piece->end2;
  return true;
}

void DialDrawing::drawRun(const Run& run, Colour colour) {
  drawPolyline(std::span<const Point2>(polyPoints_).first(static_cast<std::size_t>(run.last) + 1), colour);
}

void DialDrawing::closeRun(Run& run, Colour colour) {
  if (!run.open) return;
  lastRunEnd_ = polyPoints_[run.last];
  lastRunBefore_ = polyPoints_[run.last > 0 ? run.last - 1 : 0];
  runDrawn_ = true;
  drawRun(run, colour);
  run.open = false;
}

bool DialDrawing::traceDayArc(const Vec3& meanSun, Colour colour) {
  const bool refract = refraction();
  const std::array<double, 5> curve = {CurveInputs::DayArc, meanSun.x, meanSun.y, meanSun.z, 0};
  return traceCurve(curve, kDaySamples, colour, refract,
                    [&](int i) { return frame_(dayTurns_[i].aboutZ(meanSun)); });
}

Vec3 DialDrawing::noonSun(double date) {
  const DialState& s = state();
  const double zone = s.timeZoneSet ? s.timeZone : 0;
  return sunDirection(true, date, sun::kNoonHours + style_.solarShift - zone);
}

void DialDrawing::drawSignArcs(bool text) {
  const int signArcs = state().display.signArcs;
  for (int k = -3; k <= 3; ++k) {
    if (!signArcSelected(k, signArcs)) continue;
    const char* family = k == 0 ? "equinoctial" : std::abs(k) == 3 ? "solstice" : "sign";
    canvas_->tagLines({family, LineLabel::Degrees, std::asin(signSun(k).z) / kRadiansPerDegree});
    if (k == 0 && !refraction()) {
      const std::optional<Segment> line = equinoctialLine();
      if (line) drawLine(colours::kPurple, line->end1, line->end2);
      if (text) description_.equinoctial(line);
      continue;
    }
    traceDayArc(signSun(k), colours::kPurple);
  }
}

std::optional<Segment> DialDrawing::equinoctialLine() const {
  const Vec3& z = state().zenithVec;
  const Point2 c = style_.centreOffset;
  const Point2 g = foot();
  const double h = casterHeight();
  const HorizonCrossing crossing = horizonCrossing({c.x, c.y, -h}, z);
  if (crossing.exists) {
    // From the shadow of the equinox sun on the horizon, along the equinoctial.
    const int sign = signOf(c.y * z.x - c.x * z.y);
    return clipRay(g.x + h * crossing.h.x, g.y + h * crossing.h.y, -sign * c.y, sign * c.x);
  }
  const double k = style_.styleSlope * style_.styleSlope;
  if (!(-z.z * h < (c.x * z.x + c.y * z.y) * k)) return std::nullopt;
  // The whole line, perpendicular to the sub-style through its foot.
  return clipLine(g.x - k * c.x, g.y - k * c.y, c.y, -c.x);
}

void DialDrawing::drawDateArc(bool text) {
  canvas_->tagLines({"date", LineLabel::Date, state().instantDate[3]});
  traceDayArc(noonSun(state().instantDate[3]), colours::kTeal);
  if (text) description_.dateArc();
}

void DialDrawing::drawMonthArcs() {
  const DisplayOptions& d = state().display;
  // The first day of the twelve months from July 2017 to June 2018; the first month of
  // each half is dotted.
  const auto half = [this](int year, int firstMonth, Colour colour) {
    for (int month = firstMonth; month < firstMonth + 6; ++month) {
      penStyle_ = month == firstMonth ? PenStyle::Dotted : PenStyle::Solid;
      const double day = dayNumber(year, month, 1);
      canvas_->tagLines({"month", LineLabel::Date, day});
      traceDayArc(noonSun(day), colour);
    }
    penStyle_ = PenStyle::Solid;
  };
  if (d.EteAutomne2.checked) half(2017, 7, colours::kRed);
  if (d.HiverPrintemps2.checked) half(2018, 1, colours::kBlue);
}

void DialDrawing::drawHorizon(bool text) {
  const Vec3& z = state().zenithVec;
  if (z.x == 0 && z.y == 0) {
    if (text) description_.horizon(false, std::nullopt);
    return;
  }
  canvas_->tagLines({"horizon"});
  const Point2 g = foot();
  const double t = z.z * casterHeight() / (z.x * z.x + z.y * z.y);
  const std::optional<Segment> line = clipLine(g.x + t * z.x, g.y + t * z.y, -z.y, z.x);
  if (line) drawLine(colours::kMaroon, line->end1, line->end2);
  if (text) description_.horizon(true, line);
}

}  // namespace helvor
