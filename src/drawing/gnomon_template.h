#pragma once
// The shadow-caster's template ("Gabarit du porte-ombre"): what a maker cuts and measures
// to build the caster the dial was drawn for, from the same style geometry as the drawing
// and its report.
//
// A polar style is a right triangle standing on the sub-style: its foot C on the dial
// (the dial's centre, where the style meets the plane), the tip T at the caster's height H
// above the point G of the sub-style under it (the gnomon's foot), the right angle at G.
// The style's angle with the dial is the sub-style height, atan(H / |CG|).  When the
// centre lies off the dial the style is cut at the dial's edge, at the style end S and
// its height there.  A straight gnomon is a rod of length H standing at G; the style of a
// polar dial runs parallel to the plane at the height H over the sub-style through G.

#include <ostream>
#include <string>
#include <vector>

#include "core/vectors.h"
#include "drawing/dial_drawing.h"

namespace helvor {

struct GnomonTemplate {
  enum class Kind {
    Triangle,       // a polar style over a sub-style of finite length
    ParallelStyle,  // a polar dial: the style parallel to the plane, at the tip's height
    Rod,            // a straight gnomon, or a style perpendicular to the plane (equatorial)
  };

  Kind kind = Kind::Rod;
  bool style = false;  // the caster is a polar style (else a straight gnomon)
  int dialType = 0;
  Point2 foot;                // G, under the tip, on the dial (mm of the dial)
  double height = 0;          // H, the tip's height above G
  Point2 centre;              // C, the style's foot on the dial's plane (Triangle)
  double substyle = 0;        // |CG| (Triangle)
  double styleAngleDeg = 90;  // between the style and the dial: atan(H / |CG|)
  double styleLength = 0;     // |CT|, the hypotenuse (Triangle)
  bool centreOnDial = true;
  // Where the dial's edge cuts the sub-style when the centre is off the dial, measured
  // from G towards C, and the style's height there (the report's second end of the style).
  double edgeFromFoot = 0;
  double edgeHeight = 0;
  Point2 styleEnd;
  // The report's "Longueur du style": from the tip to the style's end on the dial.
  double reportedStyleLength = 0;

  // The triangle's corners in its own plane, in mm, x along the sub-style from C towards
  // G, y up from the dial: C = (0, 0), T = (|CG|, H), G = (|CG|, 0).
  Point2 cornerFoot() const { return {0, 0}; }
  Point2 cornerTip() const { return {substyle, height}; }
  Point2 cornerUnderTip() const { return {substyle, 0}; }
  // The figure's size in mm: the triangle, or the rod standing.
  double figureWidth() const { return kind == Kind::Triangle ? substyle : 0; }
  double figureHeight() const { return height; }
};

// The template of the caster the dial is drawn for; the style geometry is worked out
// afresh, as every drawing does first.
GnomonTemplate gnomonTemplate(DialDrawing& drawing);

// The texts written on the template, in the current language, in reading order: the
// title, what to cut, the angles and lengths, the feet on the dial.  Lengths to 0.1 mm
// and points as the report writes them; angles to 0.1 degree.
std::vector<std::string> templateLines(const DialDrawing& drawing, const GnomonTemplate& t);
// "Le gabarit ne tient pas sur la page : cotes seulement".
std::string templateTooLargeText(const DialDrawing& drawing);

// The files the template is written to, chosen by the name's extension in any letter
// case: ".pdf", ".dxf", and an SVG for any other name.
enum class TemplateFormat { Svg, Pdf, Dxf };
TemplateFormat templateFormatOf(const std::string& path);

// The template as an ASCII DXF drawing in millimetres (CR LF line ends): the triangle
// (C, T, G) or the rod, the edge of the dial across the triangle, the texts below it and
// a 100 mm ruler with millimetre ticks.  A figure longer than `kLongestFigureMm` is left
// out, the texts say it all.  False when the stream reported an error.
inline constexpr double kLongestFigureMm = 5000;
bool writeTemplateDxf(DialDrawing& drawing, std::ostream& out);

}  // namespace helvor
