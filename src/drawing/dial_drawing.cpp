/*
 * Draws a dial in dial millimetres through a canvas. drawDial runs the whole drawing: it
 * optionally clears and rewrites the report sections, works out the style geometry and the
 * sampling frame, then paints layer by layer in a fixed order: shadow, grid and axes, sub-style
 * and foot, arcs and horizon, hour lines and line families, observation points, outline and frame,
 * and last the folded caster. Each primitive maps its millimetre points to pixels through the view
 * and hands both to the canvas, so pixel and millimetre canvases take the same calls. Pen style
 * and width are member state read through pen(), so any step that widens the pen sets it back to
 * 1.
 */
#include "drawing/dial_drawing.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/format.h"

namespace helvor {

namespace {
// More grid lines than this across the dial would only paint the dial over.
constexpr double kMaxGridLines = 10000;

// Whether a closed outline shows an area on the bitmap: across its longest side it is at
// least one pixel wide.  The shadow of a style standing perpendicular to the plane (an
// equatorial dial), or of a style plate seen edge-on by the sun, is narrower.
bool showsAnArea(std::span<const Point2> outline, double scaleX, double scaleY) {
  // A non-positive or NaN scale cannot turn millimetres into pixels, so the outline is taken to
  // have an area.
  if (!(scaleX > 0) || !(scaleY > 0)) return true;
  const auto inPixels = [&](std::size_t i) {
    // The modulo wraps the last index back to the first point, so the last side closes the
    // outline.
    const Point2 p = outline[i % outline.size()];
    return Point2{p.x / scaleX, p.y / scaleY};
  };
  double twiceArea = 0;
  double longestSide = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Point2 a = inPixels(i);
    const Point2 b = inPixels(i + 1);
    // The shoelace sum gives twice the signed area.
    twiceArea += a.x * b.y - b.x * a.y;
    longestSide = std::max(longestSide, std::hypot(b.x - a.x, b.y - a.y));
  }
  // Twice the area over the longest side is the height of a triangle on that side, so this asks
  // for at least one pixel across it: a 10 × 0.4 px sliver gives 8 < 10 and fails. An empty or
  // single-point outline has longestSide 0 and also fails.
  return longestSide > 0 && std::fabs(twiceArea) >= longestSide;
}
}  // namespace

bool StyleGeometry::centreOnDial() const {
  // The style's end stands at height zero, within the tolerance, so the centre lies on the plane.
  return std::fabs(styleEndHeight) < kTolerance;
}

DialDrawing::DialDrawing(Dial& dial, Canvas& canvas, std::string& reportMemo)
    : dial_(dial), canvas_(&canvas), description_(dial, reportMemo), view_(dial.state) {
  // The margin comes from this canvas's font; setCanvas does not measure it again.
  measureMargin();
  prepareSampleSuns();
}

void DialDrawing::measureMargin() {
  const TextExtent extent = canvas_->textExtent("22");
  // A zero width leaves the view's margin as it was, otherwise the margin is the width of "22"
  // plus 6 pixels.
  if (extent.width > 0) view_.setMarginPx(extent.width + 6);
}

void DialDrawing::resizeBitmap(int width, int height) {
  view_.setBitmapSize(width, height);
  // The scales follow the new size before the canvas is resized, and the canvas takes the view's
  // width and height rather than the arguments.
  view_.computeScale();
  canvas_->resize(view_.width(), view_.height());
}

bool DialDrawing::fitBitmap(double availableWidth, double availableHeight) {
  // A refused fit returns before any size is worked out, so the bitmap keeps its size.
  if (!canFitDrawing(state())) return false;
  const BitmapSize size = fittedBitmapSize(state(), availableWidth, availableHeight, view_.marginPx());
  resizeBitmap(size.width, size.height);
  return true;
}

void DialDrawing::clearBitmap() {
  canvas_->beginDrawing();
  canvas_->clear();
  canvas_->endDrawing();
}

Point2 DialDrawing::foot() const {
  return {state().finalGnomonX, state().finalGnomonY};
}
double DialDrawing::casterHeight() const {
  return state().finalGnomonHeight;
}
Point2 DialDrawing::centre() const {
  const Point2 g = foot();
  // C = G + centreOffset.
  return {g.x + style_.centreOffset.x, g.y + style_.centreOffset.y};
}

bool DialDrawing::refraction() const {
  return state().display.refraction();
}

bool DialDrawing::refractedHourLines() const {
  const DisplayOptions& d = state().display;
  // Refracted hour lines need all of Lighor1, Gnomon1 and LhLim checked and refraction on;
  // drawDial then leaves out the plain hour-line heading.
  return d.Lighor1.checked && d.Gnomon1.checked && d.LhLim.checked && refraction();
}

// --- Clipping ------------------------------------------------------------------------

std::optional<Segment> DialDrawing::clipLine(double px, double py, double dx, double dy) const {
  return helvor::clipLine(view_.dialRect(), px, py, dx, dy);
}
std::optional<Segment> DialDrawing::clipRay(double x0, double y0, double dx, double dy) const {
  return helvor::clipRay(view_.dialRect(), x0, y0, dx, dy);
}
std::optional<Segment> DialDrawing::clipSegment(double x0, double y0, double dx, double dy) const {
  return helvor::clipSegment(view_.dialRect(), x0, y0, dx, dy);
}
std::optional<Segment> DialDrawing::clipSegmentToFrame(double x0, double y0, double dx, double dy) const {
  // The frame rectangle is the dial grown by the margin, so pieces running into the margin
  // survive.
  return helvor::clipSegment(view_.frameRect(), x0, y0, dx, dy);
}

// --- Primitives ----------------------------------------------------------------------

void DialDrawing::beginDrawing() {
  canvas_->beginDrawing();
  // The pen goes back to solid and width 1, so a pen left over from the last drawing cannot reach
  // this one.
  penStyle_ = PenStyle::Solid;
  penWidth_ = 1;
  canvas_->clear();
}

void DialDrawing::drawLine(Colour colour, Point2 a, Point2 b) {
  canvas_->line(pen(colour), a, b, view_.map(a), view_.map(b));
}

void DialDrawing::drawPolyline(std::span<const Point2> points, Colour colour) {
  // Only as many points as polyPixels_ holds are drawn, and both spans given to the canvas have
  // that length.
  points = points.first(std::min(points.size(), polyPixels_.size()));
  for (std::size_t k = 0; k < points.size(); ++k) polyPixels_[k] = view_.map(points[k]);
  canvas_->polyline(pen(colour), points, {polyPixels_.data(), points.size()});
}

void DialDrawing::drawPoint(Colour colour, Point2 at) {
  canvas_->point(pen(colour), at, view_.map(at));
}

bool DialDrawing::drawClippedSegment(Colour colour, Point2 start, Point2 delta) {
  const std::optional<Segment> visible = clipSegment(start.x, start.y, delta.x, delta.y);
  if (visible) drawLine(colour, visible->end1, visible->end2);
  // True when any part of the segment lies in the dial, whether or not it was cut.
  return visible.has_value();
}

bool DialDrawing::drawClippedToFrame(Colour colour, Point2 start, Point2 delta) {
  const std::optional<Segment> visible = clipSegmentToFrame(start.x, start.y, delta.x, delta.y);
  if (visible) drawLine(colour, visible->end1, visible->end2);
  return visible.has_value();
}

void DialDrawing::fillPolygon(std::span<const Point2> points, Colour colour) {
  if (points.empty()) return;
  points = points.first(std::min(points.size(), polyPixels_.size()));
  for (std::size_t k = 0; k < points.size(); ++k) polyPixels_[k] = view_.map(points[k]);
  canvas_->polygon(colour, points, {polyPixels_.data(), points.size()});
}

void DialDrawing::fillFrame(Colour colour) {
  canvas_->fillFrame(colour, ViewMapping::corners(view_.frameRect()));
}

void DialDrawing::placeLabel(const std::string& text, Point2 anchor, Point2 direction, Colour colour) {
  // A dial drawn on no pixel has no room for its labels.
  if (!view_.dialHasPixels() || !std::isfinite(anchor.x) || !std::isfinite(anchor.y)) return;
  const DialState& s = state();
  // off is half the margin in millimetres (pixels times millimetres per pixel); half is the same
  // in pixels.
  const double off = view_.marginPx() * view_.scaleX() / 2;
  const int half = nearestPixel(view_.marginPx() / 2.0);
  const double length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  double x = anchor.x;
  double y = anchor.y;
  // A zero or non-finite direction leaves the label on its anchor.
  if (length > 0 && std::isfinite(length)) {
    x += direction.x * off / length;
    y += direction.y * off / length;
  }
  // The label stays at its own point when it lies inside the dial shrunk by off on every side.
  if (s.dialXMin + off < x && x < s.dialXMax - off && s.dialYMin + off < y && y < s.dialYMax - off) {
    canvas_->colouredLabel(text, {x, y}, {view_.mapX(x), view_.mapY(y)}, colour);
  } else if (std::fabs(y) - s.dialYMax > std::fabs(x) - s.dialXMax) {
    if (y >= 0)
      canvas_->colouredLabel(text, {x, s.dialYMax + off}, {view_.mapX(x), half}, colour);
    else
      canvas_->colouredLabel(text, {x, s.dialYMin - off}, {view_.mapX(x), view_.height() - 1 - half}, colour);
  } else {
    if (x >= 0)
      canvas_->colouredLabel(text, {s.dialXMax + off, y}, {view_.width() - 1 - half, view_.mapY(y)}, colour);
    else
      canvas_->colouredLabel(text, {s.dialXMin - off, y}, {half, view_.mapY(y)}, colour);
  }
}

// --- The whole drawing ---------------------------------------------------------------

void DialDrawing::drawDial(bool text, bool show, bool highlight) {
  DialState& s = state();
  const DisplayOptions& d = s.display;
  // Sections are cleared first, so a section whose element is not drawn this time keeps no old
  // text.
  if (text) description_.clearSections();
  // The style geometry and the sampling frame must be ready before anything is drawn or described,
  // since the shadow, the caster and the sampled curves read them.
  styleGeometry();
  prepareSampling();
  if (text) {
    description_.dialType(style_);
    description_.casterAndCentre(style_, foot(), casterHeight(), refraction());
  }
  beginDrawing();
  canvas_->beginLayer(DrawingLayer::Shadow);
  // The shadow is painted first, under every line; desktop mode draws it even when Ombre1 is
  // unchecked.
  if (d.Ombre1.checked || s.desktopMode) drawShadow(text);
  canvas_->beginLayer(DrawingLayer::Grid);
  if (d.Carreaux1.checked) drawGrid();
  if (d.Axes1.checked) drawAxes();
  canvas_->beginLayer(DrawingLayer::Caster);
  if (d.Style1.checked) {
    canvas_->tagLines({"substyle"});
    // The sub-style runs from the foot by centreOffset, towards the centre, cut to the dial.
    drawClippedSegment(colours::kBlack, foot(), style_.centreOffset);
  }
  canvas_->tagLines({"foot"});
  drawPoint(colours::kBlack, foot());
  canvas_->beginLayer(DrawingLayer::Arcs);
  if (d.signArcs != 0) drawSignArcs(text);
  if (d.MenDat.checked) drawDateArc(text);
  drawChosenDates(text);
  drawMonthArcs();
  if (d.Horizon1.checked && s.options.Limite.checked) drawHorizon(text);
  // The heading goes before the hour lines that hourLine writes under it; refracted hour lines
  // leave it out.
  if (text && d.Lighor1.checked && !refractedHourLines()) description_.hourLinesHeading();
  canvas_->beginLayer(DrawingLayer::HourLines);
  drawHourLines(text);
  // The hour lines may leave a dotted pen, which the families must not inherit.
  penStyle_ = PenStyle::Solid;
  drawLineFamilies(text);
  // An empty tag list stops tagging later lines.
  canvas_->tagLines({});
  canvas_->beginLayer(DrawingLayer::Points);
  if (d.N2points1.checked) drawObservationPoints();
  drawOutlineAndFrame(highlight);
  // styleProfile also updates substyleAngle.
  const CasterProfile profile = styleProfile();
  canvas_->beginLayer(DrawingLayer::Caster);
  if (d.Visible1.checked) {
    // Without the style option the caster is a rod, drawn as wide as its shadow.
    if (!d.Style1.checked) penWidth_ = kRodPenWidth;
    for (int i = 0; i < profile.count; ++i)
      drawClippedToFrame(colours::kGreen, profile.start[i], profile.delta[i]);
    penWidth_ = 1;
  }
  canvas_->endDrawing();
  if (show) dial_.host.repaintDrawing();
  if (text) {
    // The memo is composed only after every section of this drawing is written.
    description_.composeReportMemo();
    dial_.host.refreshMemos();
  }
}

void DialDrawing::drawShadow(bool text) {
  const ShadowOutline outline = shadowOutline();
  switch (outline.light) {
    case Daylight::Night:
      fillFrame(colours::kGrey);
      break;
    case Daylight::Shade:
      fillFrame(colours::kLightGrey);
      break;
    case Daylight::Lit:
      // A rod's shadow runs from the foot to the tip's shadow, which lies at H times the offset
      // per unit height.
      if (!state().display.Style1.checked) {
        const double h = casterHeight();
        penWidth_ = kRodPenWidth;
        drawClippedToFrame(colours::kLightGrey, foot(), {h * outline.offset.x, h * outline.offset.y});
        penWidth_ = 1;
      } else if (outline.last >= 0 && showsAnArea(outline.polygon(), view_.scaleX(), view_.scaleY())) {
        fillPolygon(outline.polygon(), colours::kLightGrey);
      } else {
        // A style's shadow without area is a line: drawn as wide as the rod's.
        penWidth_ = kRodPenWidth;
        drawPolyline(outline.polygon(), colours::kLightGrey);
        penWidth_ = 1;
      }
      break;
  }
  if (text) description_.shadow();
}

void DialDrawing::drawGrid() {
  const DialState& s = state();
  const double g = s.gridSide;
  // A non-positive, NaN or infinite side draws no grid.
  if (!(g > 0) || !std::isfinite(g)) return;
  // trunc rounds towards zero, so lines fall on multiples of g inside the dial: dialXMin -25 with
  // g 10 gives x0 = -2, a first line at -20.
  const double x0 = std::trunc(s.dialXMin / g);
  const double x1 = std::trunc(s.dialXMax / g);
  const double y0 = std::trunc(s.dialYMin / g);
  const double y1 = std::trunc(s.dialYMax / g);
  // Too many lines on either axis, or a NaN count, draws no grid.
  if (!(x1 - x0 <= kMaxGridLines) || !(y1 - y0 <= kMaxGridLines)) return;
  for (double i = x0; i <= x1; ++i) drawLine(colours::kSilver, {i * g, s.dialYMin}, {i * g, s.dialYMax});
  for (double i = y0; i <= y1; ++i) drawLine(colours::kSilver, {s.dialXMin, i * g}, {s.dialXMax, i * g});
}

void DialDrawing::drawAxes() {
  const DialState& s = state();
  drawLine(colours::kBlack, {s.dialXMin, 0}, {s.dialXMax, 0});
  drawLine(colours::kBlack, {0, s.dialYMin}, {0, s.dialYMax});
}

void DialDrawing::drawObservationPoints() {
  const DialState& s = state();
  // Only observations 1 and 2 are drawn, each only when both of its coordinates are set.
  for (int i = 1; i <= 2; ++i)
    if (s.shadowXSet[i] && s.shadowYSet[i]) drawPoint(colours::kBlack, {s.shadowX[i], s.shadowY[i]});
}

void DialDrawing::drawOutlineAndFrame(bool highlight) {
  const auto closedRectangle = [](const ClipRect& r) {
    const auto c = ViewMapping::corners(r);
    // The first corner is repeated so the polyline closes the rectangle.
    return std::array<Point2, 5>{c[0], c[1], c[2], c[3], c[0]};
  };
  canvas_->beginLayer(DrawingLayer::Outline);
  drawPolyline(closedRectangle(view_.dialRect()), colours::kBlack);
  canvas_->beginLayer(DrawingLayer::OuterFrame);
  drawPolyline(closedRectangle(view_.frameRect()), highlight ? colours::kRed : colours::kBlack);
}

}  // namespace helvor
