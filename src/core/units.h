#pragma once
// Units of angle and time as the engine counts them.  The conversion factors are held in
// extended precision (long double, exact as stored); each conversion multiplies or divides
// in extended precision and rounds once to a double, so that the same conversion gives the
// same bits wherever it is made.

#include <cmath>
#include <numbers>

namespace helvor {

inline constexpr long double kPiExtended = 3.1415926535897932385L;
inline constexpr long double kRadPerHour = 0.261799387799149436534L;  // pi/12
inline constexpr long double kRadPerDegree = 0.0174532925199432957691L;
// pi and pi/2 as doubles.
inline constexpr double kPi = static_cast<double>(kPiExtended);
inline constexpr double kHalfPi = kPi / 2;
// pi/180 rounded to a double, for angles converted wholly in double arithmetic (the test
// page's decimal angles): the same number as kRadPerDegree rounded, but the product then
// rounds once from the double operands instead of from the extended ones.
inline constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
static_assert(kRadiansPerDegree == static_cast<double>(kRadPerDegree));

inline constexpr double kHoursPerDay = 24.0;
inline constexpr double kMinutesPerHour = 60;

// Degrees to radians and back.
inline double radians(double degrees) {
  return static_cast<double>(degrees * kRadPerDegree);
}
inline double degrees(double radians) {
  return static_cast<double>(radians / kRadPerDegree);
}
// Hours of time to radians of hour angle, and radians of hour angle to minutes of time.
inline double hoursToRadians(double hours) {
  return static_cast<double>(hours * kRadPerHour);
}
inline double minutesOfTime(double radians) {
  return static_cast<double>(kMinutesPerHour * radians / kRadPerHour);
}

// An angle brought into [-pi, pi] through its sine and cosine: the result carries their
// rounding, and an angle of exactly +-pi may come back as either bound.
inline double wrapAngle(double x) {
  return std::atan2(std::sin(x), std::cos(x));
}
// An angle brought into [-pi, pi] by the exact remainder of 2 pi: an angle already in
// (-pi, pi) comes back unchanged.
inline double angleRemainder(double x) {
  return std::remainder(x, 2 * kPi);
}

}  // namespace helvor
