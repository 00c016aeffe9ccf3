#include "core/ephemerides.h"

#include <cmath>
#include <string_view>

#include "core/catalog.h"
#include "core/dial.h"
#include "core/format.h"
#include "core/help_page.h"
#include "core/solution.h"
#include "core/sun.h"
#include "core/units.h"

namespace helvor {

namespace {

// Sine of the sun's altitude at sunrise and sunset: -50 arc minutes (refraction and the
// sun's half diameter).
constexpr long double kRiseAltitudeSine = -0.0145438976515826567699L;
constexpr double kDegreesPerDayOfLongitude = 360;
constexpr double kNoon = 0.5;
constexpr double kShadowFactor = 10;  // shadow positions to 0.1 mm

constexpr const char* kDatePattern = "d mmmm yyyy";
constexpr const char* kLongTimePattern = "hh:nn:ss";
constexpr const char* kShortTimePattern = "hh:nn";
constexpr const char* kRightAscensionPattern = "h' h 'n' m 's' s";

bool isInstant(int i) {
  return i >= 1 && i <= 3;
}
bool isObservation(int i) {
  return i == 1 || i == 2;
}

// An angle in degrees, two decimals, and its unit.
std::string degreesText(double radians) {
  return showRounded(degrees(radians), 100) + " °";
}

// A clock reading of a day fraction; values outside one day are brought back into it.
std::string timeOfDayText(const std::string& pattern, double dayFraction, const Catalog& catalog) {
  double fraction = std::isfinite(dayFraction) ? dayFraction - std::floor(dayFraction) : 0.0;
  return formatDateTime(pattern, fraction, catalog);
}

// Mean minus apparent solar time as an angle: the sun's angle from the mean sun in the
// mean-sun frame.
double equationOfTimeAngle(const Vec3& v) {
  return std::atan2(v.y, v.x);
}

std::string equationOfTimeLine(const Dial& dial, const Vec3& v) {
  return dial.msg(Msg::EquationOfTime) +
         equationOfTimeText(dial.catalog, minutesOfTime(equationOfTimeAngle(v)));
}

std::string declinationLine(const Dial& dial, const Vec3& v) {
  return dial.msg(Msg::SunDeclination) + degreesText(declinationOf(v));
}

// Sunrise and sunset of a day whose sun, at noon, has the given declination sine: the
// hour angle at which the sun stands 50' below the horizon.
std::string riseAndSet(const Dial& dial, double latitudeDegrees, double declinationSine, double solarNoon) {
  const double phi = radians(latitudeDegrees);
  const double z = declinationSine;
  const double cosHourAngle =
      static_cast<double>((kRiseAltitudeSine - std::sin(phi) * z) / std::cos(phi)) / std::sqrt(1 - z * z);
  if (!(cosHourAngle <= 1)) return dial.msg(Msg::SunNeverRises);
  if (cosHourAngle < -1) return dial.msg(Msg::SunNeverSets);
  const double halfDay = static_cast<double>(std::acos(cosHourAngle) / (2 * kPiExtended));
  return dial.msg(Msg::Sunrise) + timeOfDayText(kShortTimePattern, solarNoon - halfDay, dial.catalog) +
         dial.msg(Msg::Sunset) + timeOfDayText(kShortTimePattern, solarNoon + halfDay, dial.catalog);
}

// The tangent of half an angle, given as a ratio that has two algebraically equal forms:
// the form further from 0/0 is the one that keeps its precision.
double fromHalfAngleTangent(double num, double den, double altNum, double altDen) {
  if (std::fmax(std::fabs(altNum), std::fabs(altDen)) > std::fmax(std::fabs(num), std::fabs(den))) {
    num = altNum;
    den = altDen;
  }
  if (den == 0) return num == 0 ? 0.0 : std::copysign(kPi, num);
  return 2 * std::atan(num / den);
}

// The plank's declination and inclination (and the second solution) for which the sun
// `sun` (local horizontal frame) throws the shadow of a gnomon of height g at (sx, sy) in
// the plank's dial axes (y up the line of greatest slope, x horizontal).
std::string plankOrientation(const Dial& dial, const Vec3& sun, double sx, double sy, double g) {
  const double r = std::sqrt(sx * sx + sy * sy + g * g);
  // A zero-length ray (shadow at the foot of a zero gnomon) gives no direction.
  if (!(r > 0) || !std::isfinite(r)) return dial.msg(Msg::ShadowMissing);
  // Ray towards the sun in the plank's axes: x down the slope, y horizontal, z the gnomon.
  const Vec3 u{sy / r, -sx / r, g / r};
  std::string text = dial.msg(Msg::PlankHeading);
  double q = 1 - sun.z * sun.z - u.y * u.y;
  if (q < 0) return text + dial.msg(Msg::NegativeRoot);
  q = std::sqrt(q);
  const double d1 = fromHalfAngleTangent(sun.x - q, u.y + sun.y, u.y - sun.y, sun.x + q);
  const double i1 = fromHalfAngleTangent(q - u.x, u.z + sun.z, u.z - sun.z, u.x + q);
  text += dial.msg(Msg::PlankDeclination) + angleWithSide(dial.catalog, d1) +
          dial.msg(Msg::PlankInclination) + degreesText(i1);
  const double i2 = fromHalfAngleTangent(-u.x - q, u.z + sun.z, u.z - sun.z, u.x - q);
  if (i2 >= 0) {
    const double d2 = fromHalfAngleTangent(q + sun.x, u.y + sun.y, u.y - sun.y, sun.x - q);
    text += dial.msg(Msg::PlankDeclination2) + angleWithSide(dial.catalog, d2) +
            dial.msg(Msg::PlankInclination2) + degreesText(i2);
  }
  return text;
}

// Where a shadow tip falls: its position to 0.1 mm, or "outside" when it leaves the dial
// (checked only when `limited`).  A tip sent to infinity by a grazing sun is outside.
std::string shadowPlacement(const Dial& dial, double x, double y, bool limited) {
  const double px = roundTo(x, kShadowFactor);
  const double py = roundTo(y, kShadowFactor);
  std::string text = limited ? std::string() : dial.msg(Msg::NoLimit);
  const bool finite = std::isfinite(px) && std::isfinite(py);
  if (finite && (!limited || dial.state.onDial(px, py)))
    return text + dial.msg(Msg::PositionX) + showNumber(px) + " mm" + dial.msg(Msg::PositionY) +
           showNumber(py) + " mm";
  return text + dial.msg(Msg::OutsideDial);
}

// The shadows on the plank of the simulated orientation, with `sun` in the local
// horizontal frame.
std::string predictedShadows(Dial& dial, const Vec3& sun) {
  DialState& s = dial.state;
  if (!(s.simDeclinationSet && s.simInclinationSet && s.simRotationSet))
    return dial.msg(Msg::OrientationMissing);
  const Vec3 v = simulatedPlaneRotation(s)(sun);
  if (v.z <= 0) return dial.msg(Msg::DialNotLit);
  const bool limited = s.dialSizeKnown();
  const double g = s.gnomonHeight;
  std::string text = dial.msg(Msg::ToolShadowHeading) +
                     shadowPlacement(dial, -g * v.x / v.z, -g * v.y / v.z, limited) + "\r\n";
  if (!s.options.Hautf.checked) return text + dial.msg(Msg::FinalCasterMissing);
  const double h = s.finalGnomonHeight;
  return text + dial.msg(Msg::FinalShadowHeading) +
         shadowPlacement(dial, -h * v.x / v.z + s.finalGnomonX, -h * v.y / v.z + s.finalGnomonY, limited);
}

std::string pointHeading(const Dial& dial, int i) {
  return formatMessage(dial.msg(Msg::PointHeading), i);
}

// Day events and, when the place is known, the sun's position at instant i.
std::string instantReport(Dial& dial, int i) {
  if (!dial.state.dateSet[i]) return dial.msg(Msg::DateMissing);
  bool placeKnown = false;
  std::string text = dayEvents(dial, i, placeKnown);
  if (placeKnown) text += sunPosition(dial, i);
  return text;
}

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::string equationOfTimeText(const Catalog& catalog, double minutes) {
  if (!std::isfinite(minutes)) minutes = 0;
  const double magnitude = std::fabs(minutes);
  double whole = std::floor(magnitude);
  double seconds = roundTo((magnitude - whole) * 60, 1);
  if (seconds >= 60) {
    whole += 1;
    seconds -= 60;
  }
  return catalog.message(minutes < 0 ? Msg::BehindSign : Msg::AheadSign) + showNumber(whole) + " min " +
         showNumber(seconds) + " s";
}

std::string angleWithSide(const Catalog& catalog, double radians) {
  return showRounded(degrees(std::fabs(radians)), 100) + " ° " +
         catalog.message(radians >= 0 ? Msg::West : Msg::East);
}

std::string dayEvents(Dial& dial, int i, bool& placeKnown) {
  placeKnown = false;
  if (!isInstant(i)) return {};
  DialState& s = dial.state;
  std::string text =
      dial.msg(Msg::DayEventsHeading) + formatDateTime(kDatePattern, s.instantDate[i], dial.catalog);
  const bool located = s.longitudeSet && s.timeZoneSet;
  // Mean noon of the place in Universal Time, as a fraction of day.
  const double meanNoon = located ? kNoon + s.longitude / kDegreesPerDayOfLongitude : kNoon;
  const Vec3 noonSun = sunDirection(true, s.instantDate[i], kHoursPerDay * meanNoon);
  text += equationOfTimeLine(dial, noonSun);
  text += declinationLine(dial, noonSun);
  if (!located) return text + dial.msg(Msg::PlaceMissing) + "\r\n";

  const double zone = s.clockZoneOf(i);
  if (!s.options.Locc.checked) text += dial.msg(Msg::SolarHoursData);
  text += dial.msg(Msg::UtcLine) + (zone >= 0 ? "+" : "-") + showZoneHours(std::fabs(zone)) + " --";
  // Clock time of apparent noon: mean noon shifted by the equation of time.
  const double solarNoon =
      static_cast<double>(equationOfTimeAngle(noonSun) / (2 * kPiExtended)) + zone / kHoursPerDay + meanNoon;
  text += dial.msg(Msg::SolarNoon) + timeOfDayText(kLongTimePattern, solarNoon, dial.catalog);
  if (!s.latitudeSet) return text + dial.msg(Msg::LatitudeMissing) + "\r\n";
  text += riseAndSet(dial, s.latitude, noonSun.z, solarNoon) + "\r\n";
  placeKnown = true;
  return text;
}

std::string sunPosition(Dial& dial, int i) {
  if (!isInstant(i)) return {};
  DialState& s = dial.state;
  if (!s.timeSet[i]) return dial.msg(Msg::TimeMissing) + "\r\n";
  const double date = s.instantDate[i];
  const double ut = kHoursPerDay * s.instantTime[i] - s.clockZoneOf(i);
  std::string text =
      dial.msg(Msg::SunPositionHeading) + timeOfDayText(kLongTimePattern, s.instantTime[i], dial.catalog);
  if (i != 3) {
    const Vec3 equatorial = sunDirection(false, date, ut);
    double rightAscension = std::atan2(equatorial.y, equatorial.x);
    if (rightAscension < 0) rightAscension += static_cast<double>(2 * kPiExtended);
    text += dial.msg(Msg::RightAscension) +
            timeOfDayText(kRightAscensionPattern, static_cast<double>(rightAscension / (2 * kPiExtended)),
                          dial.catalog);
  }
  const Vec3 meanFrame = sunDirection(true, date, ut);
  text += equationOfTimeLine(dial, meanFrame);
  // Hour frame of the place's meridian.
  const Vec3 hourFrame =
      rotatedZ(meanFrame, static_cast<double>(ut * kRadPerHour - s.longitude * kRadPerDegree - kPiExtended));
  text += declinationLine(dial, hourFrame);
  const double apparentTime =
      kNoon - static_cast<double>(std::atan2(hourFrame.y, hourFrame.x) / (2 * kPiExtended));
  text += dial.msg(Msg::SolarTime) + timeOfDayText(kLongTimePattern, apparentTime, dial.catalog);
  // Local horizontal frame: x south, y east, z zenith.
  const Vec3 local = rotatedY(hourFrame, radians(90 - s.latitude));
  const double azimuth = -std::atan2(local.y, local.x);
  text += dial.msg(Msg::Azimuth) + angleWithSide(dial.catalog, azimuth);
  text += dial.msg(Msg::Altitude) + degreesText(declinationOf(local));
  const Vec3 lit = refracted(local, kLocalZenith);
  if (aboveHorizon(lit, kLocalZenith)) {
    text += dial.msg(Msg::RefractedAltitude) + degreesText(declinationOf(lit)) + "\r\n";
    text += i == 3 ? currentShadow(dial) : plankAndShadows(dial, i, lit);
  } else {
    text += dial.msg(Msg::SunHasSet);
  }
  return text + "\r\n";
}

std::string plankAndShadows(Dial& dial, int i, const Vec3& sun) {
  if (!isObservation(i)) return {};
  DialState& s = dial.state;
  if (!s.gnomonHeightSet) return dial.msg(Msg::GnomonHeightMissing);
  std::string text = s.shadowXSet[i] && s.shadowYSet[i]
                         ? plankOrientation(dial, sun, s.shadowX[i], s.shadowY[i], s.gnomonHeight)
                         : dial.msg(Msg::ShadowMissing);
  return text + "\r\n" + predictedShadows(dial, sun);
}

std::string currentShadow(Dial& dial) {
  DialState& s = dial.state;
  if (!s.solutionValid) return dial.msg(Msg::DialNotDrawnLine);
  const Vec3 v = sunInDialFrame(s, true, s.instantDate[3], kHoursPerDay * (s.instantTime[3] + s.clockOffset));
  if (v.z <= 0) return dial.msg(Msg::DialNotLit);
  const double h = s.finalGnomonHeight;
  return dial.msg(Msg::DialShadowHeading) +
         shadowPlacement(dial, -h * v.x / v.z + s.finalGnomonX, -h * v.y / v.z + s.finalGnomonY, true);
}

std::string ephemerisText(Dial& dial) {
  return dial.msg(Msg::EphemerisHeading) + instantReport(dial, 3);
}

void ephemerisBox(Dial& dial) {
  const std::string text = ephemerisText(dial);
  dial.host.messageBox(trimmed(dial.msg(Msg::ProgramTitle)), text, MsgIcon::Information, MsgButtons::Ok,
                       help::Contents);
}

std::string complementaryReport(Dial& dial) {
  const DialState& s = dial.state;
  std::string text = dial.msg(Msg::ComplementaryHeading);
  if (s.dateSet[1] && s.dateSet[2] && s.instantDate[1] == s.instantDate[2]) {
    bool placeKnown = false;
    text += dayEvents(dial, 1, placeKnown);
    if (placeKnown)
      text += pointHeading(dial, 1) + sunPosition(dial, 1) + pointHeading(dial, 2) + sunPosition(dial, 2);
    return text;
  }
  for (int i = 1; i <= 2; ++i) text += pointHeading(dial, i) + instantReport(dial, i);
  return text;
}

}  // namespace helvor
