#include "core/solution.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/accuracy.h"
#include "core/command.h"
#include "core/format.h"
#include "core/help_page.h"
#include "core/lit_hours.h"
#include "core/report.h"
#include "core/sun.h"
#include "core/survey_fit.h"
#include "core/two_shadow_fit.h"
#include "core/units.h"

namespace helvor {

namespace {
constexpr double kShadowRounding = 10;     // simulated shadow tips to 0.1 mm
constexpr double kRightAngleDegrees = 90;  // complement of the simulated rotation

// Hour angle of the mean sun for a clock time given as a fraction of day.
double clockHourAngle(double dayFraction) {
  return static_cast<double>((dayFraction - sun::kNoonDay) * 2 * kPiExtended);
}

// Help page of a failed solution: the observations' page for command 1, the simulation's
// otherwise.
int solutionHelp(const DialState& s) {
  return s.lastCommand == commandNumber(Command::Solve) ? help::ShadowMarks : help::Simulation;
}

// The simulated plane and its place, radians: latitude phi, the place's meridian L in the
// zone clock's hour frame, inclination I, declination D and in-plane rotation rho.
struct SimulatedPlane {
  double phi, L, I, D, rho;
};
SimulatedPlane simulatedPlane(const DialState& s) {
  return {radians(s.latitude), hoursToRadians(s.timeZone) + radians(s.longitude), radians(s.simInclination),
          radians(s.simDeclination), radians(kRightAngleDegrees - s.simRotation)};
}

// The gnomon height and the two shadow tips as entered.
ShadowMarks enteredMarks(const DialState& s) {
  return {s.gnomonHeight, s.shadowX[1], s.shadowY[1], s.shadowX[2], s.shadowY[2]};
}

// Reduced parameters of the solved plane, with the lit-hour limits worked out from them.
ReducedParameters reduceAndLimit(DialState& s, double h0) {
  double latitude = kHalfPi - s.orientBeta;
  double meridian = -s.orientAlpha;
  double declination = 0, inclination = 0;
  double inPlane = s.orientGamma;
  if (!s.options.Limite.checked) {
    // Described as the horizontal dial it is equivalent to.
    s.zenithVec = {0, 0, 1};
  } else {
    s.zenithVec = dialFromHour(s.orientation(), s.zenithVec);
    latitude = radians(s.latitude);
    meridian = h0;
    const Vec3 z = s.zenithVec;
    if (std::hypot(z.x, z.y) >= kPerpendicular) {
      inPlane = std::atan2(z.y, -z.x);
      // The dial normal carried back into the local horizontal frame (x south, y east).
      const Vec3 hourFrame = Rotation(-s.orientGamma, -s.orientBeta, -s.orientAlpha)({0, 0, 1});
      const Vec3 n = rotatedY(rotatedZ(hourFrame, -h0), kHalfPi - latitude);
      declination = std::atan2(-n.y, n.x);
      inclination = safeAcos(n.z);
    }
  }
  litHours(s, declination, inclination, meridian, latitude);

  ReducedParameters p;
  p.rotation = wrapAngle(kHalfPi - inPlane);
  p.latitude = latitude;
  p.declination = declination;
  p.inclination = inclination;
  p.longitude = s.options.Locc.checked ? radians(s.longitude) : meridian;
  p.timeZone = s.options.Locc.checked ? s.timeZone : 0;
  return p;
}

// The orientation errors of the report: against the test page's orientation when it has
// been computed, against the simulated one for command 2 with the hidden pages shown.
std::string errorsAgainstReference(Dial& dial) {
  const DialState& s = dial.state;
  if (s.testComputed)
    return orientationErrors(dial, s.testLatitude, hoursToRadians(s.testTimeZone) + s.testLongitude,
                             s.testInclination, s.testDeclination, s.testRotation);
  if (s.mapMode && s.lastCommand == commandNumber(Command::Simulate)) {
    const SimulatedPlane p = simulatedPlane(s);
    return orientationErrors(dial, p.phi, p.L, p.I, p.D, p.rho);
  }
  return {};
}

// A direction carried from the dial frame into the hour frame of a reference plane
// (inclination I, declination D, in-plane rotation rho) at latitude phi.
Vec3 dialToReferenceHourFrame(const Vec3& v, double phi, double I, double D, double rho) {
  return rotatedY(Rotation(-rho, -I, D)(v), phi - kHalfPi);
}

// Empties the shadow fields of a point that cannot be simulated and says why.
void refuseSimulatedPoint(Dial& dial, int point, const std::string& text) {
  dial.shadowFields->setShadowPosition(point, "", "");
  dial.errorBox(text, help::Simulation);
}
}  // namespace

double placeMeridian(const DialState& s) {
  double h0 = 0;
  if (s.options.Locc.checked) h0 = hoursToRadians(s.timeZone) + radians(s.longitude);
  if (s.options.Mijou.checked) h0 = clockHourAngle(s.midDayTime);
  return h0;
}

Vec3 placeZenith(double phi, double h0) {
  return rotatedZ(rotatedY({0, 0, 1}, phi - kHalfPi), h0);
}

ObservedSun observedSun(const DialState& s, double date, double dayFraction, const Vec3& zenith) {
  const double ut = s.options.Locc.checked ? dayFraction * kHoursPerDay - s.timeZone : sun::kNoonHours;
  Vec3 v = rotatedZ(sunDirection(true, date, ut), clockHourAngle(dayFraction));
  ObservedSun sunAt;
  if (s.placeRefracts()) {
    v = refracted(v, zenith);
    sunAt.above = aboveHorizon(v, zenith);
  }
  sunAt.position.hourAngle = -std::atan2(v.y, v.x);
  sunAt.position.declination = declinationOf(v);
  return sunAt;
}

Orientation simulatedOrientation(const DialState& s) {
  const auto [phi, L, I, D, rho] = simulatedPlane(s);
  Orientation o;
  o.alpha = std::atan2(-std::sin(I) * std::sin(D),
                       std::sin(I) * std::cos(D) * std::sin(phi) + std::cos(I) * std::cos(phi)) -
            L;
  o.beta = safeAcos(std::sin(phi) * std::cos(I) - std::sin(I) * std::cos(D) * std::cos(phi));
  o.gamma = std::atan2(-std::cos(phi) * std::sin(D),
                       std::cos(phi) * std::cos(D) * std::cos(I) + std::sin(I) * std::sin(phi)) +
            rho;
  return o;
}

Rotation simulatedPlaneRotation(const DialState& s) {
  const SimulatedPlane p = simulatedPlane(s);
  return {-p.D, p.I, p.rho};
}

namespace {

// The place's zenith in the clock's hour frame when the drawing is limited to the useful
// part; the hour angle of the place's meridian (0 without a place).
double placeTheZenith(DialState& s) {
  if (!s.options.Limite.checked) return 0;
  const double h0 = placeMeridian(s);
  s.zenithVec = placeZenith(radians(s.latitude), h0);
  return h0;
}

// Every mark of the dial in the order of the points: points 1 and 2, then the further
// marks, each with the sun that cast it; nothing when a sun is below the horizon (the
// first such point is named in an error box).
std::optional<SurveyInput> surveyMarks(Dial& dial) {
  const DialState& s = dial.state;
  SurveyInput input;
  input.gnomonHeight = s.gnomonHeight;
  input.fitHeight = s.fitGnomonHeight;
  const auto take = [&](int point, double date, double time, double x, double y) {
    const ObservedSun sunAt = observedSun(s, date, time, s.zenithVec);
    // With a place, a sun under its horizon is refused even when it is taken without
    // refraction.
    const bool placed = s.options.Limite.checked;
    if (!sunAt.above || (placed && !aboveHorizon(sunDirectionOf(sunAt.position), s.zenithVec))) {
      dial.errorBox(dial.msg(Msg::SunBelowHorizon) + std::to_string(point), help::Place);
      return false;
    }
    input.marks.push_back({sunAt.position, {x, y}});
    return true;
  };
  for (int i = 1; i <= 2; ++i)
    if (!take(i, s.instantDate[i], s.instantTime[i], s.shadowX[i], s.shadowY[i])) return std::nullopt;
  int point = 3;
  for (const FurtherMark& m : s.furtherMarks) {
    if (!m.complete()) {
      dial.errorBox(formatMessage(dial.catalog.message(Msg::MarkIncomplete), point), solutionHelp(s));
      return std::nullopt;
    }
    if (!take(point++, m.date, m.time, m.x, m.y)) return std::nullopt;
  }
  return input;
}

// The error box of a survey that gave no plane.
void refuseSurvey(Dial& dial, const SurveyFit& fit) {
  const int help = solutionHelp(dial.state);
  switch (fit.failure) {
    case SurveyFailure::IdenticalInstants:
      dial.errorBox(dial.msg(Msg::IdenticalInstants), help);
      break;
    case SurveyFailure::SunBehindPlane:
      dial.errorBox(dial.msg(Msg::DialNotLitAt) + std::to_string(fit.failingMark + 1), help);
      break;
    case SurveyFailure::IdenticalShadows:
    case SurveyFailure::NoPlane:
    case SurveyFailure::None:
      dial.errorBox(dial.msg(Msg::IdenticalShadows), help);
      break;
  }
}

// The fit again without the flagged mark of the largest residual, offered in the report.
// False when that mark's sun lights the other side of the plane the other marks give: the
// mark cannot be a shadow on this dial, and an error box names it.
bool offerFitWithoutWorstMark(Dial& dial, const SurveyInput& input, const SurveyFit& fit,
                              const DialGeometry& geometry) {
  DialAccuracy& a = dial.state.accuracy;
  if (a.largestMark < 0 || !a.flagged[static_cast<std::size_t>(a.largestMark)]) return true;
  const std::size_t worst = static_cast<std::size_t>(a.largestMark);
  SurveyInput fewer = input;
  fewer.marks.erase(fewer.marks.begin() + a.largestMark);
  const SurveyFit refit = fitSurvey(fewer);
  if (refit.ok() && !predictedTip(refit.rotation, refit.gnomonHeight, input.marks[worst].sun).lit) {
    dial.errorBox(dial.msg(Msg::DialNotLitAt) + std::to_string(a.largestMark + 1), solutionHelp(dial.state));
    return false;
  }
  a.withoutFlagged = fitWithoutMark(fit, refit, a.largestMark, geometry);
  return true;
}

void takeReducedPlane(DialAccuracy& a, const ReducedParameters& p) {
  a.declination = p.declination;
  a.inclination = p.inclination;
  a.rotation = p.rotation;
}

// The residuals of the two marks against the plane solved from them (the report of a
// two-mark dial does not show them; the batch tool's survey does).
void takePairResiduals(DialAccuracy& a, const Orientation& solved, const ShadowMarks& marks,
                       const SunPosition& sun1, const SunPosition& sun2) {
  SurveyFit pair;
  pair.rotation = orientationMatrix(solved);
  pair.gnomonHeight = marks.g;
  const Point2 tips[] = {{marks.x1, marks.y1}, {marks.x2, marks.y2}};
  const SunPosition suns[] = {sun1, sun2};
  double sum = 0;
  for (int i = 0; i < 2; ++i) {
    const PredictedTip p = predictedTip(pair.rotation, marks.g, suns[i]);
    pair.residuals.push_back(p.lit ? minus(tips[i], p.tip) : Point2{NAN, NAN});
    sum += dot(pair.residuals.back(), pair.residuals.back());
  }
  pair.rmsResidual = std::sqrt(sum / 2);
  takeMarkResiduals(a, pair);
}

// The final shadow-caster is the measuring gnomon as typed again, after a survey that
// fitted its height.
void forgetFittedHeight(DialState& s) {
  if (!s.options.Hautf.checked && s.gnomonHeightSet) s.finalGnomonHeight = s.gnomonHeight;
}

// The plane fitted by least squares to the two points and the further marks.
bool solveFromSurvey(Dial& dial) {
  DialState& s = dial.state;
  const double h0 = placeTheZenith(s);
  const std::optional<SurveyInput> input = surveyMarks(dial);
  if (!input) return false;
  const SurveyFit fit = fitSurvey(*input);
  if (!fit.ok()) {
    refuseSurvey(dial, fit);
    return false;
  }
  const DialGeometry geometry = dialGeometry(s, h0);
  const bool onGnomon = !s.options.Hautf.checked;
  const DialAccuracy previous = s.accuracy;
  s.accuracy = surveyAccuracy(fit, geometry, onGnomon, s.markingAccuracy);
  if (!offerFitWithoutWorstMark(dial, *input, fit, geometry)) {
    s.accuracy = previous;
    return false;
  }
  s.orientAlpha = fit.orientation.alpha;
  s.orientBeta = fit.orientation.beta;
  s.orientGamma = fit.orientation.gamma;
  if (onGnomon) s.finalGnomonHeight = fit.gnomonHeight;

  // The precision index of the pair the fit started from.
  const SurveyMark& a = input->marks[static_cast<std::size_t>(fit.startFirst)];
  const SurveyMark& b = input->marks[static_cast<std::size_t>(fit.startSecond)];
  const double A = rayAngle(scaledMarks({s.gnomonHeight, a.tip.x, a.tip.y, b.tip.x, b.tip.y}));
  const double precisionIndex =
      kMinutesPerHour * std::fabs(fit.startSunAngle - A) / static_cast<double>(kRadPerHour);

  const std::string errors = errorsAgainstReference(dial);
  const ReducedParameters reduced = reduceAndLimit(s, h0);
  s.reportSection[1] = precisionSection(dial.catalog, precisionIndex, errors);
  s.reportSection[9] = reducedParametersSection(dial.catalog, reduced);

  takeReducedPlane(s.accuracy, reduced);
  s.reportSection[10] = accuracySection(dial.catalog, s.accuracy);
  return true;
}

}  // namespace

bool solveFromShadows(Dial& dial) {
  DialState& s = dial.state;
  // The simulation computes points 1 and 2 alone: the further marks belong to the user's
  // own observations.
  if (!s.furtherMarks.empty() && s.lastCommand != commandNumber(Command::Simulate))
    return solveFromSurvey(dial);
  forgetFittedHeight(s);
  const ShadowMarks marks = enteredMarks(s);
  const ShadowMarks m = scaledMarks(marks);

  // Angle between the two rays from the shadow tips to the gnomon tip.
  const double A = rayAngle(m);
  if (!(A > kIdenticalDirections)) {
    dial.errorBox(dial.msg(Msg::IdenticalShadows), solutionHelp(s));
    return false;
  }

  double h0 = 0;
  if (s.options.Limite.checked) {
    h0 = placeMeridian(s);
    s.zenithVec = placeZenith(radians(s.latitude), h0);
  }

  const ClockInstant mark1 = s.markOnStandardClock(1);
  const ClockInstant mark2 = s.markOnStandardClock(2);
  const ObservedSun sun1 = observedSun(s, mark1.date, mark1.dayFraction, s.zenithVec);
  const ObservedSun sun2 = observedSun(s, mark2.date, mark2.dayFraction, s.zenithVec);
  if (!sun1.above) dial.errorBox(dial.msg(Msg::SunBelowHorizon) + "1", help::Place);
  if (!sun2.above) dial.errorBox(dial.msg(Msg::SunBelowHorizon) + "2", help::Place);
  if (!sun1.above || !sun2.above) return false;

  // Angle between the two sun directions.
  const double B = sunAngle(sun1.position, sun2.position);
  if (B <= kIdenticalDirections) {
    dial.errorBox(dial.msg(Msg::IdenticalInstants), solutionHelp(s));
    return false;
  }

  // Disagreement of the two angles, in minutes of time.
  const double precisionIndex = kMinutesPerHour * std::fabs(B - A) / static_cast<double>(kRadPerHour);

  const Orientation solved = fitOrientation(m, A, B, sun1.position, sun2.position);
  if (!solved.finite() || !std::isfinite(precisionIndex)) {
    // Measurements too far out of proportion for any plane (a gnomon vanishing beside
    // the shadows): the rays cannot be told apart.
    dial.errorBox(dial.msg(Msg::IdenticalShadows), solutionHelp(s));
    return false;
  }
  s.orientAlpha = solved.alpha;
  s.orientBeta = solved.beta;
  s.orientGamma = solved.gamma;

  const std::string errors = errorsAgainstReference(dial);
  const ReducedParameters reduced = reduceAndLimit(s, h0);
  s.reportSection[1] = precisionSection(dial.catalog, precisionIndex, errors);
  s.reportSection[9] = reducedParametersSection(dial.catalog, reduced);

  const MarkingSetup setup{marks, sun1.position, sun2.position, dialGeometry(s, h0)};
  s.accuracy = dialAccuracy(setup, solved, s.markingAccuracy);
  takeReducedPlane(s.accuracy, reduced);
  takePairResiduals(s.accuracy, solved, marks, sun1.position, sun2.position);
  s.reportSection[10] = accuracySection(dial.catalog, s.accuracy);
  return true;
}

bool simulateShadows(Dial& dial) {
  DialState& s = dial.state;
  const double g = s.gnomonHeight;
  for (int i = 1; i <= 2; ++i) {
    const std::string point = std::to_string(i);
    // The clock is taken as the time-zone time, summer time included.
    const double ut = s.instantTime[i] * kHoursPerDay - s.clockZoneOf(i);
    const Vec3 meridian = rotatedZ(sunDirection(true, s.instantDate[i], ut),
                                   hoursToRadians(ut) - radians(s.longitude) - kPi);  // the place's meridian
    // Local horizontal: x south, y east.
    const Vec3 local = refracted(rotatedY(meridian, radians(kRightAngleDegrees - s.latitude)), kLocalZenith);
    if (!aboveHorizon(local, kLocalZenith)) {
      refuseSimulatedPoint(dial, i, dial.msg(Msg::SunHasSetAt) + point);
      continue;
    }
    const Vec3 v = simulatedPlaneRotation(s)(local);
    const double x = v.z > 0 ? roundTo(-g * v.x / v.z, kShadowRounding) : 0;
    const double y = v.z > 0 ? roundTo(-g * v.y / v.z, kShadowRounding) : 0;
    // A sun behind the plane, or grazing it so closely that the shadow runs to infinity.
    if (!(v.z > 0) || !std::isfinite(x) || !std::isfinite(y)) {
      refuseSimulatedPoint(dial, i, dial.msg(Msg::DialNotLitAt) + point);
      continue;
    }
    if (!s.onDial(x, y)) {
      refuseSimulatedPoint(dial, i,
                           formatMessage(dial.msg(Msg::PointOutsideDial), i) + "x" + point + " = " +
                               showNumber(x) + ", y" + point + " = " + showNumber(y));
      continue;
    }
    dial.shadowFields->setShadowPosition(i, showNumber(x), showNumber(y));
  }
  return s.shadowXSet[1] && s.shadowXSet[2];
}

bool orientFromSimulation(Dial& dial) {
  DialState& s = dial.state;
  forgetFittedHeight(s);
  const auto [phi, L, I, D, rho] = simulatedPlane(s);
  const Orientation o = simulatedOrientation(s);
  s.orientAlpha = o.alpha;
  s.orientBeta = o.beta;
  s.orientGamma = o.gamma;

  // The zenith in the dial frame: (-sin I cos rho, sin I sin rho, cos I).
  s.zenithVec = Rotation(-D, I, rho)(kLocalZenith);

  litHours(s, D, I, L, phi);
  s.reportSection[1].clear();
  s.reportSection[9].clear();
  s.reportSection[10].clear();
  s.accuracy = DialAccuracy{};
  return true;
}

std::string orientationErrors(Dial& dial, double phi, double L, double I, double D, double rho) {
  const Orientation solved = dial.state.orientation();
  // The solved pole seen in the reference hour frame.
  const Vec3 pole = dialToReferenceHourFrame(dialFromHour(solved, {0, 0, 1}), phi, I, D, rho);
  const double polarError = safeAsin(std::hypot(pole.x, pole.y));
  // The solved reference meridian on the equator, seen from the reference one.
  const Vec3 meridian =
      rotatedZ(dialToReferenceHourFrame(dialFromHour(solved, {1, 0, 0}), phi, I, D, rho), L);
  const double equatorialError = std::fabs(std::atan2(-meridian.y, meridian.x));
  // The worst hour-angle error, at a solstice declination, plus the turn about the pole.
  const double timeError = std::atan(std::tan(sun::kObliquity) * std::sin(polarError)) + equatorialError;
  return orientationErrorsText(polarError, equatorialError, timeError);
}

}  // namespace helvor
