#include "core/sun.h"

#include <algorithm>
#include <cmath>

namespace helvor {

using namespace sun;

Vec3 sunDirection(bool meanSunFrame, double date, double utHours) {
  // Days since 2020-03-01 00:00 UT; the time of day of `date` is ignored.
  const double n = static_cast<double>(static_cast<long double>(std::floor(date)) - kReferenceDay +
                                       static_cast<long double>(utHours) / kHoursPerDay);
  const double meanAnomaly = static_cast<double>((n - kPerihelionOffset) * kAnomalyRate);
  const double meanLongitude = static_cast<double>((n - kLongitudeOffset) * kLongitudeRate);
  // sin 2M as 2 sin M cos M: one sine and cosine pair for both terms.
  const double sinM = std::sin(meanAnomaly);
  const double sin2M = 2.0 * sinM * std::cos(meanAnomaly);
  const double trueLongitude = static_cast<double>(meanLongitude + kCentre1 * static_cast<long double>(sinM) +
                                                   kCentre2 * static_cast<long double>(sin2M));
  const long double sinLambda = std::sin(trueLongitude);
  const Vec3 equatorial{std::cos(trueLongitude), static_cast<double>(kCosObliquity * sinLambda),
                        static_cast<double>(kSinObliquity * sinLambda)};
  return meanSunFrame ? rotatedZ(equatorial, meanLongitude) : equatorial;
}

Vec3 refracted(const Vec3& sun, const Vec3& zenith) {
  const double altitudeSine = dot(zenith, sun);
  // At the zenith there is no refraction; at the nadir it has no direction.
  if (!(altitudeSine < kRefractionZenithSine && altitudeSine > -1.0)) return sun;
  const double a = std::asin(std::clamp(altitudeSine, -1.0, 1.0));
  // Bennett's law in radians above -0.02 rad, its straight continuation below.
  const double r =
      a > kRefractionLinearBelow
          ? static_cast<double>(kBennettNumerator) /
                std::tan(a + static_cast<double>(kBennettInner) / (a + static_cast<double>(kBennettAddend)))
          : static_cast<double>(kLinearSlope) * a + static_cast<double>(kLinearIntercept);
  const double cosA = std::sqrt((1.0 - altitudeSine) * (1.0 + altitudeSine));  // cos a
  const double sinR = std::sin(r);
  const double p = std::cos(r) - altitudeSine / cosA * sinR;
  const double q = sinR / cosA;
  return {p * sun.x + q * zenith.x, p * sun.y + q * zenith.y, p * sun.z + q * zenith.z};
}

Vec3 sunInDialFrame(const DialState& s, bool refract, double date, double clockHours) {
  double ut = kNoonHours;
  if (s.options.Locc.checked) ut = clockHours - s.timeZone;
  const Vec3 hourFrame = rotatedZ(sunDirection(true, date, ut), hoursToRadians(clockHours - kNoonHours));
  const Vec3 v = dialFromHour(s.orientation(), hourFrame);
  return refract ? refracted(v, s.zenithVec) : v;
}

double safeAcos(double x) {
  return std::acos(std::clamp(x, -1.0, 1.0));
}

double safeAsin(double x) {
  return std::asin(std::clamp(x, -1.0, 1.0));
}

double declinationOf(const Vec3& v) {
  return std::asin(std::clamp(v.z, -1.0, 1.0));
}

}  // namespace helvor
