#include "core/accuracy.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/command.h"
#include "core/format.h"
#include "core/help_page.h"
#include "core/numbers.h"
#include "core/report.h"
#include "core/solution.h"
#include "core/sun.h"
#include "core/survey_fit.h"
#include "core/units.h"

namespace helvor {

namespace {

constexpr double kMinutesPerDay = kHoursPerDay * kMinutesPerHour;

// Catalog texts.
const char* const kClockPattern = "hh:nn";

const char* const kLineBreak = "\r\n";
const char* const kMillimetres = " mm";
const char* const kMinutes = " min";

// The rotation from the hour frame to the dial frame of an orientation, as a matrix:
// Z(gamma) Y(beta) Z(alpha) worked out once, so that every direction after that costs a few
// products instead of six sines and cosines.
class RotationMatrix {
 public:
  explicit RotationMatrix(const Orientation& o) {
    m_ = matrixProduct(zTurn(o.gamma), matrixProduct(yTurn(o.beta), zTurn(o.alpha)));
  }
  explicit RotationMatrix(const Matrix3& m) : m_(m) {}
  Vec3 toDial(const Vec3& v) const { return {dot(row(0), v), dot(row(1), v), dot(row(2), v)}; }
  Vec3 toHour(const Vec3& v) const {
    return {m_[0][0] * v.x + m_[1][0] * v.y + m_[2][0] * v.z,
            m_[0][1] * v.x + m_[1][1] * v.y + m_[2][1] * v.z,
            m_[0][2] * v.x + m_[1][2] * v.y + m_[2][2] * v.z};
  }
  // The celestial pole and the hour frame's x and y axes in the dial frame.
  Vec3 dialAxis(int i) const { return {m_[0][i], m_[1][i], m_[2][i]}; }
  // The dial's normal in the hour frame.
  Vec3 normalInHourFrame() const { return row(2); }

 private:
  Vec3 row(int i) const { return {m_[i][0], m_[i][1], m_[i][2]}; }
  // The matrices of rotatedZ and rotatedY.
  static Matrix3 zTurn(double a) {
    const double c = std::cos(a), s = std::sin(a);
    return {{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}};
  }
  static Matrix3 yTurn(double a) {
    const double c = std::cos(a), s = std::sin(a);
    return {{{c, 0, -s}, {0, 1, 0}, {s, 0, c}}};
  }
  Matrix3 m_{};
};

// The hour line of hour angle h on the dial: a x + b y = c, the trace on the plane of the
// plane through the caster's tip that holds the pole and the sun at that hour angle.
// The coefficients are products of unit vectors and millimetres: no overflow to guard.
struct HourLine {
  double a = 0, b = 0, c = 0;
  bool exists() const { return a != 0 || b != 0; }
  double distance(double x, double y) const {
    return std::fabs(a * x + b * y - c) / std::sqrt(a * a + b * b);
  }
};

// The direction of hour angle h on the celestial equator: (cos h, -sin h, 0).
struct HourDirection {
  double cosH = 1, sinH = 0;
};

HourLine hourLine(const RotationMatrix& r, const Vec3& nodus, const HourDirection& h) {
  const Vec3 x = r.dialAxis(0), y = r.dialAxis(1);
  const Vec3 meridian{h.cosH * x.x - h.sinH * y.x, h.cosH * x.y - h.sinH * y.y, h.cosH * x.z - h.sinH * y.z};
  const Vec3 n = cross(r.dialAxis(2), meridian);
  return {n.x, n.y, dot(n, nodus)};
}

// The change of hour angle from a sun of the hour frame to another: the angle between
// their projections on the equator.
double hourAngleChange(const Vec3& from, const Vec3& to) {
  return std::fabs(std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y));
}

// The ends of the hour lines of every whole hour at the dial's edge, where the accuracy is
// measured: the ends a shadow can reach in the year (the sun between the solstices, above
// the horizon of a known place), or every end when the shadow reaches none.
struct EdgeEnd {
  HourDirection hour;  // of the hour line
  double x = 0, y = 0;
  Vec3 toSun;           // in the dial frame, from the end to the caster's tip
  Vec3 sunInHourFrame;  // the same sun in the hour frame
};
constexpr int kHours = 24;
constexpr int kMaxEnds = kHours * 4;

class EdgeEnds {
 public:
  EdgeEnds(const RotationMatrix& r, const DialGeometry& d) {
    std::array<EdgeEnd, kMaxEnds> all{};
    int allCount = 0;
    const Vec3 zenith = placeZenith(d.place.latitude, d.place.meridian);
    for (int hour = 0; hour < kHours; ++hour) {
      const double h = (hour - kHours / 2) * kPi / (kHours / 2);
      const HourDirection direction{std::cos(h), std::sin(h)};
      const HourLine line = hourLine(r, d.nodus, direction);
      if (!line.exists()) continue;
      forEachEdgeCrossing(line, d, [&](double x, double y) {
        const Vec3 toSun = unit(minus(d.nodus, {x, y, 0}));
        const Vec3 inHourFrame = r.toHour(toSun);
        const EdgeEnd end{direction, x, y, toSun, inHourFrame};
        all[static_cast<std::size_t>(allCount++)] = end;
        const bool betweenSolstices = std::fabs(declinationOf(inHourFrame)) <= sun::kObliquity;
        const bool aboveHorizon = !d.place.known || dot(inHourFrame, zenith) >= 0;
        if (betweenSolstices && aboveHorizon) ends_[static_cast<std::size_t>(count_++)] = end;
      });
    }
    if (count_ == 0) {
      ends_ = all;
      count_ = allCount;
    }
  }
  const EdgeEnd* begin() const { return ends_.data(); }
  const EdgeEnd* end() const { return ends_.data() + count_; }

 private:
  // The points where the line crosses the four edges of the dial.
  template <class Visit>
  static void forEachEdgeCrossing(const HourLine& l, const DialGeometry& d, Visit visit) {
    for (const double x : {d.xMin, d.xMax}) {
      if (l.b == 0) continue;
      const double y = (l.c - l.a * x) / l.b;
      if (y >= d.yMin && y <= d.yMax) visit(x, y);
    }
    for (const double y : {d.yMin, d.yMax}) {
      if (l.a == 0) continue;
      const double x = (l.c - l.b * y) / l.a;
      if (x > d.xMin && x < d.xMax) visit(x, y);
    }
  }

  std::array<EdgeEnd, kMaxEnds> ends_{};
  int count_ = 0;
};

// The plane's declination and inclination relative to the reference place; without a
// place, relative to the equivalent horizontal dial of the solved plane.
struct PlaneAngles {
  double declination = 0;
  double inclination = 0;
  bool horizontal = false;
};

ReferencePlace equivalentHorizontalPlace(const RotationMatrix& solved) {
  const Vec3 normal = solved.normalInHourFrame();
  return {true, declinationOf(normal), -std::atan2(normal.y, normal.x)};
}

// The normal carried into the local horizontal frame of the place: x south, y east, z
// zenith.
class LocalHorizon {
 public:
  explicit LocalHorizon(const ReferencePlace& place)
      : x_(toLocal({1, 0, 0}, place)), y_(toLocal({0, 1, 0}, place)), z_(toLocal({0, 0, 1}, place)) {}
  PlaneAngles planeAngles(const RotationMatrix& r) const {
    const Vec3 normal = r.normalInHourFrame();
    const Vec3 n{normal.x * x_.x + normal.y * y_.x + normal.z * z_.x,
                 normal.x * x_.y + normal.y * y_.y + normal.z * z_.y,
                 normal.x * x_.z + normal.y * y_.z + normal.z * z_.z};
    return {std::atan2(-n.y, n.x), safeAcos(n.z), std::hypot(n.x, n.y) < kPerpendicular};
  }

 private:
  static Vec3 toLocal(const Vec3& v, const ReferencePlace& place) {
    return rotatedY(rotatedZ(v, -place.meridian), kHalfPi - place.latitude);
  }
  Vec3 x_, y_, z_;  // the hour frame's axes in the local frame
};

// The largest errors of the moved solutions against the solved one.
struct LargestErrors {
  double declination = 0, inclination = 0, time = 0, edge = 0;
  void take(double& largest, double value) { largest = std::max(largest, value); }
};

void compareWithSolved(const RotationMatrix& moved, const DialGeometry& d, const LocalHorizon& horizon,
                       const PlaneAngles& solvedAngles, const EdgeEnds& ends, LargestErrors& e) {
  const PlaneAngles angles = horizon.planeAngles(moved);
  if (!solvedAngles.horizontal)
    e.take(e.declination, std::fabs(angleRemainder(angles.declination - solvedAngles.declination)));
  e.take(e.inclination, std::fabs(angles.inclination - solvedAngles.inclination));
  for (const EdgeEnd& end : ends) {
    const HourLine line = hourLine(moved, d.nodus, end.hour);
    if (line.exists()) e.take(e.edge, line.distance(end.x, end.y));
    e.take(e.time, hourAngleChange(end.sunInHourFrame, moved.toHour(end.toSun)));
  }
}

// The five measured lengths, each moved by plus and minus the marking accuracy.
constexpr int kMovedMarks = 10;
ShadowMarks movedMarks(const ShadowMarks& marks, int index, double step) {
  ShadowMarks m = marks;
  double* lengths[] = {&m.g, &m.x1, &m.y1, &m.x2, &m.y2};
  *lengths[index / 2] += index % 2 == 0 ? step : -step;
  return m;
}

}  // namespace

std::optional<double> readMarkingAccuracy(std::string_view text) {
  const auto value = readDecimalNumber(text);
  if (!value || !(*value > 0 && *value <= kMaxMarkingAccuracy)) return std::nullopt;
  return value;
}

DialGeometry dialGeometry(const DialState& s, double placeMeridianAngle) {
  DialGeometry d;
  d.nodus = s.options.Hautf.checked ? Vec3{s.finalGnomonX, s.finalGnomonY, s.finalGnomonHeight}
                                    : Vec3{0, 0, s.gnomonHeight};
  d.xMin = s.dialXMin;
  d.xMax = s.dialXMax;
  d.yMin = s.dialYMin;
  d.yMax = s.dialYMax;
  if (s.options.Limite.checked) d.place = {true, radians(s.latitude), placeMeridianAngle};
  return d;
}

AccuracyWarning edgeWarning(double edgeError, double smallerSide) {
  if (!(edgeError <= kUselessEdgeFraction * smallerSide)) return AccuracyWarning::Useless;
  if (edgeError > kPoorEdgeFraction * smallerSide) return AccuracyWarning::Poor;
  return AccuracyWarning::None;
}

AccuracyWarning timeWarning(double timeError) {
  const double minutes = minutesOfTime(timeError);
  if (!(minutes <= kUselessTimeMinutes)) return AccuracyWarning::Useless;
  if (minutes > kPoorTimeMinutes) return AccuracyWarning::Poor;
  return AccuracyWarning::None;
}

AccuracyWarning accuracyWarning(double edgeError, double smallerSide, double timeError) {
  return std::max(edgeWarning(edgeError, smallerSide), timeWarning(timeError));
}

DialAccuracy dialAccuracy(const MarkingSetup& setup, const Orientation& solved, double markingAccuracy) {
  const DialGeometry& d = setup.dial;
  DialAccuracy result;
  result.computed = true;
  result.sunAngle = sunAngle(setup.sun1, setup.sun2);
  result.markingAccuracy = markingAccuracy;
  result.smallerSide = std::min(d.xMax - d.xMin, d.yMax - d.yMin);

  const RotationMatrix solvedRotation(solved);
  const LocalHorizon horizon(d.place.known ? d.place : equivalentHorizontalPlace(solvedRotation));
  const PlaneAngles solvedAngles = horizon.planeAngles(solvedRotation);
  const EdgeEnds ends(solvedRotation, d);
  LargestErrors largest;
  bool everyMarkSolves = true;
  for (int i = 0; i < kMovedMarks; ++i) {
    const ShadowMarks moved = movedMarks(setup.marks, i, markingAccuracy);
    const ShadowMarks m = scaledMarks(moved);
    const double A = rayAngle(m);
    const double B = result.sunAngle;
    const Orientation o = moved.g > 0 && A > kIdenticalDirections && B > kIdenticalDirections
                              ? fitOrientation(m, A, B, setup.sun1, setup.sun2)
                              : Orientation{NAN, NAN, NAN};
    if (!o.finite()) {
      everyMarkSolves = false;
      continue;
    }
    compareWithSolved(RotationMatrix(o), d, horizon, solvedAngles, ends, largest);
  }
  result.declinationError = largest.declination;
  result.inclinationError = largest.inclination;
  result.timeError = largest.time;
  result.edgeError = largest.edge;
  result.warning = everyMarkSolves ? accuracyWarning(result.edgeError, result.smallerSide, result.timeError)
                                   : AccuracyWarning::Useless;
  return result;
}

// ---- Many marks ----

namespace {

// A residual above this many marking accuracies flags its mark as probably misplaced.
constexpr double kFlagFactor = 3;
// Steps of the numerical derivatives: radians of turn, and a fraction of the gnomon's
// height.
constexpr double kTurnStep = 1e-6;
constexpr double kHeightStep = 1e-6;

// The variance sigma^2 g^T C g of a quantity whose gradient over the fit's parameters is g.
class Propagation {
 public:
  Propagation(const SurveyFit& fit, double sigma) : fit_(fit), sigma2_(sigma * sigma) {}
  int parameters() const { return fit_.parameters; }
  double standardError(const std::array<double, kMaxSurveyParameters>& gradient) const {
    double v = 0;
    for (int a = 0; a < fit_.parameters; ++a)
      for (int b = 0; b < fit_.parameters; ++b) v += gradient[a] * fit_.unitCovariance[a][b] * gradient[b];
    return std::sqrt(std::max(v, 0.0) * sigma2_);
  }
  // The plane moved by plus or minus one step of parameter k.
  Matrix3 turned(int k, double sign) const {
    if (k >= kTurnParameters) return fit_.rotation;
    Vec3 w{};
    (k == 0 ? w.x : k == 1 ? w.y : w.z) = sign * kTurnStep;
    return matrixProduct(axisTurn(w), fit_.rotation);
  }
  double height(int k, double sign) const {
    return k == kTurnParameters ? fit_.gnomonHeight * (1 + sign * kHeightStep) : fit_.gnomonHeight;
  }
  double step(int k) const {
    return k == kTurnParameters ? 2 * kHeightStep * fit_.gnomonHeight : 2 * kTurnStep;
  }
  // The standard error of a quantity of the moved plane and height, by central differences;
  // `difference` turns two values into their change (angles are wrapped).
  template <class Quantity, class Difference>
  double errorOf(Quantity quantity, Difference difference) const {
    std::array<double, kMaxSurveyParameters> gradient{};
    for (int k = 0; k < fit_.parameters; ++k)
      gradient[k] =
          difference(quantity(turned(k, 1), height(k, 1)), quantity(turned(k, -1), height(k, -1))) / step(k);
    return standardError(gradient);
  }

 private:
  const SurveyFit& fit_;
  double sigma2_;
};

bool surveySunsTooClose(const DialAccuracy& a) {
  return a.survey() && a.sunAngle < kCloseSurveySuns;
}

double plainDifference(double a, double b) {
  return a - b;
}
double angleDifference(double a, double b) {
  return angleRemainder(a - b);
}

// The signed distance of a point from an hour line, and the signed change of hour angle
// from one sun to another.
double signedDistance(const HourLine& l, double x, double y) {
  return (l.a * x + l.b * y - l.c) / std::sqrt(l.a * l.a + l.b * l.b);
}
double signedHourAngleChange(const Vec3& from, const Vec3& to) {
  return std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y);
}

Vec3 nodusFor(const DialGeometry& d, bool onGnomon, double height) {
  return onGnomon ? Vec3{0, 0, height} : d.nodus;
}

// The reference place of a fitted plane: the dial's place, or the horizontal dial the
// plane is equivalent to.
LocalHorizon horizonOf(const Matrix3& rotation, const DialGeometry& d) {
  return LocalHorizon(d.place.known ? d.place : equivalentHorizontalPlace(RotationMatrix(rotation)));
}

}  // namespace

void takeMarkResiduals(DialAccuracy& result, const SurveyFit& fit) {
  const int count = static_cast<int>(fit.residuals.size());
  double largest = -1;
  result.rmsResidual = fit.rmsResidual;
  result.residuals.clear();
  result.flagged.clear();
  result.largestMark = -1;
  for (int i = 0; i < count; ++i) {
    const double r = fit.residual(i);
    result.residuals.push_back(r);
    result.flagged.push_back(!(r <= kFlagFactor * result.markingAccuracy));
    if (r > largest) {
      largest = r;
      result.largestMark = i;
    }
  }
}

DialAccuracy surveyAccuracy(const SurveyFit& fit, const DialGeometry& dial, bool nodusOnGnomon,
                            double markingAccuracy) {
  DialAccuracy result;
  result.computed = true;
  result.markCount = static_cast<int>(fit.residuals.size());
  result.sunAngle = fit.startSunAngle;
  result.markingAccuracy = markingAccuracy;
  result.smallerSide = std::min(dial.xMax - dial.xMin, dial.yMax - dial.yMin);
  result.heightFitted = fit.parameters > kTurnParameters;
  result.gnomonHeight = fit.gnomonHeight;
  takeMarkResiduals(result, fit);

  const Propagation p(fit, markingAccuracy);
  const LocalHorizon horizon = horizonOf(fit.rotation, dial);
  const PlaneAngles solved = horizon.planeAngles(RotationMatrix(fit.rotation));
  if (!solved.horizontal)
    result.declinationError = p.errorOf(
        [&](const Matrix3& r, double) { return horizon.planeAngles(RotationMatrix(r)).declination; },
        angleDifference);
  // Near the horizontal the inclination is the length of the normal's tilt, which no
  // linear propagation gives: there, the tilt's own standard error.
  const double tiltError =
      markingAccuracy * std::sqrt(std::max(fit.unitCovariance[0][0] + fit.unitCovariance[1][1], 0.0));
  const double fromFlat = std::min(solved.inclination, kPi - solved.inclination);
  result.inclinationError =
      fromFlat < 2 * tiltError
          ? tiltError
          : p.errorOf(
                [&](const Matrix3& r, double) { return horizon.planeAngles(RotationMatrix(r)).inclination; },
                plainDifference);
  if (result.heightFitted)
    result.heightError = markingAccuracy * std::sqrt(std::max(fit.unitCovariance[3][3], 0.0));

  DialGeometry d = dial;
  d.nodus = nodusFor(dial, nodusOnGnomon, fit.gnomonHeight);
  const RotationMatrix solvedRotation(fit.rotation);
  const EdgeEnds ends(solvedRotation, d);
  for (const EdgeEnd& end : ends) {
    const double edge = p.errorOf(
        [&](const Matrix3& r, double g) {
          const HourLine line = hourLine(RotationMatrix(r), nodusFor(dial, nodusOnGnomon, g), end.hour);
          return line.exists() ? signedDistance(line, end.x, end.y) : 0.0;
        },
        plainDifference);
    const double time = p.errorOf(
        [&](const Matrix3& r, double g) {
          const Vec3 toSun = unit(minus(nodusFor(dial, nodusOnGnomon, g), {end.x, end.y, 0}));
          return signedHourAngleChange(end.sunInHourFrame, RotationMatrix(r).toHour(toSun));
        },
        angleDifference);
    result.edgeError = std::max(result.edgeError, edge);
    result.timeError = std::max(result.timeError, time);
  }
  const bool pinned = std::isfinite(result.edgeError) && std::isfinite(result.timeError) &&
                      std::isfinite(result.declinationError) && std::isfinite(result.inclinationError);
  result.warning = pinned && !surveySunsTooClose(result)
                       ? accuracyWarning(result.edgeError, result.smallerSide, result.timeError)
                       : AccuracyWarning::Useless;
  return result;
}

DialAccuracy::WithoutMark fitWithoutMark(const SurveyFit& fit, const SurveyFit& refit, int mark,
                                         const DialGeometry& dial) {
  DialAccuracy::WithoutMark w;
  if (!refit.ok()) return w;
  const LocalHorizon horizon = horizonOf(fit.rotation, dial);
  const PlaneAngles angles = horizon.planeAngles(RotationMatrix(refit.rotation));
  w.offered = true;
  w.mark = mark;
  w.declination = angles.declination;
  w.inclination = angles.inclination;
  w.rmsResidual = refit.rmsResidual;
  return w;
}

namespace {

// The number of a mark as the user counts them: points 1 and 2, then the further marks.
std::string pointNumber(int mark) {
  return std::to_string(mark + 1);
}

// A warning line for each measure that makes the dial poor or useless: the edge error,
// then the time error.  A dial useless for another reason (a moved mark that gives no
// plane) has the edge's line.
std::string warningLines(const Catalog& catalog, const DialAccuracy& a) {
  const AccuracyWarning edge = edgeWarning(a.edgeError, a.smallerSide);
  const AccuracyWarning time = timeWarning(a.timeError);
  if (surveySunsTooClose(a))
    return formatMessage(catalog.message(Msg::SurveyWarning), reportDecimal(degrees(a.sunAngle))) +
           kLineBreak;
  const bool uselessOtherwise = a.warning == AccuracyWarning::Useless && edge != AccuracyWarning::Useless &&
                                time != AccuracyWarning::Useless;
  std::string text;
  if (edge == AccuracyWarning::Useless || uselessOtherwise)
    text += catalog.message(Msg::UselessAccuracyLine);
  else if (edge == AccuracyWarning::Poor)
    text += catalog.message(Msg::PoorAccuracyLine);
  if (time == AccuracyWarning::Poor) text += catalog.message(Msg::PoorTimeLine);
  if (time == AccuracyWarning::Useless) text += catalog.message(Msg::UselessTimeLine);
  return text;
}

// A standard error as the report writes it; "∞" when the marks do not pin it down.
std::string errorDecimal(double value) {
  return std::isfinite(value) ? reportDecimal(value) : "\u221E";
}
std::string errorAngle(double radians) {
  return std::isfinite(radians) ? reportAngle(radians) : "\u221E";
}

// The accuracy section of a dial fitted to more than two marks.
std::string surveySection(const Catalog& catalog, const DialAccuracy& a) {
  std::string text = catalog.message(Msg::AccuracyHeading);
  text += catalog.message(Msg::SurveyMarkCount) + std::to_string(a.markCount) + kLineBreak;
  text += catalog.message(Msg::RmsResidual) + reportDecimal(a.rmsResidual) + kMillimetres + kLineBreak;
  if (a.largestMark >= 0)
    text += catalog.message(Msg::LargestResidual) + pointNumber(a.largestMark) + " : " +
            reportDecimal(a.residuals[static_cast<std::size_t>(a.largestMark)]) + kMillimetres + kLineBreak;
  text += catalog.message(Msg::WidestSunAngle) + reportAngle(a.sunAngle) + kLineBreak;
  text += catalog.message(Msg::MarkingLabel) + reportDecimal(a.markingAccuracy) + kMillimetres + kLineBreak;
  text += catalog.message(Msg::DeclinationStandardError) + errorAngle(a.declinationError) + kLineBreak;
  text += catalog.message(Msg::InclinationStandardError) + errorAngle(a.inclinationError) + kLineBreak;
  if (a.heightFitted)
    text += catalog.message(Msg::FittedGnomonHeight) + reportDecimal(a.gnomonHeight) + " mm ± " +
            errorDecimal(a.heightError) + kMillimetres + kLineBreak;
  text += catalog.message(Msg::TimeStandardError) + errorDecimal(minutesOfTime(a.timeError)) + kMinutes +
          kLineBreak;
  text += catalog.message(Msg::EdgeStandardError) + errorDecimal(a.edgeError) + kMillimetres + kLineBreak;
  for (std::size_t i = 0; i < a.flagged.size(); ++i)
    if (a.flagged[i])
      text += formatMessage(catalog.message(Msg::FlaggedPoint), pointNumber(static_cast<int>(i))) +
              reportDecimal(a.residuals[i]) + catalog.message(Msg::ProbablyMisplaced);
  const DialAccuracy::WithoutMark& w = a.withoutFlagged;
  if (w.offered) {
    text += formatMessage(catalog.message(Msg::FitWithout), pointNumber(w.mark));
    text += catalog.message(Msg::DeclinationLabel) + reportAngle(w.declination) + kLineBreak;
    text += catalog.message(Msg::InclinationLabel) + reportAngle(w.inclination) + kLineBreak;
    text += catalog.message(Msg::RmsResidual) + reportDecimal(w.rmsResidual) + kMillimetres + kLineBreak;
  }
  return text + warningLines(catalog, a);
}

}  // namespace

std::string accuracySection(const Catalog& catalog, const DialAccuracy& a) {
  if (!a.computed) return {};
  if (a.survey()) return surveySection(catalog, a);
  std::string text = catalog.message(Msg::AccuracyHeading);
  text += catalog.message(Msg::SunAngleLabel) + reportAngle(a.sunAngle) + kLineBreak;
  text += catalog.message(Msg::MarkingLabel) + reportDecimal(a.markingAccuracy) + kMillimetres + kLineBreak;
  text += catalog.message(Msg::DeclinationErrorLabel) + reportAngle(a.declinationError) + kLineBreak;
  text += catalog.message(Msg::InclinationErrorLabel) + reportAngle(a.inclinationError) + kLineBreak;
  text += catalog.message(Msg::TimeErrorLabel) + reportDecimal(minutesOfTime(a.timeError)) + kMinutes +
          kLineBreak;
  text += catalog.message(Msg::EdgeErrorLabel) + reportDecimal(a.edgeError) + kMillimetres + kLineBreak;
  return text + warningLines(catalog, a);
}

std::string accuracyWarningText(const Catalog& catalog, const DialAccuracy& a) {
  return warningLines(catalog, a);
}

std::string uselessDialWarning(const Catalog& catalog, const DialAccuracy& a) {
  if (surveySunsTooClose(a))
    return formatMessage(catalog.message(Msg::SurveyWarning), reportDecimal(degrees(a.sunAngle)));
  if (a.survey()) return warningLines(catalog, a);
  if (edgeWarning(a.edgeError, a.smallerSide) != AccuracyWarning::Useless &&
      timeWarning(a.timeError) == a.warning)
    return formatMessage(catalog.message(Msg::TimeWarning), reportDecimal(minutesOfTime(a.timeError)));
  return formatMessage(catalog.message(Msg::UselessDialWarning), reportDecimal(a.edgeError));
}

void warnUselessDial(const Dial& dial) {
  const DialAccuracy& a = dial.state.accuracy;
  if (!a.computed || a.warning != AccuracyWarning::Useless) return;
  dial.host.messageBox(dial.catalog.message(Msg::WarningCaption), uselessDialWarning(dial.catalog, a),
                       MsgIcon::Warning, MsgButtons::Ok, help::ShadowMarks);
}

// ---- Advice ----

namespace {

// The shadow of the measuring gnomon's tip for a sun in the hour frame, when the sun
// lights the plane and the shadow falls on the dial.
bool markOnDial(const DialState& s, const Orientation& o, const SunPosition& sunAt, double& x, double& y) {
  const Vec3 v = dialFromHour(o, sunDirectionOf(sunAt));
  if (!(v.z > 0)) return false;
  x = -s.gnomonHeight * v.x / v.z;
  y = -s.gnomonHeight * v.y / v.z;
  return std::isfinite(x) && std::isfinite(y) && s.onDial(x, y);
}

struct PlannedMark {
  bool possible = false;
  SunPosition sun;
  double x = 0, y = 0;
};

class AdvicePlanner {
 public:
  AdvicePlanner(DialState& s, const Orientation& plane, double date)
      : s_(s), plane_(plane), date_(date), geometry_(dialGeometry(s, placeMeridian(s))) {
    zenith_ = s.options.Limite.checked ? placeZenith(geometry_.place.latitude, geometry_.place.meridian)
                                       : Vec3{0, 0, 1};
  }

  PlannedMark mark(double dayFraction) {
    PlannedMark m;
    if (dayFraction >= 1) return m;
    const ObservedSun sunAt = observedSun(s_, date_, dayFraction, zenith_);
    m.sun = sunAt.position;
    m.possible = sunAt.above && markOnDial(s_, plane_, m.sun, m.x, m.y);
    return m;
  }

  DialAccuracy accuracy(const PlannedMark& first, const PlannedMark& second) const {
    const MarkingSetup setup{
        {s_.gnomonHeight, first.x, first.y, second.x, second.y}, first.sun, second.sun, geometry_};
    return dialAccuracy(setup, plane_, s_.markingAccuracy);
  }

 private:
  DialState& s_;
  Orientation plane_;
  double date_;
  DialGeometry geometry_;
  Vec3 zenith_;
};

bool simulationComplete(const DialState& s) {
  return s.simDeclinationSet && s.simInclinationSet && s.simRotationSet && s.latitudeSet && s.longitudeSet &&
         s.timeZoneSet && s.options.Limite.checked && s.options.Locc.checked;
}

}  // namespace

MarkingAdvice markingAdvice(Dial& dial) {
  DialState& s = dial.state;
  MarkingAdvice advice;
  advice.markingAccuracy = s.markingAccuracy;
  advice.smallerSide = std::min(s.dialXMax - s.dialXMin, s.dialYMax - s.dialYMin);
  const bool pointOne = s.dateSet[1] && s.timeSet[1];
  advice.date = pointOne ? s.instantDate[1] : s.instantDate[3];
  advice.firstTime = pointOne ? s.instantTime[1] : s.instantTime[3];

  Orientation plane;
  if (s.solutionValid && isDrawingCommand(s.lastCommand)) {
    plane = {s.orientAlpha, s.orientBeta, s.orientGamma};
  } else if (simulationComplete(s)) {
    plane = simulatedOrientation(s);
  } else {
    return advice;
  }
  advice.planeKnown = s.gnomonHeightSet && s.gnomonHeight > 0;
  if (!advice.planeKnown) return advice;

  AdvicePlanner planner(s, plane, advice.date);
  const PlannedMark first = planner.mark(advice.firstTime);
  advice.firstPossible = first.possible;
  if (!first.possible) return advice;

  for (const double hours : kAdviceSeparations) {
    SeparationAdvice row;
    row.hours = hours;
    const PlannedMark second = planner.mark(advice.firstTime + hours / kHoursPerDay);
    row.possible = second.possible;
    if (second.possible) row.accuracy = planner.accuracy(first, second);
    advice.table.push_back(row);
  }

  const double step = kAdviceStepMinutes / kMinutesPerDay;
  for (double t = advice.firstTime + step; t < 1; t += step) {
    const PlannedMark second = planner.mark(t);
    if (!second.possible) continue;
    const DialAccuracy a = planner.accuracy(first, second);
    if (a.warning == AccuracyWarning::None) {
      advice.earliestFound = true;
      advice.earliestTime = t;
      advice.earliest = a;
      break;
    }
  }
  return advice;
}

std::string adviceText(const Catalog& catalog, const MarkingAdvice& advice) {
  std::string text = catalog.message(Msg::AdviceHeading);
  if (!advice.planeKnown) return text + kLineBreak + catalog.message(Msg::NoPlane) + kLineBreak;
  text += catalog.message(Msg::FirstMark) +
          formatDateTime(catalog.message(Msg::ShortDateFormat), advice.date, catalog) +
          catalog.message(Msg::At) + formatDateTime(kClockPattern, advice.firstTime, catalog);
  if (!advice.firstPossible) return text + " : " + catalog.message(Msg::AdviceImpossible) + kLineBreak;
  text += kLineBreak;
  text +=
      catalog.message(Msg::MarkingLabel) + reportDecimal(advice.markingAccuracy) + kMillimetres + kLineBreak;
  text += catalog.message(Msg::AdviceTableTitle);
  for (const SeparationAdvice& row : advice.table) {
    text += formatMessage(catalog.message(Msg::SeparationLine), reportDecimal(row.hours));
    text += row.possible ? reportDecimal(row.accuracy.edgeError) + kMillimetres
                         : catalog.message(Msg::AdviceImpossible);
    text += kLineBreak;
  }
  if (advice.earliestFound)
    text += catalog.message(Msg::EarliestMark) + formatDateTime(kClockPattern, advice.earliestTime, catalog) +
            " (" + reportDecimal(advice.earliest.edgeError) + kMillimetres + ")" +
            catalog.message(Msg::EarliestEnd);
  else
    text += catalog.message(Msg::NoGoodMark);
  return text;
}

namespace {

// A line of the catalog's advice text as a line of the window: without the line breaks
// around it and the list mark before it.
std::string withoutLineBreaks(std::string text) {
  const auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
  const auto isLead = [&](char c) { return isBreak(c) || c == ' ' || c == '-'; };
  while (!text.empty() && isLead(text.front())) text.erase(text.begin());
  while (!text.empty() && isBreak(text.back())) text.pop_back();
  return text;
}

std::string warningCell(const Catalog& catalog, AccuracyWarning warning) {
  switch (warning) {
    case AccuracyWarning::Poor:
      return catalog.message(Msg::PoorCell);
    case AccuracyWarning::Useless:
      return catalog.message(Msg::UselessCell);
    case AccuracyWarning::None:
      break;
  }
  return {};
}

}  // namespace

AdviceTable adviceTable(const Catalog& catalog, const MarkingAdvice& advice) {
  AdviceTable table;
  table.title = catalog.message(Msg::AdviceTitle);
  table.columns = {catalog.message(Msg::SecondMarkColumn), catalog.message(Msg::EdgeErrorColumn),
                   catalog.message(Msg::WarningColumn)};
  if (!advice.planeKnown) {
    table.above = catalog.message(Msg::NoPlane);
    return table;
  }
  table.above = withoutLineBreaks(catalog.message(Msg::FirstMark)) +
                formatDateTime(catalog.message(Msg::ShortDateFormat), advice.date, catalog) +
                catalog.message(Msg::At) + formatDateTime(kClockPattern, advice.firstTime, catalog);
  if (!advice.firstPossible) {
    table.above += " : " + catalog.message(Msg::AdviceImpossible);
    return table;
  }
  table.above += kLineBreak + withoutLineBreaks(catalog.message(Msg::MarkingLabel)) +
                 reportDecimal(advice.markingAccuracy) + kMillimetres;
  for (const SeparationAdvice& row : advice.table) {
    const std::string separation =
        formatMessage(catalog.message(Msg::SeparationCell), reportDecimal(row.hours));
    if (!row.possible) {
      table.rows.push_back({separation, catalog.message(Msg::AdviceImpossible), ""});
      continue;
    }
    table.rows.push_back({separation, reportDecimal(row.accuracy.edgeError) + kMillimetres,
                          warningCell(catalog, row.accuracy.warning)});
  }
  table.below = withoutLineBreaks(advice.earliestFound
                                      ? catalog.message(Msg::EarliestMark) +
                                            formatDateTime(kClockPattern, advice.earliestTime, catalog) +
                                            " (" + reportDecimal(advice.earliest.edgeError) + kMillimetres +
                                            ")" + catalog.message(Msg::EarliestEnd)
                                      : catalog.message(Msg::NoGoodMark));
  return table;
}

void refuseAdviceWithoutPlane(const Dial& dial) {
  dial.errorBox(dial.catalog.message(Msg::NoPlane), help::Simulation);
}

}  // namespace helvor
