#pragma once
// A canvas that paints nothing: the drawing computes its geometry, its report and its DXF
// on it without a bitmap or a font library.  It still measures the margin as the raster
// canvas does: the drawing font, "Arial" (Liberation Sans, whose metrics match) on a 96-dpi
// bitmap, sets its figures 1139/2048 of an em apart, so that a text of figures measures as
// that many advances, rounded to the pixel, and the font's size in pixels high.  Other
// characters are taken as figures: only the margin's "22" is measured by the drawing.

#include <string>

#include "drawing/canvas.h"

namespace helvor {

class BlankCanvas : public Canvas {
 public:
  // The drawing font's size on a fresh canvas, as the raster canvas starts.
  static constexpr int kFontPoints = 9;

  void resize(int, int) override {}
  TextExtent textExtent(const std::string& text) override;
  void setFontPoints(int points) override { points_ = points; }
  void clear() override {}
  void fillFrame(Colour, const std::array<Point2, 4>&) override {}
  void line(const Pen&, Point2, Point2, Pixel, Pixel) override {}
  void polyline(const Pen&, std::span<const Point2>, std::span<const Pixel>) override {}
  void polygon(Colour, std::span<const Point2>, std::span<const Pixel>) override {}
  void point(const Pen&, Point2, Pixel) override {}
  void label(const std::string&, Point2, Pixel) override {}

 private:
  int points_ = kFontPoints;
};

}  // namespace helvor
