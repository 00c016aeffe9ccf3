#pragma once
// Rotations of space as 3 x 3 matrices, for the computations that turn a solved plane by
// small amounts: the least-squares fit of many shadow marks and the error bars it gives.
// A matrix carries a direction of the celestial hour frame into the dial frame, like the
// three angles of an `Orientation`; converting between the two is exact up to rounding,
// including the equatorial planes whose pole stands perpendicular to the dial.

#include <array>

#include "core/rotation.h"
#include "core/vectors.h"

namespace helvor {

using Matrix3 = std::array<std::array<double, 3>, 3>;

Matrix3 matrixProduct(const Matrix3& a, const Matrix3& b);
// The matrix applied to a vector, and its transpose (the inverse turn) applied to one.
Vec3 applied(const Matrix3& m, const Vec3& v);
Vec3 appliedInverse(const Matrix3& m, const Vec3& v);

// Z(alpha), Y(beta), Z(gamma) as one matrix: the same turn as `dialFromHour`.
Matrix3 orientationMatrix(const Orientation& o);
// The three angles of a rotation matrix.  When the celestial pole stands perpendicular to
// the dial (its in-plane length under `kPerpendicular`), alpha is 0 and gamma carries the
// whole turn about it, as the solution from two shadows does.
Orientation matrixOrientation(const Matrix3& m);

// The turn by the angle |w| about the axis w (radians): the exponential of the small
// rotation w, exact for any size.
Matrix3 axisTurn(const Vec3& w);

}  // namespace helvor
