#include "core/accuracy.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "core/format.h"
#include "core/report.h"
#include "core/solution.h"
#include "core/sun.h"

namespace helvor {

namespace {

const double kPi = static_cast<double>(sun::kPi);
const double kHalfPi = kPi / 2;
constexpr double kHoursPerTurn = 24;
constexpr double kPerpendicular = 0.0002;  // sine of a plane's inclination taken as horizontal
constexpr double kMinutesPerDay = 24 * 60;

// Catalog texts.
constexpr int kSectionTitle = 204;
constexpr int kSunAngleLabel = 205;
constexpr int kMarkingLabel = 206;
constexpr int kDeclinationLabel = 207;
constexpr int kInclinationLabel = 208;
constexpr int kTimeLabel = 209;
constexpr int kEdgeLabel = 210;
constexpr int kPoorLine = 211;
constexpr int kUselessLine = 212;
constexpr int kWarningCaption = 213;
constexpr int kWarningText = 214;
constexpr int kAdviceHeading = 215;
constexpr int kFirstMark = 216;
constexpr int kTableTitle = 217;
constexpr int kSeparationLine = 218;
constexpr int kImpossible = 219;
constexpr int kEarliestMark = 220;
constexpr int kEarliestEnd = 221;
constexpr int kNoGoodMark = 222;
constexpr int kNoPlane = 223;
constexpr int kAt = 19;          // " à "
constexpr int kShortDate = 203;  // "dd/mm/yyyy"
const char* const kClockPattern = "hh:nn";

const char* const kLineBreak = "\r\n";
const char* const kMillimetres = " mm";
const char* const kMinutes = " min";

double wrap(double x) {
  return std::atan2(std::sin(x), std::cos(x));
}
Vec3 minus(const Vec3& a, const Vec3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 unit(const Vec3& v) {
  const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return {v.x / n, v.y / n, v.z / n};
}
Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double dot(const Vec3& a, const Vec3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

// A direction of the hour frame given by its hour angle (west positive) and declination.
Vec3 hourFrameDirection(double hourAngle, double declination) {
  return {std::cos(declination) * std::cos(hourAngle), -std::cos(declination) * std::sin(hourAngle),
          std::sin(declination)};
}

// The hour line of hour angle h on the dial: a x + b y = c, the trace on the plane of the
// plane through the caster's tip that holds the pole and the sun at that hour angle.
struct HourLine {
  double a = 0, b = 0, c = 0;
  bool exists() const { return std::hypot(a, b) > 0; }
  double distance(double x, double y) const { return std::fabs(a * x + b * y - c) / std::hypot(a, b); }
};

HourLine hourLine(const Orientation& o, const Vec3& nodus, double hourAngle) {
  const Vec3 pole = dialFromHour(o, {0, 0, 1});
  const Vec3 meridian = dialFromHour(o, {std::cos(hourAngle), -std::sin(hourAngle), 0});
  const Vec3 n = cross(pole, meridian);
  return {n.x, n.y, dot(n, nodus)};
}

// The hour angle of the sun that puts the caster's tip's shadow at (x, y), and whether a
// shadow can fall there in the year (the sun between the solstices, above the horizon of
// a known place).
struct ShadowSun {
  double hourAngle = 0;
  bool reachable = false;
};

ShadowSun sunForShadowAt(const Orientation& o, const DialGeometry& d, double x, double y) {
  const Vec3 toSun = hourFromDial(o, unit(minus(d.nodus, {x, y, 0})));
  ShadowSun sunAt;
  sunAt.hourAngle = -std::atan2(toSun.y, toSun.x);
  sunAt.reachable = std::fabs(declinationOf(toSun)) <= sun::kObliquity;
  if (d.place.known && dot(toSun, placeZenith(d.place.latitude, d.place.meridian)) < 0)
    sunAt.reachable = false;
  return sunAt;
}

// The ends of the hour lines of every whole hour at the dial's edge, where the accuracy is
// measured: the ends a shadow can reach, or every end when the shadow reaches none.
struct EdgeEnd {
  double hourAngle = 0;  // of the hour line
  double x = 0, y = 0;
  double sunHourAngle = 0;  // of the sun casting the shadow there
};
constexpr int kHours = 24;
constexpr int kMaxEnds = kHours * 4;

class EdgeEnds {
 public:
  EdgeEnds(const Orientation& o, const DialGeometry& d) {
    std::array<EdgeEnd, kMaxEnds> all{};
    int allCount = 0;
    for (int hour = 0; hour < kHours; ++hour) {
      const double h = (hour - kHours / 2) * kPi / (kHours / 2);
      const HourLine line = hourLine(o, d.nodus, h);
      if (!line.exists()) continue;
      forEachEdgeCrossing(line, d, [&](double x, double y) {
        const ShadowSun sunAt = sunForShadowAt(o, d, x, y);
        const EdgeEnd end{h, x, y, sunAt.hourAngle};
        all[static_cast<std::size_t>(allCount++)] = end;
        if (sunAt.reachable) ends_[static_cast<std::size_t>(count_++)] = end;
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

ReferencePlace equivalentHorizontalPlace(const Orientation& solved) {
  const Vec3 normal = hourFromDial(solved, {0, 0, 1});
  return {true, declinationOf(normal), -std::atan2(normal.y, normal.x)};
}

PlaneAngles planeAngles(const Orientation& o, const ReferencePlace& place) {
  const Vec3 normal = hourFromDial(o, {0, 0, 1});
  // The normal in the local horizontal frame: x south, y east, z zenith.
  const Vec3 n = rotatedY(rotatedZ(normal, -place.meridian), kHalfPi - place.latitude);
  return {std::atan2(-n.y, n.x), safeAcos(n.z), std::hypot(n.x, n.y) < kPerpendicular};
}

// The largest errors of the moved solutions against the solved one.
struct LargestErrors {
  double declination = 0, inclination = 0, time = 0, edge = 0;
  void take(double& largest, double value) { largest = std::max(largest, value); }
};

void compareWithSolved(const Orientation& moved, const DialGeometry& d, const ReferencePlace& place,
                       const PlaneAngles& solvedAngles, const EdgeEnds& ends, LargestErrors& e) {
  const PlaneAngles angles = planeAngles(moved, place);
  if (!solvedAngles.horizontal)
    e.take(e.declination, std::fabs(wrap(angles.declination - solvedAngles.declination)));
  e.take(e.inclination, std::fabs(angles.inclination - solvedAngles.inclination));
  for (const EdgeEnd& end : ends) {
    const HourLine line = hourLine(moved, d.nodus, end.hourAngle);
    if (line.exists()) e.take(e.edge, line.distance(end.x, end.y));
    const ShadowSun sunAt = sunForShadowAt(moved, d, end.x, end.y);
    e.take(e.time, std::fabs(wrap(sunAt.hourAngle - end.sunHourAngle)));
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
  double value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  if (result.ec != std::errc() || result.ptr != end || text.empty()) return std::nullopt;
  if (!(value > 0 && value <= kMaxMarkingAccuracy)) return std::nullopt;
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
  if (s.options.Limite.checked)
    d.place = {true, static_cast<double>(s.latitude * sun::kRadPerDegree), placeMeridianAngle};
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

  const ReferencePlace place = d.place.known ? d.place : equivalentHorizontalPlace(solved);
  const PlaneAngles solvedAngles = planeAngles(solved, place);
  const EdgeEnds ends(solved, d);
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
    compareWithSolved(o, d, place, solvedAngles, ends, largest);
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
  std::string text = catalog.addedMessage(kSectionTitle);
  text += catalog.addedMessage(kSunAngleLabel) + reportAngle(a.sunAngle) + kLineBreak;
  text += catalog.addedMessage(kMarkingLabel) + reportDecimal(a.markingAccuracy) + kMillimetres + kLineBreak;
  text += catalog.addedMessage(kDeclinationLabel) + reportAngle(a.declinationError) + kLineBreak;
  text += catalog.addedMessage(kInclinationLabel) + reportAngle(a.inclinationError) + kLineBreak;
  text +=
      catalog.addedMessage(kTimeLabel) + reportDecimal(minutesOfTime(a.timeError)) + kMinutes + kLineBreak;
  text += catalog.addedMessage(kEdgeLabel) + reportDecimal(a.edgeError) + kMillimetres + kLineBreak;
  if (a.warning == AccuracyWarning::Poor) text += catalog.addedMessage(kPoorLine);
  if (a.warning == AccuracyWarning::Useless) text += catalog.addedMessage(kUselessLine);
  return text;
}

std::string uselessDialWarning(const Catalog& catalog, const DialAccuracy& a) {
  return formatMessage(catalog.addedMessage(kWarningText), reportDecimal(a.edgeError));
}

void warnUselessDial(const Dial& dial) {
  const DialAccuracy& a = dial.state.accuracy;
  if (!a.computed || a.warning != AccuracyWarning::Useless) return;
  dial.host.messageBox(dial.catalog.addedMessage(kWarningCaption), uselessDialWarning(dial.catalog, a),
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
  return std::isfinite(x) && std::isfinite(y) && x >= s.dialXMin && x <= s.dialXMax && y >= s.dialYMin &&
         y <= s.dialYMax;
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
  if (s.solutionValid && s.lastCommand >= 1 && s.lastCommand <= 3) {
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
    const PlannedMark second = planner.mark(advice.firstTime + hours / kHoursPerTurn);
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
  std::string text = catalog.addedMessage(kAdviceHeading);
  if (!advice.planeKnown) return text + kLineBreak + catalog.addedMessage(kNoPlane) + kLineBreak;
  text += catalog.addedMessage(kFirstMark) +
          formatDateTime(catalog.message(kShortDate), advice.date, catalog) + catalog.message(kAt) +
          formatDateTime(kClockPattern, advice.firstTime, catalog);
  if (!advice.firstPossible) return text + " : " + catalog.addedMessage(kImpossible) + kLineBreak;
  text += kLineBreak;
  text +=
      catalog.addedMessage(kMarkingLabel) + reportDecimal(advice.markingAccuracy) + kMillimetres + kLineBreak;
  text += catalog.addedMessage(kTableTitle);
  for (const SeparationAdvice& row : advice.table) {
    text += formatMessage(catalog.addedMessage(kSeparationLine), reportDecimal(row.hours));
    text += row.possible ? reportDecimal(row.accuracy.edgeError) + kMillimetres
                         : catalog.addedMessage(kImpossible);
    text += kLineBreak;
  }
  if (advice.earliestFound)
    text += catalog.addedMessage(kEarliestMark) +
            formatDateTime(kClockPattern, advice.earliestTime, catalog) + " (" +
            reportDecimal(advice.earliest.edgeError) + kMillimetres + ")" +
            catalog.addedMessage(kEarliestEnd);
  else
    text += catalog.addedMessage(kNoGoodMark);
  return text;
}

}  // namespace helvor
