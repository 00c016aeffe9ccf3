#pragma once
// The vector canvas: the drawing painted with QPainter onto a vector device (an SVG
// generator, a PDF writer) in millimetres, one millimetre of the dial being one millimetre
// of paper.  Pens, points, labels and the margin are sized for paper: the drawing's pixel
// becomes the pixel of a 96-dpi screen, 25.4/96 mm, so that they keep the proportions of
// the screen drawing while the dial itself stands at its true size.  Labels are written
// as outlines of the drawing font, so that every reader, plotter or cutter shows them at
// the same place and size.  Needs a running QGuiApplication (an offscreen one will do).

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <map>
#include <string>

#include "drawing/canvas.h"
#include "drawing/view.h"

namespace helvor {

class VectorCanvas : public Canvas {
 public:
  // One pixel of the drawing on paper: a pixel of a 96-dpi screen.
  static constexpr double kPaperPixelMm = 25.4 / 96;
  // The drawing font, "Arial" at 9 points: 12 pixels of a 96-dpi screen.
  static constexpr int kFontPixels = 12;
  // Dotted pens: dashes and gaps of 2 mm, as the DXF's dashed line type.
  static constexpr double kDashMm = 2;

  // Paints with `painter`, whose units are millimetres of the page (y downwards).
  explicit VectorCanvas(QPainter& painter);

  // The dial point `dialPoint` (mm, y upwards) lands on the page at `pagePoint`.
  void placeDial(Point2 dialPoint, QPointF pagePoint);
  // Only what may show inside this rectangle of the dial plane is painted (a sheet of a
  // tiled drawing); everything is painted until it is set.
  void setVisibleRegion(const ClipRect& region);
  QPointF toPage(Point2 p) const { return {p.x + shiftX_, shiftY_ - p.y}; }
  // A text in the drawing font, black, centred on a point of the page.
  void pageText(const std::string& text, QPointF centre);
  // The width of such a text on the page, in mm.
  double pageTextWidth(const std::string& text) { return outline(text).width; }

  // Extents in the drawing's pixels (of the paper): the margin measured from them holds
  // the labels on paper as it does on screen.
  void resize(int, int) override {}
  TextExtent textExtent(const std::string& text) override;
  // The paper is white already.
  void clear() override {}
  void fillFrame(Colour colour, const std::array<Point2, 4>& frameCorners) override;
  void line(const Pen& pen, Point2 a, Point2 b, Pixel, Pixel) override;
  void polyline(const Pen& pen, std::span<const Point2> points, std::span<const Pixel>) override;
  void polygon(Colour colour, std::span<const Point2> points, std::span<const Pixel>) override;
  void point(const Pen& pen, Point2 at, Pixel) override;
  void label(const std::string& text, Point2 at, Pixel) override;

 private:
  // A label's outline in millimetres, its top left corner at the origin.
  struct Outline {
    QPainterPath path;
    double width = 0;
    double height = 0;
  };

  const Outline& outline(const std::string& text);
  void usePen(const Pen& pen);
  // False for an element wholly outside the visible region (grown by `reach` mm).
  bool mayShow(double xLo, double xHi, double yLo, double yHi, double reach) const;
  bool mayShow(std::span<const Point2> points, double reach) const;
  const QPolygonF& toPage(std::span<const Point2> points);

  QPainter& painter_;
  QFont outlineFont_;  // large, so that outlines are not hinted; scaled down to paper
  QFont metricsFont_;  // the drawing font in pixels, for the margin
  double shiftX_ = 0;
  double shiftY_ = 0;
  bool culling_ = false;
  ClipRect visible_;
  QPolygonF polygon_;
  std::map<std::string, Outline, std::less<>> outlines_;
};

}  // namespace helvor
