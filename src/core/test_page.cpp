#include "core/test_page.h"

#include <cmath>
#include <string>

#include "core/format.h"
#include "core/lit_hours.h"
#include "core/sun.h"
#include "core/units.h"

namespace helvor {

namespace {

// The texts of one observation point: "1" or "2" after the phrase.
std::string undefinedInstant(const std::string& point) {
  return "Définir l'instant " + point;
}
std::string sunSet(const std::string& point) {
  return "Le soleil est couché à l'heure " + point;
}
std::string planeUnlit(const std::string& point) {
  return "Le cadran n'est pas éclairé à l'heure " + point;
}
std::string offTheDial(const std::string& point, const std::string& x, const std::string& y) {
  return "Le point " + point + " n'est pas à l'intérieur du cadran\r\nx" + point + " = " + x + ", y" + point +
         " = " + y;
}

// A shadow coordinate rounded to 1/decimals mm (not at all for 0); a factor so large that
// the rounding leaves the range of a double rounds nothing.
double roundedCoordinate(double value, double decimals) {
  const double rounded = roundTo(value, decimals);
  return std::isfinite(rounded) ? rounded : value;
}
}  // namespace

Rotation testDialRotation(const DialState& s) {
  return {-s.testDeclination, s.testInclination, s.testRotation};
}

Vec3 toTestDialFrame(const DialState& s, const Vec3& v) {
  return testDialRotation(s)(v);
}

Vec3 testHourToLocal(const DialState& s, const Vec3& v) {
  return rotatedY(v, kHalfPi - s.testLatitude);
}

int testShadows(Dial& dial) {
  DialState& s = dial.state;
  const double g = s.gnomonHeight;
  const double zone = s.testTimeZone;
  int written = 0;
  for (int i = 1; i <= 2; ++i) {
    const std::string point = std::to_string(i);
    if (!s.dateSet[i] || !s.timeSet[i]) {
      dial.host.showMessage(undefinedInstant(point));
      continue;
    }
    // The clock time read on the test zone's clock, ahead of it by the summer time that the
    // dial's named zone keeps on the instant's date (none without a named zone).
    const double ut =
        s.instantTime[i] * kHoursPerDay - (zone + s.markClockShift[static_cast<std::size_t>(i)]);
    // With the 12 h UT option the declination and the equation of time are those of noon
    // UT; the hour angle is always that of the entered time.
    const Vec3 meanSun = sunDirection(true, s.instantDate[i], s.options.Pta12h ? sun::kNoonHours : ut);
    const Vec3 local = testHourToLocal(
        s, rotatedZ(meanSun, hoursToRadians(ut) - s.testLongitude - kPi));  // the place's meridian
    dial.shadowFields->setShadowPosition(i, "", "");
    if (local.z <= 0) {
      dial.host.showMessage(sunSet(point));
      continue;
    }
    const Vec3 v = toTestDialFrame(s, s.options.Corref ? refracted(local, kLocalZenith) : local);
    const double x = -g * v.x / v.z;
    const double y = -g * v.y / v.z;
    // A sun behind the plane, or grazing it so closely that the shadow runs to infinity.
    if (!(v.z > 0) || !std::isfinite(x) || !std::isfinite(y)) {
      dial.host.showMessage(planeUnlit(point));
      continue;
    }
    const double X = roundedCoordinate(x, s.testDecimals);
    const double Y = roundedCoordinate(y, s.testDecimals);
    const std::string xText = showNumber(X);
    const std::string yText = showNumber(Y);
    if (!s.onDial(X, Y)) dial.host.showMessage(offTheDial(point, xText, yText));
    dial.shadowFields->setShadowPosition(i, xText, yText);
    ++written;
  }
  return written;
}

TestPlace testPlace(const DialState& s) {
  TestPlace place;
  place.latitudeDegrees = std::fabs(degrees(s.testLatitude));
  place.south = s.testLatitude <= 0;
  const double midDay =
      (s.testTimeZone + sun::kNoonHours + s.testLongitude / static_cast<double>(kRadPerHour)) / kHoursPerDay;
  place.midDayTime = midDay - std::floor(midDay);
  place.longitudeDegrees = std::fabs(degrees(s.testLongitude));
  place.east = s.testLongitude <= 0;
  place.timeZone = s.testTimeZone;
  return place;
}

void testLitHours(DialState& s) {
  litHours(s, s.testDeclination, s.testInclination, hoursToRadians(s.testTimeZone) + s.testLongitude,
           s.testLatitude);
}

TestCentre testCentre(const DialState& s, double h) {
  Vec3 v = toTestDialFrame(s, testHourToLocal(s, {0, 0, 1}));  // the celestial pole
  if (std::fabs(v.z) < kPerpendicular) {
    v.z = kPerpendicular;
  } else if (std::hypot(v.x, v.y) < kPerpendicular) {
    v.x = 0;
    v.y = kPerpendicular;
  }
  return {-h * v.x / v.z, -h * v.y / v.z};
}

}  // namespace helvor
