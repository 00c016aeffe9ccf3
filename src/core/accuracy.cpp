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
#include "core/units.h"

namespace helvor {

namespace {

constexpr double kMinutesPerDay = kHoursPerDay * kMinutesPerHour;

// Catalog texts.
const char* const kClockPattern = "hh:nn";

const char* const kLineBreak = "\r\n";
const char* const kMillimetres = " mm";
const char* const kMinutes = " min";

// A direction of the hour frame given by its hour angle (west positive) and declination.
Vec3 hourFrameDirection(double hourAngle, double declination) {
  return {std::cos(declination) * std::cos(hourAngle), -std::cos(declination) * std::sin(hourAngle),
          std::sin(declination)};
}

// The rotation from the hour frame to the dial frame of an orientation, as a matrix:
// Z(gamma) Y(beta) Z(alpha) worked out once, so that every direction after that costs a few
// products instead of six sines and cosines.
class RotationMatrix {
 public:
  explicit RotationMatrix(const Orientation& o) {
    m_ = product(zTurn(o.gamma), product(yTurn(o.beta), zTurn(o.alpha)));
  }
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
  using Matrix = std::array<std::array<double, 3>, 3>;
  Vec3 row(int i) const { return {m_[i][0], m_[i][1], m_[i][2]}; }
  // The matrices of rotatedZ and rotatedY.
  static Matrix zTurn(double a) {
    const double c = std::cos(a), s = std::sin(a);
    return {{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}};
  }
  static Matrix yTurn(double a) {
    const double c = std::cos(a), s = std::sin(a);
    return {{{c, 0, -s}, {0, 1, 0}, {s, 0, c}}};
  }
  static Matrix product(const Matrix& a, const Matrix& b) {
    Matrix r{};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k) r[i][j] += a[i][k] * b[k][j];
    return r;
  }
  Matrix m_{};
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

AccuracyWarning accuracyWarning(double edgeError, double smallerSide) {
  if (!(edgeError <= kUselessEdgeFraction * smallerSide)) return AccuracyWarning::Useless;
  if (edgeError > kPoorEdgeFraction * smallerSide) return AccuracyWarning::Poor;
  return AccuracyWarning::None;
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
  result.warning =
      everyMarkSolves ? accuracyWarning(result.edgeError, result.smallerSide) : AccuracyWarning::Useless;
  return result;
}

std::string accuracySection(const Catalog& catalog, const DialAccuracy& a) {
  if (!a.computed) return {};
  std::string text = catalog.message(Msg::AccuracyHeading);
  text += catalog.message(Msg::SunAngleLabel) + reportAngle(a.sunAngle) + kLineBreak;
  text += catalog.message(Msg::MarkingLabel) + reportDecimal(a.markingAccuracy) + kMillimetres + kLineBreak;
  text += catalog.message(Msg::DeclinationErrorLabel) + reportAngle(a.declinationError) + kLineBreak;
  text += catalog.message(Msg::InclinationErrorLabel) + reportAngle(a.inclinationError) + kLineBreak;
  text += catalog.message(Msg::TimeErrorLabel) + reportDecimal(minutesOfTime(a.timeError)) + kMinutes +
          kLineBreak;
  text += catalog.message(Msg::EdgeErrorLabel) + reportDecimal(a.edgeError) + kMillimetres + kLineBreak;
  if (a.warning == AccuracyWarning::Poor) text += catalog.message(Msg::PoorAccuracyLine);
  if (a.warning == AccuracyWarning::Useless) text += catalog.message(Msg::UselessAccuracyLine);
  return text;
}

std::string uselessDialWarning(const Catalog& catalog, const DialAccuracy& a) {
  return formatMessage(catalog.message(Msg::UselessDialWarning), reportDecimal(a.edgeError));
}

void warnUselessDial(const Dial& dial) {
  const DialAccuracy& a = dial.state.accuracy;
  if (!a.computed || a.warning != AccuracyWarning::Useless) return;
  dial.host.messageBox(dial.catalog.message(Msg::WarningCaption), uselessDialWarning(dial.catalog, a),
                       MsgIcon::Warning, MsgButtons::Ok, 2);
}

// ---- Advice ----

namespace {

// The shadow of the measuring gnomon's tip for a sun in the hour frame, when the sun
// lights the plane and the shadow falls on the dial.
bool markOnDial(const DialState& s, const Orientation& o, const SunPosition& sunAt, double& x, double& y) {
  const Vec3 v = dialFromHour(o, hourFrameDirection(sunAt.hourAngle, sunAt.declination));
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

void refuseAdviceWithoutPlane(const Dial& dial) {
  dial.errorBox(dial.catalog.message(Msg::NoPlane), help::Simulation);
}

}  // namespace helvor
