#pragma once
// Small helpers shared by the sampled curves of the drawing.

#include <cmath>

#include "core/sun.h"
#include "core/units.h"

namespace helvor {

// sin and cos of the obliquity as the drawing stores them (doubles).
inline constexpr double kDrawingSinObliquity = static_cast<double>(sun::kSinObliquity);
inline constexpr double kDrawingCosObliquity = static_cast<double>(sun::kCosObliquity);

// The hour angle of the mean sun at a clock hour, radians (0 at 12 h).
inline double hourAngle(double hours) {
  return hoursToRadians(hours - sun::kNoonHours);
}

// The sun of declination z = sin(angle) * sin(obliquity) at the reference meridian.
inline Vec3 sunOnDeclinationCircle(double angleDegrees) {
  const double z = std::sin(radians(angleDegrees)) * kDrawingSinObliquity;
  return {std::sqrt(1 - z * z), 0, z};
}

}  // namespace helvor
