#pragma once
// The path of the gnomon tip's shadow between two sun directions of the dial frame.
// Between two samples the sun moves in the plane spanned by the two directions; the
// shadow of that move is a segment of the dial when the sun stays in front of the plane
// and above the horizon, and is cut where the sun crosses the horizon or the plane.

#include "core/dial_state.h"
#include "drawing/canvas.h"

namespace helvor {

// The shadow offset per unit gnomon height of a sun direction w: the tip's shadow lies at
// G + H * shadowOffset(w).
inline Point2 shadowOffset(const Vec3& w) {
  return {-w.x / w.z, -w.y / w.z};
}

struct HorizonCrossing {
  bool exists = false;
  // Shadow offset (per unit height) of the point of the sun's path on the horizon; when
  // the crossing does not exist, (n_y, -n_x).
  Point2 h;
};

// Where the great circle of normal n (dial frame) meets the horizon of the zenith.
HorizonCrossing horizonCrossing(const Vec3& n, const Vec3& zenith);

enum class PieceKind { None = 0, Segment = 1, Ray = 2, ReversedRay = 3 };

// One piece of the shadow path, per unit gnomon height: a segment from start to
// start + vector, a ray from start along vector, or a ray to be followed backwards.
struct ShadowStep {
  PieceKind kind = PieceKind::None;
  Point2 start;
  Point2 vector;
};

// The piece of the shadow path while the sun goes from u to v.
ShadowStep shadowStep(const Vec3& u, const Vec3& v, const Vec3& zenith);

}  // namespace helvor
