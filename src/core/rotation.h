#pragma once
// Rotations of the frame as values: turns about the z and y axes, and the Euler rotation
// Z(a), Y(b), Z(c) that carries a direction from the celestial hour frame into a dial
// frame.  Each takes a vector and returns the turned one.  A turn built once works out its
// cosine and sine once, and applying it gives exactly the bits of rotatedZ and rotatedY,
// so that a curve sampled many times gives the directions of the one-off computation.

#include <cmath>

#include "core/vectors.h"

namespace helvor {

// The vector expressed in a frame turned by +a about z: x' = cos a x + sin a y,
// y' = -sin a x + cos a y.
Vec3 rotatedZ(const Vec3& v, double a);
// The same about y: x' = cos a x - sin a z, z' = sin a x + cos a z.
Vec3 rotatedY(const Vec3& v, double a);

// One turn with its cosine and sine worked out once.
struct AxisTurn {
  double c = 1;
  double s = 0;

  AxisTurn() = default;
  explicit AxisTurn(double angle) : c(std::cos(angle)), s(std::sin(angle)) {}

  Vec3 aboutZ(const Vec3& v) const { return {c * v.x + s * v.y, -s * v.x + c * v.y, v.z}; }
  Vec3 aboutY(const Vec3& v) const { return {c * v.x - s * v.z, v.y, s * v.x + c * v.z}; }
};

// The rotation Z(a), Y(b), Z(c): built once, applied to as many directions as needed.
class Rotation {
 public:
  Rotation() = default;
  Rotation(double a, double b, double c) : first_(a), second_(b), third_(c) {}

  Vec3 operator()(const Vec3& v) const { return third_.aboutZ(second_.aboutY(first_.aboutZ(v))); }

 private:
  AxisTurn first_, second_, third_;
};

// The three angles that carry a direction from the celestial hour frame into the dial
// frame: Z(alpha), Y(beta), Z(gamma).
struct Orientation {
  double alpha = 0, beta = 0, gamma = 0;
  bool finite() const;
  Rotation rotation() const { return {alpha, beta, gamma}; }
};

// A direction carried from the hour frame into the dial frame.
Vec3 dialFromHour(const Orientation& o, const Vec3& v);

}  // namespace helvor
