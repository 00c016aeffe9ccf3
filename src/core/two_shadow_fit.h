#pragma once
// The two-vector attitude fit behind the solution from two shadows: the angle between the
// two shadow rays (from each shadow tip to the gnomon tip) is compared with the angle
// between the two sun directions, the disagreement is shared evenly between the two rays,
// and the rotation that carries the frame of the sun pair onto the frame of the ray pair
// gives the orientation of the plane.  Pure functions of the marks and the suns: the
// solution uses them once, the accuracy of the dial again for every moved mark.

#include "core/dial_state.h"

namespace helvor {

// Shadows or instants closer than this (radians) are taken as identical.
inline constexpr double kIdenticalDirections = 0.0001;

// A gnomon of height g standing perpendicular to the plane at the origin, and the tips of
// the two shadows it cast (mm, dial frame).
struct ShadowMarks {
  double g = 0;
  double x1 = 0, y1 = 0;
  double x2 = 0, y2 = 0;
};

// The sun at an observation in the clock's hour frame: hour angle from the reference
// meridian (west positive) and declination, radians.
struct SunPosition {
  double hourAngle = 0;
  double declination = 0;
};

// The marks scaled by one power of two so that the largest is of order one.  Every angle
// of the fit depends only on their ratios, and scaling by a power of two is exact, so this
// only keeps the products of lengths from overflowing or underflowing.
ShadowMarks scaledMarks(const ShadowMarks& marks);

// Angle between the two shadow rays, 0 when rounding makes them collinear.
double rayAngle(const ShadowMarks& marks);
// Angle between the two sun directions.
double sunAngle(const SunPosition& sun1, const SunPosition& sun2);

// The orientation fitted to the marks (scaled, with their ray angle A) and the two suns
// (with their angle B); both angles above `kIdenticalDirections`.  Not finite when the
// marks are too far out of proportion for any plane.
Orientation fitOrientation(const ShadowMarks& marks, double A, double B, const SunPosition& sun1,
                           const SunPosition& sun2);

}  // namespace helvor
