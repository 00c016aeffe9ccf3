/*
 * Builds a printable template for the shadow-caster and writes it as a DXF of its own.
 * gnomonTemplate refreshes the style geometry, then sorts the caster into a rod, a parallel style
 * or a triangle and fills in its measures. templateLines turns those measures into catalogue text
 * lines. writeTemplateDxf draws the figure on the x axis, with the lines and a 100 mm ruler below
 * it. templateFormatOf picks the output format from the file's extension.
 */
#include "drawing/gnomon_template.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "core/catalog.h"
#include "core/format.h"
#include "drawing/description.h"
#include "drawing/dxf_canvas.h"

namespace helvor {

namespace {

constexpr double kDegreesPerRadian = 180 / 3.14159265358979323846;

// DXF layout, in mm: text height, line spacing, the gap between the parts.
constexpr double kDxfTextMm = 3.5;
constexpr double kDxfLineMm = 6;
constexpr double kDxfGapMm = 12;

std::string angleText(double degrees) {
  return showRounded(degrees, 10);
}

std::string dialPointText(const DialState& s, Point2 p) {
  return "(" + coordinateText(p.x, s.dialXMin, s.dialXMax) + ", " +
         coordinateText(p.y, s.dialYMin, s.dialYMax) + ")";
}

std::string withValue(const Catalog& catalog, Msg message, const std::string& value) {
  return formatMessage(catalog.message(message), value);
}

void dxfLine(DxfWriter& w, Point2 a, Point2 b) {
  w.group(0, "LINE");
  w.group(8, "0");
  w.point(10, a.x, a.y, "0");
  w.point(11, b.x, b.y, "0");
}

// A text as DXF readers of every version read it: ASCII, each other character written as
// \U+XXXX (its code point in hexadecimal).
std::string dxfTextValue(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      out += static_cast<char>(byte);
      ++i;
      continue;
    }
    // The lead byte gives the sequence length: 0xF0 and up means four bytes, 0xE0 three and 0xC0
    // two. A stray continuation byte (0x80 to 0xBF) counts as one byte and is written as U+FFFD.
    const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    // The lead byte keeps its low 7 - length bits; for two bytes 0x7F >> 2 = 0x1F keeps five. For
    // example, "°" is C2 B0: 0xC2 & 0x1F = 2, then (2 << 6) | (0xB0 & 0x3F) = 0xB0, which is
    // written as \U+00B0.
    unsigned code = length == 1 ? 0xFFFD : byte & (0x7F >> length);
    // A sequence cut short at the string's end takes zero bits for its missing bytes. i then steps
    // past the end, and the loop stops.
    for (int k = 1; k < length; ++k)
      code = (code << 6) | (i + k < utf8.size() ? static_cast<unsigned char>(utf8[i + k]) & 0x3F : 0);
    char escaped[16];
    // %04X pads to at least four hex digits; a code point above FFFF takes five or six.
    std::snprintf(escaped, sizeof escaped, "\\U+%04X", code);
    out += escaped;
    i += static_cast<std::size_t>(length);
  }
  return out;
}

void dxfText(DxfWriter& w, const std::string& text, Point2 at) {
  w.group(0, "TEXT");
  w.group(8, "0");
  w.point(10, at.x, at.y, "0");
  w.length(40, kDxfTextMm);
  w.group(1, dxfTextValue(text));
}

// A ruler of 100 mm from `left` to the right, its ticks up: 1.5 mm each millimetre,
// 2.5 mm each fifth, 3.5 mm each tenth; its words after it.
void dxfRuler(DxfWriter& w, Point2 left, const std::string& words) {
  dxfLine(w, left, {left.x + 100, left.y});
  for (int mm = 0; mm <= 100; ++mm) {
    // Ticks at 0, 10, …, 100 are 3.5 mm; those at 5, 15, …, 95 are 2.5 mm; all others are 1.5 mm.
    const double tick = mm % 10 == 0 ? 3.5 : mm % 5 == 0 ? 2.5 : 1.5;
    dxfLine(w, {left.x + mm, left.y}, {left.x + mm, left.y + tick});
  }
  // The words begin 4 mm past the ruler's right end.
  dxfText(w, words, {left.x + 104, left.y});
}

// Both sides of the figure must fit within kLongestFigureMm and the height must be positive. The
// sum of width and height is finite only when each of them is.
bool drawableFigure(const GnomonTemplate& t) {
  return t.figureWidth() <= kLongestFigureMm && t.figureHeight() <= kLongestFigureMm && t.height > 0 &&
         std::isfinite(t.figureWidth() + t.height);
}

}  // namespace

GnomonTemplate gnomonTemplate(DialDrawing& drawing) {
  // styleGeometry runs first so that the style's fields match the drawing as it stands.
  drawing.styleGeometry();
  const DialState& s = drawing.dial().state;
  const StyleGeometry& style = drawing.style();
  GnomonTemplate t;
  t.style = s.display.Style1.checked;
  t.dialType = style.dialType;
  t.foot = drawing.foot();
  t.height = drawing.casterHeight();
  t.centre = drawing.centre();
  t.centreOnDial = style.centreOnDial();
  t.styleEnd = style.styleEnd();
  const Point2 g = t.foot;
  const double dx = style.styleEndX - g.x;
  const double dy = style.styleEndY - g.y;
  // The reported length is the distance in space from the caster's tip (at height H above the
  // foot) to the style's end at its own height.
  const double dz = t.height - style.styleEndHeight;
  t.reportedStyleLength = std::sqrt(dx * dx + dy * dy + dz * dz);
  // A rod, or a style on a dial of type 2 or -2, is reported as standing at 90° to the plane.
  if (!t.style || std::abs(style.dialType) == 2) {
    t.kind = GnomonTemplate::Kind::Rod;
    t.styleAngleDeg = 90;
    return t;
  }
  if (style.dialType == 0) {
    t.kind = GnomonTemplate::Kind::ParallelStyle;
    t.styleAngleDeg = 0;
    return t;
  }
  t.kind = GnomonTemplate::Kind::Triangle;
  // The sub-style is the distance of the centre offset. With H = 50 and a sub-style of 50, the
  // style angle is 45° and the style length is 70.7.
  t.substyle = std::hypot(style.centreOffset.x, style.centreOffset.y);
  t.styleAngleDeg = std::atan2(t.height, t.substyle) * kDegreesPerRadian;
  t.styleLength = std::hypot(t.substyle, t.height);
  // When the centre lies off the dial, the dial's edge cuts the triangle. The cut lies at the
  // distance of the style's end from the foot, at the style end's height.
  if (!t.centreOnDial) {
    t.edgeFromFoot = std::hypot(dx, dy);
    t.edgeHeight = style.styleEndHeight;
  }
  return t;
}

std::vector<std::string> templateLines(const DialDrawing& drawing, const GnomonTemplate& t) {
  const Catalog& c = drawing.dial().catalog;
  const DialState& s = drawing.dial().state;
  std::vector<std::string> lines{c.message(Msg::TemplateTitle)};
  switch (t.kind) {
    case GnomonTemplate::Kind::Triangle:
      lines.push_back(c.message(Msg::TemplateTriangle));
      lines.push_back(withValue(c, Msg::TemplateStyleAngle, angleText(t.styleAngleDeg)));
      // The tip angle is the complement of the style angle, since the triangle's third corner,
      // under the tip, is a right angle.
      lines.push_back(withValue(c, Msg::TemplateTipAngle, angleText(90 - t.styleAngleDeg)));
      lines.push_back(withValue(c, Msg::TemplateSubstyle, lengthText(t.substyle)));
      lines.push_back(withValue(c, Msg::TemplateTipHeight, lengthText(t.height)));
      lines.push_back(withValue(c, Msg::TemplateStyleLength, lengthText(t.reportedStyleLength)));
      if (t.centreOnDial) lines.push_back(withValue(c, Msg::TemplateStyleFoot, dialPointText(s, t.centre)));
      lines.push_back(withValue(c, Msg::TemplateUnderTip, dialPointText(s, t.foot)));
      // formatMessage is applied twice: withValue fills in the edge point, then the outer call
      // fills in the edge height.
      if (!t.centreOnDial)
        lines.push_back(formatMessage(withValue(c, Msg::TemplateDialEdge, dialPointText(s, t.styleEnd)),
                                      lengthText(t.edgeHeight)));
      break;
    case GnomonTemplate::Kind::ParallelStyle:
      lines.push_back(withValue(c, Msg::TemplateParallelStyle, lengthText(t.height)));
      lines.push_back(withValue(c, Msg::TemplateStyleAngle, angleText(t.styleAngleDeg)));
      lines.push_back(withValue(c, Msg::TemplateUnderTip, dialPointText(s, t.foot)));
      break;
    case GnomonTemplate::Kind::Rod:
      if (t.style) {
        lines.push_back(c.message(Msg::PerpendicularStyle));
        lines.push_back(withValue(c, Msg::TemplateStyleAngle, angleText(t.styleAngleDeg)));
        lines.push_back(withValue(c, Msg::TemplateTipHeight, lengthText(t.height)));
        lines.push_back(withValue(c, Msg::TemplateUnderTip, dialPointText(s, t.foot)));
      } else {
        lines.push_back(c.message(Msg::TemplateRod));
        lines.push_back(withValue(c, Msg::TemplateRodLength, lengthText(t.height)));
        lines.push_back(withValue(c, Msg::TemplateRodFoot, dialPointText(s, t.foot)));
      }
      break;
  }
  return lines;
}

TemplateFormat templateFormatOf(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The extension is compared in lower case, so ".DXF" also matches; any other extension, or none,
  // gives SVG.
  if (extension == ".pdf") return TemplateFormat::Pdf;
  if (extension == ".dxf") return TemplateFormat::Dxf;
  return TemplateFormat::Svg;
}

std::string templateTooLargeText(const DialDrawing& drawing) {
  return drawing.dial().catalog.message(Msg::TemplateTooLarge);
}

bool writeTemplateDxf(DialDrawing& drawing, std::ostream& out) {
  const GnomonTemplate t = gnomonTemplate(drawing);
  DxfWriter w(out);
  w.group(999, "Helvor gabarit");
  w.group(0, "SECTION");
  w.group(2, "HEADER");
  w.group(9, "$ACADVER");
  w.group(1, "AC1009");
  w.group(0, "ENDSEC");
  w.group(0, "SECTION");
  w.group(2, "ENTITIES");
  // The figure stands on the x axis, the texts and the ruler below it.
  std::vector<std::string> lines = templateLines(drawing, t);
  // A figure that is too large or degenerate is not drawn; only the texts and a note saying so are
  // written.
  if (drawableFigure(t)) {
    if (t.kind == GnomonTemplate::Kind::Triangle) {
      const Point2 corners[3] = {t.cornerFoot(), t.cornerTip(), t.cornerUnderTip()};
      for (int i = 0; i < 3; ++i) dxfLine(w, corners[i], corners[(i + 1) % 3]);
      if (!t.centreOnDial) {
        // The cut's vertical line stands at the sub-style length less the edge's distance from the
        // foot, and rises from the axis to edgeHeight.
        const double x = t.substyle - t.edgeFromFoot;
        dxfLine(w, {x, 0}, {x, t.edgeHeight});
      }
    } else {
      // The rod lying along the x axis, its length between two end marks.
      dxfLine(w, {0, 0}, {t.height, 0});
      dxfLine(w, {0, -2}, {0, 2});
      dxfLine(w, {t.height, -2}, {t.height, 2});
    }
  } else {
    lines.push_back(templateTooLargeText(drawing));
  }
  // The texts start 12 mm below the axis, 6 mm apart, and the ruler sits 12 mm below the last of
  // them. With five lines they stand at -12 to -36, y ends at -42 and the ruler is at -54.
  double y = -kDxfGapMm;
  for (const std::string& line : lines) {
    dxfText(w, line, {0, y});
    y -= kDxfLineMm;
  }
  dxfRuler(w, {0, y - kDxfGapMm}, drawing.dial().catalog.message(Msg::RulerText));
  w.group(0, "ENDSEC");
  w.group(0, "EOF");
  out.flush();
  // After the flush the stream's state tells whether any write failed.
  return static_cast<bool>(out);
}

}  // namespace helvor
