#pragma once
// The DXF canvas: the same drawing calls that paint the bitmap become ASCII DXF entities
// in dial millimetres (LINE, POLYLINE, SOLID, CIRCLE, TEXT), each line ended by CR LF.
// Widths, radii and text heights follow the screen's scale, read from the view mapping at
// the time of each call.

#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "drawing/canvas.h"
#include "drawing/view.h"

namespace helvor {

// Layer and colour number of an entity drawn in a colour of the dial's palette.
struct DxfLayer {
  const char* layer = "0";
  int colourNumber = 0;  // 0: no colour group, the layer's colour applies
};
DxfLayer dxfLayer(Colour colour);

// A length in the DXF: rounded to 0.1 mm, in the shortest decimal form ("12.3", "-50",
// "0").  A value that is not a finite number is written as 0.
std::string dxfNumber(double value);

// Group codes and values, one per line, the code right-aligned in three characters.
class DxfWriter {
 public:
  explicit DxfWriter(std::ostream& out) : out_(out) {}

  void group(int code, std::string_view value);
  // A length, through dxfNumber.
  void length(int code, double value);
  // A point: codes base, base + 10 and base + 20 (x, y and a z written as given).
  void point(int base, double x, double y, std::string_view z);

  std::ostream& stream() { return out_; }

 private:
  std::ostream& out_;
};

class DxfCanvas : public Canvas {
 public:
  DxfCanvas(std::ostream& out, const ViewMapping& view) : writer_(out), view_(view) {}

  DxfWriter& writer() { return writer_; }

  // Filled areas: the points 0..last, split into quadrilaterals from both ends of the
  // list (points k-1, k, last-k+1, last-k for k = 1 up to last div 2); the background at
  // z = -0.5, every other area at z = -0.3.
  void drawSolid(std::span<const Point2> points, Colour colour);
  // A label written with its lower left corner so that it stands centred on `at`.
  void dxfText(const std::string& text, double x, double y);

  void resize(int, int) override {}
  TextExtent textExtent(const std::string&) override { return {}; }
  // The white background is the plate written before the dial.
  void clear() override {}
  void fillFrame(Colour colour, const std::array<Point2, 4>& frameCorners) override;
  void line(const Pen& pen, Point2 a, Point2 b, Pixel pa, Pixel pb) override;
  void polyline(const Pen& pen, std::span<const Point2> points, std::span<const Pixel> pixels) override;
  void polygon(Colour colour, std::span<const Point2> points, std::span<const Pixel> pixels) override;
  void point(const Pen& pen, Point2 at, Pixel centre) override;
  void label(const std::string& text, Point2 at, Pixel centre) override;

 private:
  // Entity start: "0" and the kind, the layer, the line type when dotted, the colour.
  void entity(const char* kind, Colour colour, bool dotted, bool withColour = true);
  void writePolyline(const Pen& pen, std::span<const Point2> points);

  DxfWriter writer_;
  const ViewMapping& view_;
};

}  // namespace helvor
