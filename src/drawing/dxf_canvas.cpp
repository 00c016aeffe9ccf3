/*
 * Writes the drawing's calls as DXF entities in dial millimetres, leaving the pixel arguments
 * unused. DxfWriter emits every group as a code line padded to three characters and a value line,
 * each ended with CRLF; dxfNumber writes non-finite values as 0. dxfLayer turns each colour into a
 * layer and a colour number. Filled areas become SOLID entities below the lines at negative
 * heights, and pixel sizes (pen widths, point radii, the margin) become millimetres through the
 * view's scaleX.
 */
#include "drawing/dxf_canvas.h"

#include <cmath>
#include <cstdio>

#include "core/format.h"

namespace helvor {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// Heights of the filled areas below the lines: the background plate lowest, the shadow
// areas just above it.
constexpr std::string_view kPlateZ = "-0.5";
constexpr std::string_view kShadowZ = "-0.3";
// Circles of points are 2 pixels in radius, at the screen's scale.
constexpr double kPointRadiusPx = 2;
// Label height: the margin holds 2.5 text heights.
constexpr double kMarginPerTextHeight = 2.5;

// Characters of a UTF-8 text (its continuation bytes are not counted).
std::size_t characterCount(const std::string& text) {
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "é", two bytes, counts 1.
  std::size_t n = 0;
  for (const unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

DxfLayer dxfLayer(Colour colour) {
  switch (colour) {
    case colours::kMaroon:
      return {"0", 14};
    case colours::kRed:
      return {"0", 1};
    case colours::kGreen:
      return {"STYLE", 0};
    case colours::kPurple:
      return {"0", 214};
    case colours::kTeal:
      return {"0", 134};
    case colours::kGrey:
      return {"3D", 251};
    case colours::kSilver:
      return {"0", 252};
    case colours::kLightGrey:
      return {"3D", 253};
    case colours::kBlue:
      return {"0", 5};
    case colours::kWhite:
      return {"3D", 254};
    // The older hour systems, the sun's direction and height and the chosen dates, each in
    // the colour nearest to its pen.
    case colours::kItalian:
      return {"0", 30};
    case colours::kBabylonian:
      return {"0", 32};
    case colours::kTemporary:
      return {"0", 6};
    case colours::kAzimuth:
      return {"0", 140};
    case colours::kHeight:
      return {"0", 52};
    case colours::kChosenDate:
      return {"0", 136};
    default:
      // Colour number 0 makes entity write no colour group, so the entity keeps its layer's
      // colour.
      return {"0", 0};
  }
}

std::string dxfNumber(double value) {
  // A non-finite value is written as 0, so every group still carries a number.
  if (!std::isfinite(value)) return "0";
  return showNumber(roundTo(value, 10));
}

void DxfWriter::group(int code, std::string_view value) {
  char field[16];
  // The code is padded to width 3: code 8 is written "  8".
  std::snprintf(field, sizeof field, "%3d", code);
  out_ << field << kLineEnd << value << kLineEnd;
}

void DxfWriter::length(int code, double value) {
  group(code, dxfNumber(value));
}

void DxfWriter::point(int base, double x, double y, std::string_view z) {
  length(base, x);
  // x goes under base, y under base + 10 and the given z under base + 20: base 11 gives codes 11,
  // 21 and 31.
  length(base + 10, y);
  group(base + 20, z);
}

void DxfCanvas::entity(const char* kind, Colour colour, bool dotted, bool withColour) {
  const DxfLayer layer = dxfLayer(colour);
  writer_.group(0, kind);
  writer_.group(8, layer.layer);
  if (dotted) writer_.group(6, "DASHED");
  // Vertices pass false, so only the polyline carries the colour.
  if (withColour && layer.colourNumber != 0) writer_.group(62, std::to_string(layer.colourNumber));
}

void DxfCanvas::drawSolid(std::span<const Point2> points, Colour colour) {
  if (points.empty()) return;
  const std::size_t last = points.size() - 1;
  // The white plate lies lowest, every other fill just above it.
  const std::string_view z = colour == colours::kWhite ? kPlateZ : kShadowZ;
  // The polygon is cut into quadrilaterals taken from both ends towards the middle: ten points
  // (last 9) give corners 0-1-9-8, 1-2-8-7, 2-3-7-6 and 3-4-6-5; fewer than three points give
  // none.
  for (std::size_t k = 1; k <= last / 2; ++k) {
    entity("SOLID", colour, false);
    const Point2 corner[4] = {points[k - 1], points[k], points[last - k + 1], points[last - k]};
    for (int i = 0; i < 4; ++i) writer_.point(10 + i, corner[i].x, corner[i].y, z);
  }
}

void DxfCanvas::dxfText(const std::string& text, double x, double y) {
  // The text height is the margin in millimetres divided by 2.5.
  const double h = view_.marginPx() * view_.scaleX() / kMarginPerTextHeight;
  // The insertion point moves left by a quarter of a height for one character, otherwise three
  // quarters, and down by half a height.
  x -= (characterCount(text) == 1 ? 0.25 : 0.75) * h;
  y -= h / 2;
  writer_.group(0, "TEXT");
  writer_.group(8, "0");
  writer_.point(10, x, y, "0");
  writer_.length(40, h);
  writer_.group(1, text);
}

void DxfCanvas::fillFrame(Colour colour, const std::array<Point2, 4>& frameCorners) {
  drawSolid(frameCorners, colour);
}

void DxfCanvas::line(const Pen& pen, Point2 a, Point2 b, Pixel, Pixel) {
  // A LINE is written without a width, so a wider pen becomes a two-point polyline that carries
  // it.
  if (pen.width != 1) {
    const Point2 ends[2] = {a, b};
    writePolyline(pen, ends);
    return;
  }
  entity("LINE", pen.colour, pen.style == PenStyle::Dotted);
  writer_.point(10, a.x, a.y, "0");
  writer_.point(11, b.x, b.y, "0");
}

void DxfCanvas::polyline(const Pen& pen, std::span<const Point2> points, std::span<const Pixel>) {
  writePolyline(pen, points);
}

void DxfCanvas::writePolyline(const Pen& pen, std::span<const Point2> points) {
  const bool dotted = pen.style == PenStyle::Dotted;
  entity("POLYLINE", pen.colour, dotted);
  // Group 66 set to 1 announces the vertices that follow, which SEQEND ends.
  writer_.group(66, "1");
  if (pen.width != 1) {
    // The width in pixels becomes millimetres: 3 pixels at 0.2 mm per pixel give 0.6 mm.
    const double w = pen.width * view_.scaleX();
    writer_.length(40, w);
    writer_.length(41, w);
  }
  // Light grey lines are shadows and lie at the shadow areas' height.
  const std::string_view z = pen.colour == colours::kLightGrey ? kShadowZ : "0";
  for (const Point2& p : points) {
    entity("VERTEX", pen.colour, dotted, false);
    writer_.point(10, p.x, p.y, z);
  }
  writer_.group(0, "SEQEND");
}

void DxfCanvas::polygon(Colour colour, std::span<const Point2> points, std::span<const Pixel>) {
  drawSolid(points, colour);
}

void DxfCanvas::point(const Pen& pen, Point2 at, Pixel) {
  entity("CIRCLE", pen.colour, false);
  writer_.point(10, at.x, at.y, "0");
  // The circle's radius is 2 pixels turned into millimetres.
  writer_.length(40, kPointRadiusPx * view_.scaleX());
}

void DxfCanvas::label(const std::string& text, Point2 at, Pixel) {
  dxfText(text, at.x, at.y);
}

}  // namespace helvor
