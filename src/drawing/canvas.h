#pragma once
// The surface the dial is drawn on.  The drawing computes everything in dial millimetres
// and hands each element to a canvas together with its pixel position on the drawing
// bitmap, so that a raster canvas paints pixels while a vector canvas (a DXF writer)
// writes entities in millimetres from the same calls, in the same order.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "core/vectors.h"

namespace helvor {

// A colour as $BBGGRR: blue in the high byte, red in the low byte.
using Colour = std::uint32_t;

namespace colours {
inline constexpr Colour kBlack = 0x000000;      // hour lines, sub-style, axes, points, outline, frame
inline constexpr Colour kRed = 0x0000FF;        // July-December arcs and analemma half; focused frame
inline constexpr Colour kBlue = 0xFF0000;       // January-June arcs and analemma half
inline constexpr Colour kMaroon = 0x000080;     // horizon line
inline constexpr Colour kPurple = 0x800080;     // declination arcs and equinoctial line
inline constexpr Colour kTeal = 0x808000;       // arc of the chosen date
inline constexpr Colour kGreen = 0x008000;      // folded shadow-caster
inline constexpr Colour kSilver = 0xC0C0C0;     // grid
inline constexpr Colour kLightGrey = 0xD0D0D0;  // shadow; the frame when the plane is not lit
inline constexpr Colour kGrey = 0x808080;       // the frame when the sun is below the horizon
inline constexpr Colour kWhite = 0xFFFFFF;      // background
// The older hour systems, the sun's direction and height, the owner's dates and the
// summer-time numbers.
inline constexpr Colour kItalian = 0x0078E6;     // Italian hours, orange
inline constexpr Colour kBabylonian = 0x1E5A96;  // Babylonian hours, brown
inline constexpr Colour kTemporary = 0xA000C8;   // temporary hours, magenta
inline constexpr Colour kAzimuth = 0xC88C00;     // azimuth lines, sky blue
inline constexpr Colour kHeight = 0x008C78;      // height lines, olive
inline constexpr Colour kChosenDate = 0x6E6E00;  // chosen dates, dark teal
inline constexpr Colour kSummerTime = 0x0000C8;  // summer-time numbers, dark red
}  // namespace colours

constexpr int redOf(Colour c) {
  return static_cast<int>(c & 0xFF);
}
constexpr int greenOf(Colour c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int blueOf(Colour c) {
  return static_cast<int>((c >> 16) & 0xFF);
}

enum class PenStyle { Solid, Dotted };

struct Pen {
  Colour colour = colours::kBlack;
  PenStyle style = PenStyle::Solid;
  int width = 1;
};

// A pixel of the drawing bitmap (column, row; rows grow downwards).
struct Pixel {
  int x = 0;
  int y = 0;
  friend bool operator==(const Pixel&, const Pixel&) = default;
};

struct TextExtent {
  int width = 0;
  int height = 0;
};

// Top-left corner of a text of the given extent centred on the pixel (px, py).
constexpr Pixel centredTextOrigin(Pixel centre, TextExtent extent) {
  return {centre.x + 1 - (extent.width + 1) / 2, centre.y + 1 - (extent.height + 1) / 2};
}

// What the lines drawn next stand for, for a canvas that lists the dial's lines (the
// coordinate table): their family ("hour", "solstice", "italic") and the value that labels
// a line of it (the clock hour, the day number of a date, the declination or the angle in
// degrees), with a chosen date's name.  An empty family: what follows is no line of the
// dial (the shadow, the grid, the axes, the observation points, the outline, the caster).
enum class LineLabel : std::uint8_t {
  None,       // one line of its family (the horizon, the sub-style, the foot)
  ClockHour,  // hours of the dial's clock: "14", "14:30"
  Date,       // a day number: "21/06"
  Degrees,    // an angle in degrees, to the hundredth: "23.44"
  Whole,      // a whole number: "-40"
};
struct LineTag {
  constexpr LineTag() = default;
  constexpr LineTag(std::string_view f, LineLabel l = LineLabel::None, double v = 0, std::string_view n = {})
      : family(f), label(l), value(v), name(n) {}

  std::string_view family;
  LineLabel label = LineLabel::None;
  double value = 0;
  std::string_view name;  // written instead of the value when not empty
};

// The parts of a dial's drawing.  The drawing announces each part before its elements; a
// canvas that sorts elements by part (the SVG's layers) follows it, the others ignore it.
// Labels are the `label` calls, whatever part announced them.
enum class DrawingLayer {
  Shadow,      // the shadow of the instant, or the frame filled at night or in shade
  Grid,        // the grid and the axes
  Arcs,        // declination arcs, equinoctial, date, chosen dates and month arcs, horizon
  HourLines,   // hour lines and analemmas, the older hours, azimuth and height lines
  Labels,      // hour labels
  Points,      // the two marked shadow points
  Outline,     // the dial's outline
  OuterFrame,  // the frame around the dial and its margin
  Caster,      // sub-style, the caster's foot and the caster folded onto the plane
};
inline constexpr int kDrawingLayers = 9;

class Canvas {
 public:
  virtual ~Canvas() = default;

  // The drawing bitmap takes a new size (a vector canvas may ignore it).
  virtual void resize(int width, int height) = 0;
  // Extent of a text in the drawing font, in pixels.
  virtual TextExtent textExtent(const std::string& text) = 0;
  // The size of the drawing font in points (a vector canvas may ignore it).
  virtual void setFontPoints(int /*points*/) {}

  // A whole drawing is bracketed by these two calls; it starts with no line of the dial.
  virtual void beginDrawing() {}
  virtual void endDrawing() {}
  // The lines drawn from now on stand for this (a canvas that paints ignores it).
  virtual void tagLines(const LineTag& /*tag*/) {}
  // The elements that follow belong to this part of the drawing.
  virtual void beginLayer(DrawingLayer /*layer*/) {}

  // The whole bitmap painted white.
  virtual void clear() = 0;
  // The whole frame (dial rectangle and margin) filled with one colour; the corners are
  // those of the frame rectangle, counter-clockwise from the lower left.
  virtual void fillFrame(Colour colour, const std::array<Point2, 4>& frameCorners) = 0;
  // A line from a to b; both end pixels belong to it.
  virtual void line(const Pen& pen, Point2 a, Point2 b, Pixel pa, Pixel pb) = 0;
  // A polyline through the points; the last pixel belongs to it.
  virtual void polyline(const Pen& pen, std::span<const Point2> points, std::span<const Pixel> pixels) = 0;
  // A polygon filled, and outlined, in one colour.
  virtual void polygon(Colour colour, std::span<const Point2> points, std::span<const Pixel> pixels) = 0;
  // A small circle, 5 pixels across, centred on the point.
  virtual void point(const Pen& pen, Point2 at, Pixel centre) = 0;
  // A label: `at` is the millimetre position it stands for, `centre` the pixel it is
  // centred on (inside the dial or in the middle of the margin).
  virtual void label(const std::string& text, Point2 at, Pixel centre) = 0;
  // A label in another colour than black (the summer-time numbers); a canvas without
  // colours for its texts writes it as any label.
  virtual void colouredLabel(const std::string& text, Point2 at, Pixel centre, Colour /*colour*/) {
    label(text, at, centre);
  }

  // The bitmap as an uncompressed ".bmp" file written to `out`; false when it could not
  // be written (a canvas without a bitmap writes nothing).
  virtual bool writeBmp(std::ostream& /*out*/) { return false; }
};

}  // namespace helvor
