#pragma once
// Clipping of lines, rays and segments of the dial plane to a rectangle.  Each operation
// stores at most two points, the first in end1 and the second in end2, and is true exactly
// when it has stored two; after a false result the ends are not meaningful.

#include "drawing/canvas.h"
#include "drawing/view.h"

namespace helvor {

struct ClipEnds {
  Point2 end1;
  Point2 end2;
};

// The two crossings of the infinite line through (px, py) with direction (dx, dy); the
// sides are tried left, bottom, right, top, so a line through a corner can store that
// corner twice.
bool clipLine(const ClipRect& r, double px, double py, double dx, double dy, ClipEnds& out);
// The visible part of the ray from (x0, y0) in direction (dx, dy): for a ray that starts
// inside, the start and the exit.
bool clipRay(const ClipRect& r, double x0, double y0, double dx, double dy, ClipEnds& out);
// The visible part of the segment from A = (x0, y0) to A + (dx, dy), oriented from A.
bool clipSegment(const ClipRect& r, double x0, double y0, double dx, double dy, ClipEnds& out);

}  // namespace helvor
