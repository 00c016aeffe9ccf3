#include "drawing/shadow_path.h"

#include <cmath>

namespace helvor {

namespace {

// Relative tolerance under which the path's plane and the horizon are taken as parallel.
constexpr double kParallelTolerance = 8192;

// The situation of one sun direction, coded as the shadow step reads it.
int litCode(const Vec3& w, const Vec3& zenith) {
  return (w.z > 0 ? 1 : 0) + (dot(zenith, w) > 0 ? 2 : 0);
}

}  // namespace

HorizonCrossing horizonCrossing(const Vec3& n, const Vec3& z) {
  const double d = n.y * z.x - n.x * z.y;
  if (std::fabs(d) <=
      (std::fabs(z.x) + std::fabs(z.y)) * (std::fabs(n.x) + std::fabs(n.y)) / kParallelTolerance)
    return {false, {n.y, -n.x}};
  return {true, {(n.y * z.z - n.z * z.y) / d, (n.z * z.x - n.x * z.z) / d}};
}

ShadowStep shadowStep(const Vec3& u, const Vec3& v, const Vec3& z) {
  const int code = litCode(u, z) + 4 * litCode(v, z);
  if (code == 15) {
    // The common case: the whole step in front of the plane and above the horizon.
    const Point2 su = shadowOffset(u);
    return {PieceKind::Segment, su, minus(shadowOffset(v), su)};
  }
  const Vec3 n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
  const HorizonCrossing crossing = horizonCrossing(n, z);
  const Point2 h = crossing.h;
  const bool hExists = crossing.exists;
  const Point2 forward{-n.y, n.x};   // along the path, in the order of time
  const Point2 backward{n.y, -n.x};  // against it
  // Whether the sun, where its path crosses the dial plane, is above the horizon.
  const auto crossingIsUp = [&] {
    const double f = u.z / (v.z - u.z);
    const Vec3 w{u.x - (v.x - u.x) * f, u.y - (v.y - u.y) * f, 0};
    return z.x * w.x + z.y * w.y > 0;
  };
  switch (code) {
    case 3: {
      const Point2 su = shadowOffset(u);
      if (hExists && (u.y / u.z + h.y) * n.x - (u.x / u.z + h.x) * n.y > 0)
        return {PieceKind::Segment, su, minus(h, su)};
      return {PieceKind::Ray, su, forward};
    }
    case 7: {
      const Point2 su = shadowOffset(u);
      if (hExists) return {PieceKind::Segment, su, minus(h, su)};
      return {PieceKind::Ray, su, backward};
    }
    case 11:
      return {PieceKind::Ray, shadowOffset(u), forward};
    case 12: {
      const Point2 sv = shadowOffset(v);
      if (hExists && (v.y / v.z + h.y) * n.x - (v.x / v.z + h.x) * n.y < 0)
        return {PieceKind::Segment, h, minus(sv, h)};
      return {PieceKind::ReversedRay, sv, backward};
    }
    case 13: {
      const Point2 sv = shadowOffset(v);
      if (hExists) return {PieceKind::Segment, h, minus(sv, h)};
      return {PieceKind::ReversedRay, sv, backward};
    }
    case 14:
      return {PieceKind::ReversedRay, shadowOffset(v), backward};
    case 6:
      if (hExists && crossingIsUp()) return {PieceKind::ReversedRay, h, backward};
      return {};
    case 9:
      if (hExists && crossingIsUp()) return {PieceKind::Ray, h, forward};
      return {};
    default:
      return {};
  }
}

}  // namespace helvor
