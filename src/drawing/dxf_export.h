#pragma once
// The DXF export: the current dial as an ASCII DXF drawing (AutoCAD R12, millimetres,
// layers "0", "STYLE" and "3D"): a header with the drawing's extents, the line types,
// layers and text style, a white background plate, every element of the screen drawing
// in its order, and a three-dimensional model of the shadow-caster standing on the plane.

#include <ostream>

#include "core/dial.h"
#include "drawing/dial_drawing.h"

namespace helvor {

// The region the drawing covers: the frame (dial and margin), the folded tip of the
// caster and, for a polar style, the folded top of the style's end.
struct DxfExtents {
  double xLo = 0;
  double xHi = 0;
  double yLo = 0;
  double yHi = 0;
};

// The folded tip T = G + H (cos a, sin a) of the caster, a being the sub-style angle.
Point2 foldedCasterTip(const DialDrawing& drawing);
// The folded top of the style's end, E = S + hS (cos a, sin a).
Point2 foldedStyleEndTop(const DialDrawing& drawing);
// The extents of the drawing as it stands (the sub-style angle of its last drawing).
DxfExtents dxfExtents(const DialDrawing& drawing, const DialState& state);

// Writes the whole drawing to `out` with CR LF line ends.  `dial` is the one `drawing`
// draws; it must hold a valid solution.  For the time of the export the drawing draws on
// a DXF canvas with the caster's folded profile left out; both are put back whatever
// happens.  The screen is not redrawn here: the caller repaints it.  Returns false when
// the stream reported an error.
bool writeDxf(DialDrawing& drawing, Dial& dial, std::ostream& out);

}  // namespace helvor
