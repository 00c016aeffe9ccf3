#pragma once
// Directions in space and points of the dial plane, with their few operations.  Each
// operation is written out in one fixed order, so that a result is the same bits wherever
// it is computed.

#include <cmath>

namespace helvor {

struct Vec3 {
  double x = 0;
  double y = 0;
  double z = 0;
};

// A point of the dial plane in millimetres (x to the right, y up, origin at the foot), or a
// displacement in it.
struct Point2 {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point2&, const Point2&) = default;
};

// A unit vector whose component along a plane's normal (or whose length within the plane)
// is below this is taken as lying in the plane (or along the normal).
inline constexpr double kPerpendicular = 0.0002;

inline double dot(const Vec3& a, const Vec3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 minus(const Vec3& a, const Vec3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Vec3 unit(const Vec3& v) {
  const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return {v.x / n, v.y / n, v.z / n};
}

inline double dot(Point2 a, Point2 b) {
  return a.x * b.x + a.y * b.y;
}
inline Point2 plus(Point2 a, Point2 b) {
  return {a.x + b.x, a.y + b.y};
}
inline Point2 minus(Point2 a, Point2 b) {
  return {a.x - b.x, a.y - b.y};
}
inline Point2 times(double k, Point2 a) {
  return {k * a.x, k * a.y};
}

}  // namespace helvor
