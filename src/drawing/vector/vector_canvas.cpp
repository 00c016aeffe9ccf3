/*
 * VectorCanvas paints the dial drawing through a QPainter in the painter's own units, mapping dial
 * millimetres (y upwards) to the page (y downwards) by the shift and scales that placeDial sets;
 * until then the map is the identity. Before anything is painted, the element is checked against
 * the shown parts (showLayers, then beginLayer for each part) and, once setVisibleRegion is
 * called, against the visible region. Pens are sized in drawing pixels. Labels are filled
 * outlines, cut from a tenfold font and cached per text.
 */
#include "drawing/vector/vector_canvas.h"

#include <QFontMetricsF>
#include <QPen>
#include <QString>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "drawing/qt/colour.h"

namespace helvor {

namespace {

// Outlines are taken from the font at ten times the drawing's size, beyond any hinting.
constexpr int kOutlineFactor = 10;
// Points are circles 2 pixels in radius, as on screen.
constexpr double kPointRadiusPx = 2;

QFont drawingFont(int pixels) {
  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

}  // namespace

VectorCanvas::VectorCanvas(QPainter& painter, double pixelUnits, double unitsPerPaperMm)
    : painter_(painter),
      outlineFont_(drawingFont(kFontPixels * kOutlineFactor)),
      metricsFont_(drawingFont(kFontPixels)),
      pixel_(pixelUnits),
      paperMm_(unitsPerPaperMm) {}

void VectorCanvas::placeDial(Point2 dialPoint, QPointF pagePoint, double unitsPerMmX, double unitsPerMmY) {
  unitsPerMmX_ = unitsPerMmX;
  unitsPerMmY_ = unitsPerMmY;
  // The y shift adds because toPage subtracts p.y; e.g. dialPoint (10, 50) placed at (0, 0) with
  // unit scales gives shifts −10 and 50, so the dial point (10, 40) lands at (0, 10).
  shiftX_ = pagePoint.x() - dialPoint.x * unitsPerMmX;
  shiftY_ = pagePoint.y() + dialPoint.y * unitsPerMmY;
}

void VectorCanvas::setVisibleRegion(const ClipRect& region) {
  visible_ = region;
  culling_ = true;
}

void VectorCanvas::showLayers(unsigned layers) {
  shownLayers_ = layers;
  // Everything counts as shown until the next beginLayer tests the new mask.
  layerShown_ = true;
}

void VectorCanvas::beginLayer(DrawingLayer layer) {
  layerShown_ = (shownLayers_ & layerBit(layer)) != 0;
}

TextExtent VectorCanvas::textExtent(const std::string& text) {
  const QFontMetricsF metrics(metricsFont_);
  return {static_cast<int>(std::ceil(metrics.horizontalAdvance(QString::fromStdString(text)))),
          static_cast<int>(std::ceil(metrics.height()))};
}

bool VectorCanvas::mayShow(double xLo, double xHi, double yLo, double yHi, double reach) const {
  return layerShown_ && inRegion(xLo, xHi, yLo, yHi, reach);
}

// This is a box-overlap test on the dial plane, with the region grown by `reach` on every side so
// that a stroke just outside it still counts.
bool VectorCanvas::inRegion(double xLo, double xHi, double yLo, double yHi, double reach) const {
  if (!culling_) return true;
  return xHi + reach >= visible_.xMin && xLo - reach <= visible_.xMax && yHi + reach >= visible_.yMin &&
         yLo - reach <= visible_.yMax;
}

bool VectorCanvas::mayShow(std::span<const Point2> points, double reach) const {
  if (!layerShown_) return false;
  // An empty span passes the test; polyline and polygon reject empty spans before calling this.
  if (!culling_ || points.empty()) return true;
  double xLo = points[0].x, xHi = points[0].x, yLo = points[0].y, yHi = points[0].y;
  for (const Point2& p : points) {
    xLo = std::min(xLo, p.x);
    xHi = std::max(xHi, p.x);
    yLo = std::min(yLo, p.y);
    yHi = std::max(yHi, p.y);
  }
  return mayShow(xLo, xHi, yLo, yHi, reach);
}

// The returned polygon is a buffer of this canvas, overwritten by the next call.
const QPolygonF& VectorCanvas::toPage(std::span<const Point2> points) {
  polygon_.resize(static_cast<qsizetype>(points.size()));
  for (std::size_t k = 0; k < points.size(); ++k) polygon_[static_cast<qsizetype>(k)] = toPage(points[k]);
  return polygon_;
}

void VectorCanvas::usePen(const Pen& pen) {
  // A pen is at least one drawing pixel wide.
  const double width = std::max(pen.width, 1) * pixel_;
  QPen qpen(toQColor(pen.colour), width);
  qpen.setCapStyle(Qt::FlatCap);
  qpen.setJoinStyle(Qt::RoundJoin);
  // Qt measures dash patterns in pen widths, so the 2 mm length is divided by the width. E.g. a
  // one-pixel pen on paper is 0.2646 mm wide, giving 2 / 0.2646 ≈ 7.56 widths.
  const double dash = kDashMm * paperMm_ / width;
  if (pen.style == PenStyle::Dotted) qpen.setDashPattern({dash, dash});
  painter_.setPen(qpen);
  painter_.setBrush(Qt::NoBrush);
}

void VectorCanvas::fillFrame(Colour colour, const std::array<Point2, 4>& frameCorners) {
  if (!layerShown_) return;
  const QPolygonF& page = toPage(frameCorners);
  // Only the bounding rectangle of the mapped corners is filled.
  painter_.fillRect(page.boundingRect(), toQColor(colour));
}

void VectorCanvas::line(const Pen& pen, Point2 a, Point2 b, Pixel, Pixel) {
  const Point2 ends[2] = {a, b};
  // The pen's width is turned into dial millimetres, so that a line whose stroke reaches into the
  // region is kept.
  if (!mayShow(ends, toDialMm(pen.width * pixel_))) return;
  usePen(pen);
  painter_.drawLine(toPage(a), toPage(b));
}

void VectorCanvas::polyline(const Pen& pen, std::span<const Point2> points, std::span<const Pixel>) {
  if (points.empty() || !mayShow(points, toDialMm(pen.width * pixel_))) return;
  usePen(pen);
  painter_.drawPolyline(toPage(points));
}

void VectorCanvas::polygon(Colour colour, std::span<const Point2> points, std::span<const Pixel>) {
  if (points.empty() || !mayShow(points, toDialMm(pixel_))) return;
  usePen({colour, PenStyle::Solid, 1});
  painter_.setBrush(toQColor(colour));
  painter_.drawPolygon(toPage(points), Qt::OddEvenFill);
  painter_.setBrush(Qt::NoBrush);
}

void VectorCanvas::point(const Pen& pen, Point2 at, Pixel) {
  const double radius = kPointRadiusPx * pixel_;
  // The reach covers the radius plus the one-pixel outline pen.
  if (!mayShow(at.x, at.x, at.y, at.y, toDialMm(radius + pixel_))) return;
  usePen({pen.colour, PenStyle::Solid, 1});
  painter_.drawEllipse(toPage(at), radius, radius);
}

const VectorCanvas::Outline& VectorCanvas::outline(const std::string& text) {
  auto found = outlines_.find(text);
  if (found != outlines_.end()) return found->second;
  const QString qtext = QString::fromStdString(text);
  const QFontMetricsF metrics(outlineFont_);
  QPainterPath path;
  // The text's top sits at y = 0 because the baseline is put at the ascent.
  path.addText(0, metrics.ascent(), outlineFont_, qtext);
  const double toMm = pixel_ / kOutlineFactor;
  // The scale back to painter units is pixel_ / 10. E.g. an advance of 600 at the 120-pixel font
  // becomes 60 drawing pixels.
  Outline o{QTransform::fromScale(toMm, toMm).map(path), metrics.horizontalAdvance(qtext) * toMm,
            metrics.height() * toMm};
  return outlines_.emplace(text, std::move(o)).first->second;
}

void VectorCanvas::label(const std::string& text, Point2 at, Pixel centre) {
  colouredLabel(text, at, centre, colours::kBlack);
}

// Labels are a part of the drawing of their own, whichever part they belong to.
void VectorCanvas::colouredLabel(const std::string& text, Point2 at, Pixel, Colour colour) {
  // This tests the Labels bit itself rather than layerShown_. The reach is the outline's larger
  // side, so a label that overhangs the region is kept.
  if (!(shownLayers_ & layerBit(DrawingLayer::Labels))) return;
  const Outline& o = outline(text);
  if (inRegion(at.x, at.x, at.y, at.y, toDialMm(std::max(o.width, o.height))))
    pageText(text, toPage(at), colour);
}

void VectorCanvas::pageText(const std::string& text, QPointF centre, Colour colour) {
  const Outline& o = outline(text);
  // The text is filled, not stroked; the pen is the caller's again afterwards.
  const QPen pen = painter_.pen();
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(toQColor(colour));
  // The outline's top left corner is at the origin, so shifting it by half its width and height
  // centres it on `centre`.
  painter_.drawPath(o.path.translated(centre.x() - o.width / 2, centre.y() - o.height / 2));
  painter_.setBrush(Qt::NoBrush);
  painter_.setPen(pen);
}

}  // namespace helvor
