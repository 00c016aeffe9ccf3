#include "drawing/dxf_export.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/format.h"
#include "core/sun.h"
#include "drawing/dxf_canvas.h"

namespace helvor {

namespace {

// Day numbers count from 1899-12-30, Julian days from noon of 4713 BC.
constexpr double kJulianDayOfDayZero = 2415019;
// The extents grow by a fifth of the margin into the limits.
constexpr double kLimitMargin = 0.2;
// The gnomon rod standing: 1.5 pixels in radius.
constexpr double kRodRadiusPx = 1.5;

Point2 folded(Point2 base, double height, double angle) {
  return {base.x + height * std::cos(angle), base.y + height * std::sin(angle)};
}

// While the export runs the drawing draws on the DXF canvas without the caster's folded
// profile; the screen canvas and the profile's tick come back however the export ends.
class ExportScope {
 public:
  ExportScope(DialDrawing& drawing, Toggle& profile, Canvas& dxf)
      : drawing_(drawing), screen_(drawing.canvas()), profile_(profile), profileTicked_(profile.checked) {
    profile_.checked = false;
    drawing_.setCanvas(dxf);
  }
  ~ExportScope() {
    drawing_.setCanvas(screen_);
    profile_.checked = profileTicked_;
  }
  ExportScope(const ExportScope&) = delete;
  ExportScope& operator=(const ExportScope&) = delete;

 private:
  DialDrawing& drawing_;
  Canvas& screen_;
  Toggle& profile_;
  bool profileTicked_;
};

void writeHeader(DxfWriter& w, const DxfExtents& e, const ViewMapping& view, double now) {
  const double limitX = kLimitMargin * view.marginX();
  const double limitY = kLimitMargin * view.marginY();
  w.group(999, "Helvor dxf 3D");
  w.group(0, "SECTION");
  w.group(2, "HEADER");
  w.group(9, "$ACADVER");
  w.group(1, "AC1009");
  w.group(9, "$EXTMIN");
  w.point(10, e.xLo, e.yLo, "0");
  w.group(9, "$EXTMAX");
  w.point(10, e.xHi, e.yHi, "0");
  w.group(9, "$LIMMIN");
  w.length(10, e.xLo - limitX);
  w.length(20, e.yLo - limitY);
  w.group(9, "$LIMMAX");
  w.length(10, e.xHi + limitX);
  w.length(20, e.yHi + limitY);
  w.group(9, "$TDCREATE");
  w.group(40, std::isfinite(now) ? showNumber(now + kJulianDayOfDayZero) : "0");
  w.group(0, "ENDSEC");
}

void writeLineType(DxfWriter& w, const char* name, const char* look, int dashes, const char* length) {
  w.group(0, "LTYPE");
  w.group(2, name);
  w.group(70, "64");
  w.group(3, look);
  w.group(72, "65");
  w.group(73, std::to_string(dashes));
  w.group(40, length);
}

void writeLayer(DxfWriter& w, const char* name, const char* flags, const char* colour) {
  w.group(0, "LAYER");
  w.group(2, name);
  w.group(70, flags);
  w.group(62, colour);
  w.group(6, "CONTINUOUS");
}

void writeTables(DxfWriter& w) {
  w.group(0, "SECTION");
  w.group(2, "TABLES");

  w.group(0, "TABLE");
  w.group(2, "LTYPE");
  w.group(70, "2");
  writeLineType(w, "CONTINUOUS", "___", 0, "0.0");
  writeLineType(w, "DASHED", "---", 2, "4");
  w.group(49, "2");
  w.group(49, "-2");
  w.group(0, "ENDTAB");

  w.group(0, "TABLE");
  w.group(2, "LAYER");
  w.group(70, "2");
  writeLayer(w, "0", "0", "250");
  writeLayer(w, "STYLE", "64", "94");
  writeLayer(w, "3D", "64", "94");
  w.group(0, "ENDTAB");

  w.group(0, "TABLE");
  w.group(2, "STYLE");
  w.group(70, "2");
  w.group(0, "STYLE");
  w.group(2, "STANDARD");
  w.group(70, "64");
  w.group(40, "0");
  w.group(41, "1");
  w.group(50, "0");
  w.group(71, "0");
  w.group(42, "5");
  w.group(3, "txt");
  w.group(4, "");
  w.group(0, "ENDTAB");
  w.group(0, "ENDSEC");

  w.group(0, "SECTION");
  w.group(2, "BLOCKS");
  w.group(0, "ENDSEC");
}

// The polar style standing on the plane: the folded style plate, then the plate upright
// as one vertical three-dimensional face from the style's end to the foot (a SOLID would
// be flat: a reader may lay it down on the plane).  Its corners go round the plate, in
// the turn that shows the face lit by the sun of the drawn instant.
void writeStandingStyle(DialDrawing& drawing, Dial& dial, DxfWriter& w) {
  DialState& s = dial.state;
  const Point2 g = drawing.foot();
  const Point2 end = drawing.style().styleEnd();
  const double h = drawing.casterHeight();
  const double hs = drawing.style().styleEndHeight;
  const std::array<Point2, 5> plate = {g, foldedCasterTip(drawing), foldedStyleEndTop(drawing), end, g};
  drawing.drawPolyline(plate, colours::kGreen);
  const Vec3 sun =
      sunInDialFrame(s, s.placeRefracts(), s.instantDate[3], (s.instantTime[3] + s.clockOffset) * 24);
  const bool sunOnRight = (end.x - g.x) * sun.y - (end.y - g.y) * sun.x < 0;
  // The style's end on the plane and at its height, then the foot at the tip's height and
  // on the plane, or the other way round.
  const double z[4] = {sunOnRight ? 0 : hs, sunOnRight ? hs : 0, sunOnRight ? h : 0, sunOnRight ? 0 : h};
  w.group(0, "3DFACE");
  w.group(8, "3D");
  const Point2 corner[4] = {end, end, g, g};
  for (int i = 0; i < 4; ++i) {
    w.length(10 + i, corner[i].x);
    w.length(20 + i, corner[i].y);
    w.length(30 + i, z[i]);
  }
}

// The gnomon standing on the plane: the folded rod as a wide line, the rod itself as a
// circle extruded to its height.
void writeStandingGnomon(DialDrawing& drawing, DxfWriter& w) {
  const Point2 g = drawing.foot();
  drawing.setPenWidth(kRodPenWidth);
  drawing.drawLine(colours::kGreen, g, foldedCasterTip(drawing));
  drawing.setPenWidth(1);
  w.group(0, "CIRCLE");
  w.group(8, "3D");
  w.length(39, drawing.casterHeight());
  w.point(10, g.x, g.y, "0");
  w.length(40, kRodRadiusPx * drawing.view().scaleX());
}

}  // namespace

Point2 foldedCasterTip(const DialDrawing& drawing) {
  return folded(drawing.foot(), drawing.casterHeight(), drawing.style().substyleAngle);
}

Point2 foldedStyleEndTop(const DialDrawing& drawing) {
  const StyleGeometry& style = drawing.style();
  return folded(style.styleEnd(), style.styleEndHeight, style.substyleAngle);
}

DxfExtents dxfExtents(const DialDrawing& drawing, const DialState& state) {
  const ClipRect frame = drawing.view().frameRect();
  DxfExtents e{frame.xMin, frame.xMax, frame.yMin, frame.yMax};
  const auto include = [&e](Point2 p) {
    e.xLo = std::min(e.xLo, p.x);
    e.xHi = std::max(e.xHi, p.x);
    e.yLo = std::min(e.yLo, p.y);
    e.yHi = std::max(e.yHi, p.y);
  };
  include(foldedCasterTip(drawing));
  if (state.display.Style1.checked) include(foldedStyleEndTop(drawing));
  return e;
}

bool writeDxf(DialDrawing& drawing, Dial& dial, std::ostream& out) {
  DialState& s = dial.state;
  // The sub-style angle of the drawing the export is about to write.
  drawing.styleGeometry();
  drawing.styleProfile();

  DxfCanvas dxf(out, drawing.view());
  DxfWriter& w = dxf.writer();
  writeHeader(w, dxfExtents(drawing, s), drawing.view(), dial.host.nowLocal());
  writeTables(w);
  w.group(0, "SECTION");
  w.group(2, "ENTITIES");
  {
    ExportScope scope(drawing, s.display.Visible1, dxf);
    dxf.drawSolid(ViewMapping::corners(drawing.view().frameRect()), colours::kWhite);
    drawing.drawDial(false, false, false);
    if (s.display.Style1.checked)
      writeStandingStyle(drawing, dial, w);
    else
      writeStandingGnomon(drawing, w);
    drawing.drawPoint(colours::kGreen, drawing.foot());
  }
  w.group(0, "ENDSEC");
  w.group(0, "EOF");
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace helvor
