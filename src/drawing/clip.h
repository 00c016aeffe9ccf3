#pragma once
// Clipping of lines, rays and segments of the dial plane to a rectangle.  Each operation
// gives the visible segment, or nothing when the rectangle shows none of it.

#include <optional>

#include "drawing/canvas.h"
#include "drawing/view.h"

namespace helvor {

// A visible piece: its first end, then its second.
struct Segment {
  Point2 end1;
  Point2 end2;
};

// The two crossings of the infinite line through (px, py) with direction (dx, dy); the
// sides are tried left, bottom, right, top, so a line through a corner can give that
// corner as both ends.
std::optional<Segment> clipLine(const ClipRect& r, double px, double py, double dx, double dy);
// The visible part of the ray from (x0, y0) in direction (dx, dy): for a ray that starts
// inside, the start and the exit.
std::optional<Segment> clipRay(const ClipRect& r, double x0, double y0, double dx, double dy);
// The visible part of the segment from A = (x0, y0) to A + (dx, dy), oriented from A.
std::optional<Segment> clipSegment(const ClipRect& r, double x0, double y0, double dx, double dy);

}  // namespace helvor
