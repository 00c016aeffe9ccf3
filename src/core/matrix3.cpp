#include "core/matrix3.h"

#include <cmath>

#include "core/sun.h"

namespace helvor {

Matrix3 matrixProduct(const Matrix3& a, const Matrix3& b) {
  Matrix3 r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) r[i][j] += a[i][k] * b[k][j];
  return r;
}

Vec3 applied(const Matrix3& m, const Vec3& v) {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Vec3 appliedInverse(const Matrix3& m, const Vec3& v) {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Matrix3 orientationMatrix(const Orientation& o) {
  // The columns are the images of the hour frame's axes.
  const Vec3 x = dialFromHour(o, {1, 0, 0});
  const Vec3 y = dialFromHour(o, {0, 1, 0});
  const Vec3 z = dialFromHour(o, {0, 0, 1});
  return {{{x.x, y.x, z.x}, {x.y, y.y, z.y}, {x.z, y.z, z.z}}};
}

Orientation matrixOrientation(const Matrix3& m) {
  // The third column is the celestial pole in the dial frame, the third row the dial's
  // normal in the hour frame.
  Orientation o;
  o.beta = safeAcos(m[2][2]);
  if (std::hypot(m[0][2], m[1][2]) >= kPerpendicular) {
    o.gamma = std::atan2(m[1][2], -m[0][2]);
    o.alpha = std::atan2(m[2][1], m[2][0]);
  } else if (m[2][2] > 0) {
    // Z(alpha + gamma): the whole turn about the pole goes into gamma.
    o.gamma = std::atan2(m[0][1], m[0][0]);
  } else {
    o.gamma = std::atan2(m[0][1], -m[0][0]);
  }
  return o;
}

Matrix3 axisTurn(const Vec3& w) {
  const double angle = std::sqrt(dot(w, w));
  if (angle == 0) return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  const Vec3 k{w.x / angle, w.y / angle, w.z / angle};
  const double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
  // Rodrigues: I + sin K + (1 - cos) K^2, K the cross-product matrix of the unit axis.
  return {{{c + t * k.x * k.x, t * k.x * k.y - s * k.z, t * k.x * k.z + s * k.y},
           {t * k.y * k.x + s * k.z, c + t * k.y * k.y, t * k.y * k.z - s * k.x},
           {t * k.z * k.x - s * k.y, t * k.z * k.y + s * k.x, c + t * k.z * k.z}}};
}

}  // namespace helvor
