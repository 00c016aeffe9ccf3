#pragma once
// The vector canvas: the drawing painted with QPainter onto a vector device (an SVG
// generator, a PDF writer, a printer).  By default the painter works in millimetres, one
// millimetre of the dial being one millimetre of paper, and the drawing's pixel becomes the
// pixel of a 96-dpi screen, 25.4/96 mm, so that pens, points, labels and the margin keep
// the proportions of the screen drawing while the dial itself stands at its true size.  A
// printed layout instead works in printer pixels, with the drawing's pixel k printer pixels
// wide and the dial at the layout's scale.  Labels are written
// as outlines of the drawing font, so that every reader, plotter or cutter shows them at
// the same place and size.  Needs a running QGuiApplication (an offscreen one will do).

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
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

  // Paints with `painter` (y downwards), whose unit is `unitsPerPaperMm` of a millimetre of
  // paper, one pixel of the drawing being `pixelUnits` of them.
  explicit VectorCanvas(QPainter& painter, double pixelUnits = kPaperPixelMm, double unitsPerPaperMm = 1);

  // The dial point `dialPoint` (mm, y upwards) lands on the page at `pagePoint`, and a
  // millimetre of the dial takes `unitsPerMmX` and `unitsPerMmY` of the painter's units.
  void placeDial(Point2 dialPoint, QPointF pagePoint, double unitsPerMmX = 1, double unitsPerMmY = 1);
  // Only what may show inside this rectangle of the dial plane is painted (a sheet of a
  // tiled drawing); everything is painted until it is set.
  void setVisibleRegion(const ClipRect& region);
  // Only the elements of these parts of the drawing are painted (a bit 1 << layer for
  // each); every part until it is set.
  void showLayers(unsigned layers);
  static constexpr unsigned layerBit(DrawingLayer layer) { return 1u << static_cast<unsigned>(layer); }
  static constexpr unsigned kAllLayers = (1u << kDrawingLayers) - 1;
  QPointF toPage(Point2 p) const { return {shiftX_ + p.x * unitsPerMmX_, shiftY_ - p.y * unitsPerMmY_}; }
  // A text in the drawing font, black unless said, centred on a point of the page; the
  // painter's pen is left as it was.
  void pageText(const std::string& text, QPointF centre, Colour colour = colours::kBlack);
  // The width of such a text on the page, in the painter's units.
  double pageTextWidth(const std::string& text) { return outline(text).width; }

  // Extents in the drawing's pixels (of the paper): the margin measured from them holds
  // the labels on paper as it does on screen.
  void resize(int, int) override {}
  TextExtent textExtent(const std::string& text) override;
  // The paper is white already.
  void clear() override {}
  void beginLayer(DrawingLayer layer) override;
  void fillFrame(Colour colour, const std::array<Point2, 4>& frameCorners) override;
  void line(const Pen& pen, Point2 a, Point2 b, Pixel, Pixel) override;
  void polyline(const Pen& pen, std::span<const Point2> points, std::span<const Pixel>) override;
  void polygon(Colour colour, std::span<const Point2> points, std::span<const Pixel>) override;
  void point(const Pen& pen, Point2 at, Pixel) override;
  void label(const std::string& text, Point2 at, Pixel) override;
  void colouredLabel(const std::string& text, Point2 at, Pixel, Colour colour) override;

 private:
  // A label's outline in millimetres, its top left corner at the origin.
  struct Outline {
    QPainterPath path;
    double width = 0;
    double height = 0;
  };

  const Outline& outline(const std::string& text);
  void usePen(const Pen& pen);
  // False for an element of a part not shown, or wholly outside the visible region (grown
  // by `reach` mm).
  bool mayShow(double xLo, double xHi, double yLo, double yHi, double reach) const;
  bool inRegion(double xLo, double xHi, double yLo, double yHi, double reach) const;
  bool mayShow(std::span<const Point2> points, double reach) const;
  // A length of the page in the dial's millimetres.
  double toDialMm(double units) const { return units / std::min(unitsPerMmX_, unitsPerMmY_); }
  const QPolygonF& toPage(std::span<const Point2> points);

  QPainter& painter_;
  QFont outlineFont_;  // large, so that outlines are not hinted; scaled down to paper
  QFont metricsFont_;  // the drawing font in pixels, for the margin
  double pixel_;       // one drawing pixel, in the painter's units
  double paperMm_;     // one millimetre of paper, in the painter's units
  double shiftX_ = 0;
  double shiftY_ = 0;
  double unitsPerMmX_ = 1;
  double unitsPerMmY_ = 1;
  bool culling_ = false;
  unsigned shownLayers_ = kAllLayers;
  bool layerShown_ = true;  // the part being drawn is shown
  ClipRect visible_;
  QPolygonF polygon_;
  std::map<std::string, Outline, std::less<>> outlines_;
};

}  // namespace helvor
