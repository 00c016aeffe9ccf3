/*
 * Turns a vector about z or y, and chains those turns into the Euler rotation that carries
 * hour-frame directions into the dial frame.
 */
#include "core/rotation.h"

namespace helvor {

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

bool Orientation::finite() const {
  return std::isfinite(alpha) && std::isfinite(beta) && std::isfinite(gamma);
}

// Alpha turns first and gamma last, the same order as Rotation's operator().
Vec3 dialFromHour(const Orientation& o, const Vec3& v) {
  return rotatedZ(rotatedY(rotatedZ(v, o.alpha), o.beta), o.gamma);
}

}  // namespace helvor
