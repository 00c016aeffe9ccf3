#pragma once
// The view mapping: dial millimetres onto the drawing bitmap, which keeps a fixed margin
// of pixels on every side of the dial rectangle for the hour labels and the outer frame,
// and the sizing rule that fits the bitmap into the free area of a window.

#include <array>

#include "core/dial_state.h"
#include "drawing/canvas.h"

namespace helvor {

// A rectangle of the dial plane in millimetres, bounds included.
struct ClipRect {
  double xMin = 0;
  double xMax = 0;
  double yMin = 0;
  double yMax = 0;
};

class ViewMapping {
 public:
  static constexpr int kStartMarginPx = 20;

  // Everything the mapping holds besides the dial: kept and put back around a drawing
  // made at another scale.
  struct Geometry {
    int width = 0;
    int height = 0;
    int marginPx = kStartMarginPx;
    double scaleX = 0;
    double scaleY = 0;
  };

  // Reads the dial rectangle of `state` at every mapping.
  explicit ViewMapping(const DialState& state) : state_(state) {}

  // The bitmap size; call computeScale afterwards.
  void setBitmapSize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  int marginPx() const { return marginPx_; }
  void setMarginPx(int margin) { marginPx_ = margin; }

  // Millimetres per pixel, horizontally and vertically, from the bitmap size and the
  // dial rectangle.
  void computeScale();
  // A fixed scale for both axes, as on paper, and the bitmap size that scale gives the
  // dial; the pixel results then only serve canvases that work in pixels.
  void setScale(double mmPerPixel);
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  // Whether the dial gets at least one pixel each way: otherwise a scale is infinite.
  bool dialHasPixels() const;
  // The margin in millimetres; none on a side where the dial gets no pixel.
  double marginX() const { return marginMm(scaleX_); }
  double marginY() const { return marginMm(scaleY_); }

  Geometry geometry() const { return {width_, height_, marginPx_, scaleX_, scaleY_}; }
  void setGeometry(const Geometry& g);

  int mapX(double x) const;
  int mapY(double y) const;
  Pixel map(Point2 p) const { return {mapX(p.x), mapY(p.y)}; }

  ClipRect dialRect() const;
  // The dial rectangle grown by the margin: it covers the whole bitmap.
  ClipRect frameRect() const;
  // Corners of a rectangle, counter-clockwise from the lower left.
  static std::array<Point2, 4> corners(const ClipRect& r);

 private:
  double marginMm(double scale) const;

  const DialState& state_;
  int width_ = 0;
  int height_ = 0;
  int marginPx_ = kStartMarginPx;
  double scaleX_ = 0;
  double scaleY_ = 0;
};

// The nearest integer (ties to even), kept within the range of pixel coordinates.
int nearestPixel(double v);

struct BitmapSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const BitmapSize&, const BitmapSize&) = default;
};

// A rectangular dial is fitted only once both its sides are known; a square always.
bool canFitDrawing(const DialState& state);
// The largest bitmap that shows the whole dial at one scale in an area of the given
// pixels (the area left for the dial itself, margins already taken off).
BitmapSize fittedBitmapSize(const DialState& state, double availableWidth, double availableHeight,
                            int marginPx);
// The area left for the dial in the main window: left of the report memo and above the
// comment memo, less a 9-pixel gap and both margins.
double availableForDial(int memoEdge, int marginPx);

}  // namespace helvor
