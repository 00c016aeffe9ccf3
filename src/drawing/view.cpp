/*
 * Maps dial millimetres onto bitmap pixels and sizes the bitmap for a window. ViewMapping reads
 * the dial rectangle from the shared DialState at every call. A size from setBitmapSize needs
 * computeScale afterwards, while setScale fixes both scales and derives the size instead. geometry
 * and setGeometry save and restore everything but the dial around a drawing made at another scale.
 */
#include "drawing/view.h"

#include <algorithm>
#include <cmath>

namespace helvor {

namespace {
// Pixel coordinates are kept well inside 32 bits, so that a point far off the dial can
// never wrap round onto the bitmap.
constexpr double kPixelLimit = 1073741824.0;  // 2^30
}  // namespace

int nearestPixel(double v) {
  if (std::isnan(v)) return 0;
  // Adding and taking off 1.5 * 2^52 leaves the nearest integer, halves to even, for any
  // value well below 2^51.
  constexpr double kRoundingShift = 6755399441055744.0;
  // Bounding to 2^30 keeps the sum far below 2^51 for the rounding trick and keeps the int cast in
  // range; 2.5 gives 2, 3.5 gives 4.
  const double bounded = std::clamp(v, -kPixelLimit, kPixelLimit);
  return static_cast<int>((bounded + kRoundingShift) - kRoundingShift);
}

void ViewMapping::setBitmapSize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
}

void ViewMapping::computeScale() {
  // The dial spans width - 1 - 2 * margin pixel steps: width 241, margin 20 and a 100 mm dial give
  // 0.5 mm per pixel. With no step left the scale is infinite or NaN, which dialHasPixels reports.
  scaleX_ = (state_.dialXMax - state_.dialXMin) / (width_ - 1 - 2 * marginPx_);
  scaleY_ = (state_.dialYMax - state_.dialYMin) / (height_ - 1 - 2 * marginPx_);
}

void ViewMapping::setScale(double mmPerPixel) {
  scaleX_ = scaleY_ = mmPerPixel;
  const int base = 2 * marginPx_ + 1;
  // The inverse of computeScale: 100 mm at 0.5 mm per pixel with margin 20 gives 41 + 200 = 241
  // pixels.
  width_ = base + nearestPixel((state_.dialXMax - state_.dialXMin) / mmPerPixel);
  height_ = base + nearestPixel((state_.dialYMax - state_.dialYMin) / mmPerPixel);
}

void ViewMapping::setGeometry(const Geometry& g) {
  width_ = g.width;
  height_ = g.height;
  marginPx_ = g.marginPx;
  scaleX_ = g.scaleX;
  scaleY_ = g.scaleY;
}

bool ViewMapping::dialHasPixels() const {
  return std::isfinite(scaleX_) && std::isfinite(scaleY_);
}

double ViewMapping::marginMm(double scale) const {
  // A non-finite scale gives no margin, so frameRect does not grow on that side.
  return std::isfinite(scale) ? marginPx_ * scale : 0;
}

int ViewMapping::mapX(double x) const {
  return marginPx_ + nearestPixel((x - state_.dialXMin) / scaleX_);
}

int ViewMapping::mapY(double y) const {
  // Rows grow downwards, so dialYMin lands on row height - 1 - marginPx, just above the bottom
  // margin.
  return (height_ - 1 - marginPx_) - nearestPixel((y - state_.dialYMin) / scaleY_);
}

ClipRect ViewMapping::dialRect() const {
  return {state_.dialXMin, state_.dialXMax, state_.dialYMin, state_.dialYMax};
}

ClipRect ViewMapping::frameRect() const {
  const double mx = marginX();
  const double my = marginY();
  return {state_.dialXMin - mx, state_.dialXMax + mx, state_.dialYMin - my, state_.dialYMax + my};
}

std::array<Point2, 4> ViewMapping::corners(const ClipRect& r) {
  return {Point2{r.xMin, r.yMin}, Point2{r.xMax, r.yMin}, Point2{r.xMax, r.yMax}, Point2{r.xMin, r.yMax}};
}

bool canFitDrawing(const DialState& s) {
  const bool square = (s.dialXMax - s.dialXMin) == (s.dialYMax - s.dialYMin);
  return square || (s.heightSet && s.widthSet);
}

BitmapSize fittedBitmapSize(const DialState& s, double availableWidth, double availableHeight, int marginPx) {
  const double dialWidth = s.dialXMax - s.dialXMin;
  const double dialHeight = s.dialYMax - s.dialYMin;
  const double kY = availableHeight / dialHeight;
  const double kX = availableWidth / dialWidth;
  // The smaller ratio makes both sides fit: an area of 400 by 300 and a 200 by 100 dial give k =
  // 2, and with margin 20 a bitmap of 441 by 241.
  double k = kX < kY ? kX : kY;
  // No room, or no dial yet: the bitmap keeps only its margins.
  if (!std::isfinite(k) || k < 0) k = 0;
  const int base = 2 * marginPx + 1;
  return {base + nearestPixel(dialWidth * k), base + nearestPixel(dialHeight * k)};
}

double availableForDial(int memoEdge, int marginPx) {
  // A memo edge at 500 with margin 20 leaves 451 pixels.
  return memoEdge - 9 - 2 * marginPx;
}

}  // namespace helvor
