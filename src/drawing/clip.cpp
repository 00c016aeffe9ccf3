#include "drawing/clip.h"

#include <utility>

namespace helvor {

namespace {

// Collects the crossings: the first point found is the segment's first end, the second
// its second end.
class Crossings {
 public:
  // Stores a point; true once two are stored.
  bool store(double x, double y) {
    (count_ == 0 ? ends_.end1 : ends_.end2) = Point2{x, y};
    return ++count_ == 2;
  }
  bool full() const { return count_ == 2; }
  std::optional<Segment> segment() const { return full() ? std::optional<Segment>(ends_) : std::nullopt; }

 private:
  Segment ends_;
  int count_ = 0;
};

bool inside(const ClipRect& r, double x, double y) {
  return r.xMin <= x && x <= r.xMax && r.yMin <= y && y <= r.yMax;
}
bool withinX(const ClipRect& r, double x) {
  return r.xMin <= x && x <= r.xMax;
}
bool withinY(const ClipRect& r, double y) {
  return r.yMin <= y && y <= r.yMax;
}
double sideX(const ClipRect& r, int k) {
  return k == 0 ? r.xMin : r.xMax;
}
double sideY(const ClipRect& r, int k) {
  return k == 0 ? r.yMin : r.yMax;
}

// A crossing at parameter t of a segment with a side k (0 lower, 1 upper) of an axis
// along which the segment moves by delta: strictly between the ends, or at an end where
// the segment passes through that side from inside to outside (t = 0) or from outside to
// inside (t = 1).
bool segmentCrosses(double t, int k, double delta) {
  if (t > 0 && t < 1) return true;
  if (t == 0) return (k == 0 && delta < 0) || (k == 1 && delta > 0);
  if (t == 1) return (k == 0 && delta > 0) || (k == 1 && delta < 0);
  return false;
}

}  // namespace

std::optional<Segment> clipLine(const ClipRect& r, double px, double py, double dx, double dy) {
  Crossings c;
  for (int k = 0; k <= 1; ++k) {
    if (dx != 0) {
      const double x = sideX(r, k);
      const double y = (x - px) * dy / dx + py;
      if (withinY(r, y) && c.store(x, y)) return c.segment();
    }
    if (dy != 0) {
      const double y = sideY(r, k);
      const double x = (y - py) * dx / dy + px;
      if (withinX(r, x) && c.store(x, y)) return c.segment();
    }
  }
  return std::nullopt;
}

std::optional<Segment> clipRay(const ClipRect& r, double x0, double y0, double dx, double dy) {
  Crossings c;
  int first = 0;
  if (inside(r, x0, y0)) {
    c.store(x0, y0);
    first = 1;
  }
  for (int k = first; k <= 1; ++k) {
    if (dx != 0) {
      const double x = sideX(r, dx > 0 ? k : 1 - k);
      const double t = (x - x0) / dx;
      const double y = y0 + dy * t;
      if (t >= 0 && withinY(r, y) && c.store(x, y)) return c.segment();
    }
    if (dy != 0) {
      const double y = sideY(r, dy > 0 ? k : 1 - k);
      const double t = (y - y0) / dy;
      const double x = x0 + dx * t;
      if (t >= 0 && withinX(r, x) && c.store(x, y)) return c.segment();
    }
  }
  return std::nullopt;
}

std::optional<Segment> clipSegment(const ClipRect& r, double x0, double y0, double dx, double dy) {
  Crossings c;
  if (inside(r, x0, y0)) c.store(x0, y0);
  const double x1 = x0 + dx;
  const double y1 = y0 + dy;
  if (inside(r, x1, y1)) c.store(x1, y1);
  for (int k = 0; k <= 1 && !c.full(); ++k) {
    if (dx != 0) {
      const double x = sideX(r, k);
      const double t = (x - x0) / dx;
      const double y = y0 + dy * t;
      if (segmentCrosses(t, k, dx) && withinY(r, y) && c.store(x, y)) break;
    }
    if (dy != 0) {
      const double y = sideY(r, k);
      const double t = (y - y0) / dy;
      const double x = x0 + dx * t;
      if (segmentCrosses(t, k, dy) && withinX(r, x) && c.store(x, y)) break;
    }
  }
  std::optional<Segment> out = c.segment();
  if (out && (out->end2.x - out->end1.x) * dx + (out->end2.y - out->end1.y) * dy < 0)
    std::swap(out->end1, out->end2);
  return out;
}

}  // namespace helvor
