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

namespace helvor {

// A turn about one axis with its cosine and sine worked out once, applied with the same
// arithmetic as the sun model's rotateZ and rotateY, so that a curve sampled many times
// gives exactly the directions the sun model would.
struct AxisTurn {
  double c = 1;
  double s = 0;

  AxisTurn() = default;
  explicit AxisTurn(double angle) : c(std::cos(angle)), s(std::sin(angle)) {}

  void aboutZ(Vec3& v) const {
    const double x = v.x;
    const double y = v.y;
    v.x = c * x + s * y;
    v.y = -s * x + c * y;
  }
  void aboutY(Vec3& v) const {
    const double x = v.x;
    const double z = v.z;
    v.x = c * x - s * z;
    v.z = s * x + c * z;
  }
};

// From the celestial hour frame to the dial frame: Z(alpha), Y(beta), Z(gamma).
struct DialFrameTurn {
  AxisTurn alpha;
  AxisTurn beta;
  AxisTurn gamma;

  DialFrameTurn() = default;
  explicit DialFrameTurn(const DialState& s)
      : alpha(s.orientAlpha), beta(s.orientBeta), gamma(s.orientGamma) {}

  void apply(Vec3& v) const {
    alpha.aboutZ(v);
    beta.aboutY(v);
    gamma.aboutZ(v);
  }
};

}  // namespace helvor
