#pragma once
// The sun model: a short analytic solar theory (one mean anomaly, one mean longitude, a
// two-term equation of the centre, a fixed obliquity), the rotations that carry the sun
// direction from the celestial frames into the dial plane, and atmospheric refraction.
// Pure functions of their arguments: each returns the direction it computes and allocates
// nothing.

#include "core/dial_state.h"
#include "core/rotation.h"
#include "core/units.h"

namespace helvor {

namespace sun {
// Constants of the theory, exact as stored (80-bit extended).
inline constexpr long double kReferenceDay = 43891.0L;  // 2020-03-01
inline constexpr long double kAnomalyRate = 0.017202L;
inline constexpr long double kPerihelionOffset = 308.46L;
inline constexpr long double kLongitudeRate = 0.01720279L;
inline constexpr long double kLongitudeOffset = 21.043L;
inline constexpr long double kCentre1 = 0.0334L;
inline constexpr long double kCentre2 = 0.0003486125L;
inline constexpr long double kCosObliquity = 0.917479199729451885760L;  // cos 0.4091
inline constexpr long double kSinObliquity = 0.397783757918551187743L;  // sin 0.4091
inline constexpr double kObliquity = 0.4091;
inline constexpr double kNoonDay = 0.5;
inline constexpr double kNoonHours = 12.0;
inline constexpr double kRefractionZenithSine = 0.9999;
inline constexpr double kRefractionLinearBelow = -0.02;
inline constexpr long double kBennettNumerator = 0.000291L;
inline constexpr long double kBennettInner = 0.00223L;
inline constexpr long double kBennettAddend = 0.077L;
inline constexpr long double kLinearSlope = -0.311L;
inline constexpr long double kLinearIntercept = 0.009L;
}  // namespace sun

// The zenith in the local horizontal frame (x south, y east, z zenith).
inline constexpr Vec3 kLocalZenith{0, 0, 1};

// Sun direction for the whole day part of `date` at `utHours` of Universal Time, in the
// equatorial frame, or in the mean-sun frame when `meanSunFrame` is true.
Vec3 sunDirection(bool meanSunFrame, double date, double utHours);
// The sun raised towards the zenith by refraction (unchanged at the zenith and the nadir).
Vec3 refracted(const Vec3& sun, const Vec3& zenith);
// The direction is on or above the horizon of the zenith.
inline bool aboveHorizon(const Vec3& v, const Vec3& zenith) {
  return dot(zenith, v) >= 0;
}
// Sun direction in the dial frame for a clock time of the dial, optionally refracted.
Vec3 sunInDialFrame(const DialState& s, bool refract, double date, double clockHours);
// +1 when x >= 0, else -1.
inline int signOf(double x) {
  return x >= 0 ? 1 : -1;
}

// arccos and arcsin of arguments that rounding may push just past +-1, taken at the bound.
double safeAcos(double x);
double safeAsin(double x);

// Declination of a direction of the hour frame (asin z), clamped against rounding.
double declinationOf(const Vec3& v);

}  // namespace helvor
