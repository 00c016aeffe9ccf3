#include "core/sun.h"

#include <algorithm>
#include <cmath>

namespace helvor {

using namespace sun;

void sunDirection(DialState& s, bool meanSunFrame, double date, double utHours) {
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
  s.sunVec.x = std::cos(trueLongitude);
  s.sunVec.y = static_cast<double>(kCosObliquity * sinLambda);
  s.sunVec.z = static_cast<double>(kSinObliquity * sinLambda);
  if (meanSunFrame) rotateZ(s, meanLongitude);
}

Vec3 rotatedZ(const Vec3& v, double a) {
  const double c = std::cos(a);
  const double sn = std::sin(a);
  return {c * v.x + sn * v.y, -sn * v.x + c * v.y, v.z};
}

Vec3 rotatedY(const Vec3& v, double a) {
  const double c = std::cos(a);
  const double sn = std::sin(a);
  return {c * v.x - sn * v.z, v.y, sn * v.x + c * v.z};
}

void rotateZ(DialState& s, double a) {
  s.sunVec = rotatedZ(s.sunVec, a);
}

void rotateY(DialState& s, double a) {
  s.sunVec = rotatedY(s.sunVec, a);
}

void toDialFrame(DialState& s) {
  rotateZ(s, s.orientAlpha);
  rotateY(s, s.orientBeta);
  rotateZ(s, s.orientGamma);
}

bool applyRefraction(DialState& s, double zx, double zy, double zz) {
  Vec3& v = s.sunVec;
  const double altitudeSine = zx * v.x + zy * v.y + zz * v.z;
  // At the zenith there is no refraction; at the nadir it has no direction.
  if (altitudeSine < kRefractionZenithSine && altitudeSine > -1.0) {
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
    v.x = p * v.x + q * zx;
    v.y = p * v.y + q * zy;
    v.z = p * v.z + q * zz;
  }
  return zx * v.x + zy * v.y + zz * v.z >= 0;
}

void sunInDialFrame(DialState& s, bool refract, double date, double clockHours) {
  double ut = kNoonHours;
  if (s.options.Locc.checked) ut = clockHours - s.timeZone;
  sunDirection(s, true, date, ut);
  rotateZ(s, hoursToRadians(clockHours - kNoonHours));
  toDialFrame(s);
  if (refract) applyRefraction(s, s.zenithVec);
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
