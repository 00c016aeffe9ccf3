#include "drawing/vector/vector_export.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QString>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "core/catalog.h"
#include "core/format.h"
#include "drawing/vector/paper_document.h"
#include "drawing/vector/scale_check.h"
#include "drawing/vector/vector_canvas.h"

namespace helvor {

using namespace paperdoc;

namespace {

// Beyond this the SVG's page no longer fits its integer size (100 m).
constexpr double kMaxSvgPageMm = 100000;

// Crop marks: thin lines in the border, clear of the drawing.
constexpr double kMarkGapMm = 2;
constexpr double kMarkLengthMm = 7;
constexpr double kMarkPenMm = 0.2;

const char* paperName(PdfPaper paper) {
  switch (paper) {
    case PdfPaper::A3:
      return "A3";
    case PdfPaper::Letter:
      return "Letter";
    default:
      return "A4";
  }
}

// Sheets along one side: the drawing fits on one, or each further sheet adds its content
// less the repeated strip.  Beyond the most sheets allowed the count stops there, plus one.
long long sheetsAlong(double drawing, double content) {
  if (drawing <= content) return 1;
  const double count = std::ceil((drawing - SheetLayout::kOverlapMm) / (content - SheetLayout::kOverlapMm));
  if (!(count <= SheetLayout::kMaxSheets)) return SheetLayout::kMaxSheets + 1;
  return static_cast<long long>(count);
}

// The part of the drawing one sheet carries along one side: from `start` (mm from the
// drawing's left or top edge) over `length`, printed from `page` (mm from the sheet's
// edge).  A drawing on one sheet is centred on it.
struct SheetPart {
  double start = 0;
  double length = 0;
  double page = 0;
};

SheetPart partAlong(double drawing, double content, int count, int index) {
  if (count == 1) return {0, drawing, SheetLayout::kBorderMm + (content - drawing) / 2};
  const double start = index * (content - SheetLayout::kOverlapMm);
  return {start, std::min(content, drawing - start), SheetLayout::kBorderMm};
}

// Draws on a paper canvas; the screen's canvas, margin and scales come back however the
// drawing ends.
class PaperScope {
 public:
  // At the paper's scale: the dial at true size, the margin measured for paper.
  PaperScope(DialDrawing& drawing, VectorCanvas& paper) : PaperScope(drawing, paper, std::nullopt) {
    drawing_.measureMargin();
    drawing_.view().setScale(VectorCanvas::kPaperPixelMm);
  }
  // As a bitmap of that size would show the dial, with the screen's margin.
  PaperScope(DialDrawing& drawing, VectorCanvas& paper, std::optional<QSize> bitmap)
      : drawing_(drawing), screen_(drawing.canvas()), saved_(drawing.view().geometry()) {
    drawing_.setCanvas(paper);
    if (bitmap) {
      drawing_.view().setBitmapSize(bitmap->width(), bitmap->height());
      drawing_.view().computeScale();
    }
  }
  ~PaperScope() {
    drawing_.setCanvas(screen_);
    drawing_.view().setGeometry(saved_);
  }
  PaperScope(const PaperScope&) = delete;
  PaperScope& operator=(const PaperScope&) = delete;

  ClipRect frame() const { return drawing_.view().frameRect(); }

 private:
  DialDrawing& drawing_;
  Canvas& screen_;
  ViewMapping::Geometry saved_;
};

// The page: the frame rounded up to hundredths of a millimetre.
PaperDrawingSize pageOf(const ClipRect& frame) {
  return {std::ceil((frame.xMax - frame.xMin) * kSvgDotsPerMm) / kSvgDotsPerMm,
          std::ceil((frame.yMax - frame.yMin) * kSvgDotsPerMm) / kSvgDotsPerMm};
}

bool usablePage(const PaperDrawingSize& page) {
  return std::isfinite(page.width) && std::isfinite(page.height) && page.width > 0 && page.height > 0;
}

}  // namespace

std::string drawingSizeText(double mm) {
  // Beyond 1e15 every double is a whole number already, and llround would overflow.
  if (!(std::fabs(mm) < 1e15)) return showNumber(mm);
  return std::to_string(static_cast<long long>(std::llround(mm)));
}

namespace {

// A catalog text about a size: its first two values the width and height in mm, then any
// further values in order.
std::string sizeText(const DialDrawing& drawing, Msg message, double width, double height,
                     std::initializer_list<std::string> more = {}) {
  std::string text = formatMessage(drawing.dial().msg(message), drawingSizeText(width));
  text = formatMessage(text, drawingSizeText(height));
  for (const std::string& value : more) text = formatMessage(text, value);
  return text;
}

std::string catalogText(const DialDrawing& drawing, Msg message) {
  return drawing.dial().msg(message);
}

VectorDocument refused(std::string why) {
  return {{}, std::move(why)};
}

// A length of the PDF's page: the nearest whole points at or above it, in mm.
double wholePoints(double mm) {
  return std::ceil(mm * kPointsPerInch / kMmPerInch - 1e-9) * kMmPerInch / kPointsPerInch;
}

// Crop marks at the corners of the printed part of a sheet, and ticks where the
// neighbouring sheets' parts begin, for assembly.
void drawSheetMarks(QPainter& painter, const QRectF& part, double nextColumnX, double nextRowY) {
  QPen pen(Qt::black, kMarkPenMm);
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const double near = kMarkGapMm;
  const double far = kMarkGapMm + kMarkLengthMm;
  for (const double x : {part.left(), part.right()}) {
    painter.drawLine(QPointF(x, part.top() - far), QPointF(x, part.top() - near));
    painter.drawLine(QPointF(x, part.bottom() + near), QPointF(x, part.bottom() + far));
  }
  for (const double y : {part.top(), part.bottom()}) {
    painter.drawLine(QPointF(part.left() - far, y), QPointF(part.left() - near, y));
    painter.drawLine(QPointF(part.right() + near, y), QPointF(part.right() + far, y));
  }
  const double tick = kMarkLengthMm / 2;
  if (std::isfinite(nextColumnX)) {
    painter.drawLine(QPointF(nextColumnX, part.top() - near - tick), QPointF(nextColumnX, part.top() - near));
    painter.drawLine(QPointF(nextColumnX, part.bottom() + near),
                     QPointF(nextColumnX, part.bottom() + near + tick));
  }
  if (std::isfinite(nextRowY)) {
    painter.drawLine(QPointF(part.left() - near - tick, nextRowY), QPointF(part.left() - near, nextRowY));
    painter.drawLine(QPointF(part.right() + near, nextRowY), QPointF(part.right() + near + tick, nextRowY));
  }
}

}  // namespace

// "feuille 3 / 6 : rang 2, colonne 1"; a single sheet is only "feuille 1 / 1".
std::string sheetCaption(const Catalog& catalog, const SheetLayout& layout, int row, int column) {
  const int number = row * layout.columns + column + 1;
  std::string text = formatMessage(formatMessage(catalog.message(Msg::SheetNumber), number), layout.sheets());
  if (layout.sheets() > 1)
    text += formatMessage(formatMessage(catalog.message(Msg::SheetPlace), row + 1), column + 1);
  return text;
}

namespace {

// The middle of the widest stretch of the bottom border that no crop mark crosses.
double captionCentre(const SheetLayout& layout, const QRectF& part, double nextColumnX) {
  double marks[] = {0, part.left(), part.right(), std::isfinite(nextColumnX) ? nextColumnX : part.right(),
                    layout.paperWidth};
  std::sort(std::begin(marks), std::end(marks));
  double best = 0;
  double centre = layout.paperWidth / 2;
  for (std::size_t i = 1; i < std::size(marks); ++i) {
    if (marks[i] - marks[i - 1] > best) {
      best = marks[i] - marks[i - 1];
      centre = (marks[i] + marks[i - 1]) / 2;
    }
  }
  return centre;
}

// The assembly page: how many sheets and how they overlap, a small picture of the sheets
// over the drawing's frame with their numbers in reading order, and the scale check at
// true size at the foot of the page.
void paintAssemblyPage(QPainter& painter, VectorCanvas& canvas, const DialDrawing& drawing,
                       const SheetLayout& layout, double width, double height, const PaperOptions& options) {
  const double border = SheetLayout::kBorderMm;
  ScaleCheck check = scaleCheckOf(drawing);
  canvas.pageText(formatMessage(drawing.dial().catalog.message(Msg::SheetsAssembly), layout.sheets()),
                  QPointF(layout.paperWidth / 2, border));
  double foot = layout.paperHeight - border;
  if (options.scaleRuler) {
    // A gnomon's bar wider than the paper is only written.
    if (check.gnomonMm > layout.paperWidth - 2 * border - 60) check.gnomonMm = 0;
    const QSizeF strip = scaleCheckSize(canvas, check);
    foot -= strip.height();
    drawScaleCheck(painter, canvas, check, QPointF(border, foot));
  }
  // The picture, fitted between the title and the scale check.
  const QRectF room(border, border + 2 * kMarkLengthMm, layout.paperWidth - 2 * border,
                    foot - border - 3 * kMarkLengthMm);
  const double zoom = std::min(room.width() / width, room.height() / height);
  if (!(zoom > 0) || !std::isfinite(zoom)) return;
  const QPointF origin(room.center().x() - width * zoom / 2, room.center().y() - height * zoom / 2);
  QPen pen(Qt::black, kMarkPenMm);
  painter.setBrush(Qt::NoBrush);
  pen.setColor(QColor(0x80, 0x80, 0x80));
  painter.setPen(pen);
  painter.drawRect(QRectF(origin, QSizeF(width * zoom, height * zoom)));
  pen.setColor(Qt::black);
  painter.setPen(pen);
  for (int row = 0; row < layout.rows; ++row) {
    const SheetPart down = partAlong(height, layout.contentHeight(), layout.rows, row);
    for (int column = 0; column < layout.columns; ++column) {
      const SheetPart across = partAlong(width, layout.contentWidth(), layout.columns, column);
      const QRectF part(origin.x() + across.start * zoom, origin.y() + down.start * zoom,
                        across.length * zoom, down.length * zoom);
      painter.drawRect(part);
      canvas.pageText(std::to_string(row * layout.columns + column + 1), part.center());
    }
  }
}

// The sheets of a drawing too large for one page, each with its part of the drawing, crop
// marks, join ticks and caption, after the assembly page; false when a page could not be
// added.
bool paintSheets(DialDrawing& drawing, QPainter& painter, VectorCanvas& canvas, QPagedPaintDevice& device,
                 const ClipRect& frame, const SheetLayout& layout, const PaperOptions& options) {
  const double width = frame.xMax - frame.xMin;
  const double height = frame.yMax - frame.yMin;
  paintAssemblyPage(painter, canvas, drawing, layout, width, height, options);
  for (int row = 0; row < layout.rows; ++row) {
    const SheetPart down = partAlong(height, layout.contentHeight(), layout.rows, row);
    for (int column = 0; column < layout.columns; ++column) {
      if (!device.newPage()) return false;
      const SheetPart across = partAlong(width, layout.contentWidth(), layout.columns, column);
      const QRectF part(across.page, down.page, across.length, down.length);
      const Point2 partTopLeft{frame.xMin + across.start, frame.yMax - down.start};
      canvas.placeDial(partTopLeft, part.topLeft());
      canvas.setVisibleRegion(
          {partTopLeft.x, partTopLeft.x + across.length, partTopLeft.y - down.length, partTopLeft.y});
      painter.setClipRect(part);
      drawing.drawDial(false, false, false);
      painter.setClipping(false);
      const double step = SheetLayout::kOverlapMm;
      const double nextColumnX = column + 1 < layout.columns ? part.right() - step : NAN;
      drawSheetMarks(painter, part, nextColumnX, row + 1 < layout.rows ? part.bottom() - step : NAN);
      canvas.pageText(
          sheetCaption(drawing.dial().catalog, layout, row, column),
          QPointF(captionCentre(layout, part, nextColumnX), part.bottom() + kMarkGapMm + kMarkLengthMm / 2));
    }
  }
  return true;
}

std::string tooManySheets(const DialDrawing& drawing, double width, double height, const std::string& paper) {
  return sizeText(drawing, Msg::TooManySheets, width, height,
                  {std::to_string(SheetLayout::kMaxSheets), paper});
}

VectorDocument tiledPdf(DialDrawing& drawing, QPainter& painter, VectorCanvas& canvas, const ClipRect& frame,
                        PdfPaper paper, const PaperOptions& options) {
  const double width = frame.xMax - frame.xMin;
  const double height = frame.yMax - frame.yMin;
  const SheetLayout layout = sheetLayout(width, height, paper);
  if (layout.sheets() == 0) return refused(tooManySheets(drawing, width, height, paperName(paper)));
  VectorDocument doc;
  QBuffer buffer(&doc.bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  configurePdf(pdf, QStringLiteral("Cadran solaire"));
  pdf.setPageLayout(pdfPage(layout.paperWidth, layout.paperHeight));
  if (!beginPdf(painter, pdf)) return refused(drawing.dial().catalog.message(Msg::PdfNotCreated));
  if (!paintSheets(drawing, painter, canvas, pdf, frame, layout, options))
    return refused(drawing.dial().catalog.message(Msg::PdfNotCreated));
  painter.end();
  return doc;
}

}  // namespace

SheetLayout sheetLayout(double drawingWidth, double drawingHeight, PdfPaper paper) {
  const QSizeF sheet = paperSize(paper);
  return sheetLayout(drawingWidth, drawingHeight, sheet.width(), sheet.height());
}

SheetLayout sheetLayout(double drawingWidth, double drawingHeight, double paperWidth, double paperHeight) {
  SheetLayout layout;
  layout.paperWidth = paperWidth;
  layout.paperHeight = paperHeight;
  if (!(drawingWidth > 0) || !(drawingHeight > 0) || !std::isfinite(drawingWidth * drawingHeight))
    return layout;
  const auto count = [&](double paperWidth, double paperHeight) {
    return sheetsAlong(drawingWidth, paperWidth - 2 * SheetLayout::kBorderMm) *
           sheetsAlong(drawingHeight, paperHeight - 2 * SheetLayout::kBorderMm);
  };
  // Lying when that needs fewer sheets.
  if (count(paperHeight, paperWidth) < count(paperWidth, paperHeight))
    std::swap(layout.paperWidth, layout.paperHeight);
  const long long columns = sheetsAlong(drawingWidth, layout.contentWidth());
  const long long rows = sheetsAlong(drawingHeight, layout.contentHeight());
  if (columns * rows > SheetLayout::kMaxSheets) return layout;
  layout.columns = static_cast<int>(columns);
  layout.rows = static_cast<int>(rows);
  return layout;
}

// The page of a drawing: its frame, and the scale check below when asked.
PaperDrawingSize withScaleCheck(PaperDrawingSize page, VectorCanvas& canvas, const ScaleCheck& check,
                                const PaperOptions& options) {
  if (!options.scaleRuler) return page;
  const QSizeF strip = scaleCheckSize(canvas, check);
  page.width = std::max(page.width, std::ceil(strip.width() * kSvgDotsPerMm) / kSvgDotsPerMm);
  page.height += std::ceil(strip.height() * kSvgDotsPerMm) / kSvgDotsPerMm;
  return page;
}

namespace {

// The layers of the SVG, in the order they are painted: an id, its name in the catalog and
// the parts of the drawing it holds, without and with the cut layer.
struct SvgLayer {
  const char* id;
  Msg name;
  unsigned parts;
  unsigned partsWithCut;
};

constexpr unsigned bit(DrawingLayer layer) {
  return VectorCanvas::layerBit(layer);
}

constexpr SvgLayer kSvgLayers[] = {
    {"shadow", Msg::ShadowLayer, bit(DrawingLayer::Shadow), bit(DrawingLayer::Shadow)},
    {"grid", Msg::GridLayer, bit(DrawingLayer::Grid), bit(DrawingLayer::Grid)},
    {"arcs", Msg::ArcsLayer, bit(DrawingLayer::Arcs), bit(DrawingLayer::Arcs)},
    {"hour-lines", Msg::HourLinesLayer, bit(DrawingLayer::HourLines), bit(DrawingLayer::HourLines)},
    {"labels", Msg::LabelsLayer, bit(DrawingLayer::Labels), bit(DrawingLayer::Labels)},
    {"points", Msg::PointsLayer, bit(DrawingLayer::Points), bit(DrawingLayer::Points)},
    {"frame", Msg::FrameLayer, bit(DrawingLayer::Outline) | bit(DrawingLayer::OuterFrame),
     bit(DrawingLayer::Outline)},
    {"gnomon", Msg::CasterLayer, bit(DrawingLayer::Caster), bit(DrawingLayer::Caster)},
    {"cut", Msg::CutLayer, 0, bit(DrawingLayer::OuterFrame)},
};

}  // namespace

VectorDocument svgDocument(DialDrawing& drawing, const PaperOptions& options) {
  QPainter painter;
  VectorCanvas canvas(painter);
  const PaperScope scope(drawing, canvas);
  const ClipRect frame = scope.frame();
  const ScaleCheck check = scaleCheckOf(drawing);
  const PaperDrawingSize page = withScaleCheck(pageOf(frame), canvas, check, options);
  if (!usablePage(page) || page.width > kMaxSvgPageMm || page.height > kMaxSvgPageMm)
    return refused(
        sizeText(drawing, Msg::SvgTooLarge, page.width, page.height, {drawingSizeText(kMaxSvgPageMm)}));
  VectorDocument doc;
  {
    QBuffer buffer(&doc.bytes);
    QSvgGenerator svg;
    pageInMillimetres(svg, buffer, page);
    svg.setTitle(QStringLiteral("Cadran solaire"));
    svg.setDescription(QStringLiteral("Helvor : cadran à l'échelle 1, en millimètres"));
    if (!painter.begin(&svg)) return refused(drawing.dial().catalog.message(Msg::SvgNotCreated));
    painter.end();
  }
  // Each part of the drawing in its own layer, drawn on its own.
  for (const SvgLayer& layer : kSvgLayers) {
    const unsigned parts = options.cutFrame ? layer.partsWithCut : layer.parts;
    if (parts == 0) continue;
    const QByteArray elements = svgElements(page, [&](QPainter&, VectorCanvas& part) {
      drawing.setCanvas(part);
      part.placeDial({frame.xMin, frame.yMax}, QPointF(0, 0));
      part.showLayers(parts);
      drawing.drawDial(false, false, false);
    });
    drawing.setCanvas(canvas);
    if (drawsAnything(elements))
      appendLayer(doc.bytes, layer.id, drawing.dial().catalog.message(layer.name), elements);
  }
  writeDashesInMillimetres(doc.bytes);
  if (options.scaleRuler) {
    const QPointF below(0, frame.yMax - frame.yMin);
    appendLayer(doc.bytes, "scale-ruler", check.rulerText,
                svgElements(page, [&](QPainter& p, VectorCanvas& c) { drawRuler(p, c, check, below); }));
    if (!check.gnomonText.empty())
      appendLayer(
          doc.bytes, "gnomon-height", check.gnomonText,
          svgElements(page, [&](QPainter& p, VectorCanvas& c) { drawGnomonBar(p, c, check, below); }));
  }
  return doc;
}

VectorDocument pdfDocument(DialDrawing& drawing, PdfPaper paper, const PaperOptions& options) {
  QPainter painter;
  VectorCanvas canvas(painter);
  const PaperScope scope(drawing, canvas);
  const ClipRect frame = scope.frame();
  if (!usablePage(pageOf(frame))) return refused(catalogText(drawing, Msg::DrawingWithoutSize));
  if (paper != PdfPaper::DialSize) return tiledPdf(drawing, painter, canvas, frame, paper, options);
  const ScaleCheck check = scaleCheckOf(drawing);
  const PaperDrawingSize page = withScaleCheck(pageOf(frame), canvas, check, options);
  if (page.width > kMaxPdfPageMm || page.height > kMaxPdfPageMm)
    return refused(
        sizeText(drawing, Msg::PdfTooLarge, page.width, page.height, {drawingSizeText(kMaxPdfPageMm)}));
  // The drawing, and the scale check below it, centred on a page of whole points.
  const double width = wholePoints(page.width);
  const double height = wholePoints(page.height);
  VectorDocument doc;
  QBuffer buffer(&doc.bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  configurePdf(pdf, QStringLiteral("Cadran solaire"));
  pdf.setPageLayout(pdfPage(width, height));
  if (!beginPdf(painter, pdf)) return refused(drawing.dial().catalog.message(Msg::PdfNotCreated));
  const QPointF topLeft((width - page.width) / 2, (height - page.height) / 2);
  canvas.placeDial({frame.xMin, frame.yMax}, topLeft);
  drawing.drawDial(false, false, false);
  if (options.scaleRuler)
    drawScaleCheck(painter, canvas, check, topLeft + QPointF(0, frame.yMax - frame.yMin));
  painter.end();
  return doc;
}

std::optional<std::string> paintTrueSizeSheets(DialDrawing& drawing, QPagedPaintDevice& device,
                                               QPainter& painter, const PaperOptions& options) {
  VectorCanvas canvas(painter);
  const PaperScope scope(drawing, canvas);
  const ClipRect frame = scope.frame();
  if (!usablePage(pageOf(frame))) return catalogText(drawing, Msg::DrawingWithoutSize);
  const QSizeF paper = device.pageLayout().pageSize().size(QPageSize::Millimeter);
  const double upright = std::min(paper.width(), paper.height());
  const double tall = std::max(paper.width(), paper.height());
  // Paper on which a sheet holds no more than its border is no paper for a drawing.
  if (!(upright > 2 * SheetLayout::kBorderMm + SheetLayout::kOverlapMm))
    return sizeText(drawing, Msg::PaperTooSmall, upright, tall);
  const double width = frame.xMax - frame.xMin;
  const double height = frame.yMax - frame.yMin;
  const SheetLayout layout = sheetLayout(width, height, upright, tall);
  if (layout.sheets() == 0)
    return tooManySheets(drawing, width, height,
                         drawingSizeText(upright) + " x " + drawingSizeText(tall) + " mm");
  device.setPageOrientation(layout.paperWidth > layout.paperHeight ? QPageLayout::Landscape
                                                                   : QPageLayout::Portrait);
  if (!painter.begin(&device)) return catalogText(drawing, Msg::PrintingNotBegun);
  // Millimetres from the paper's corner, whatever part of it the device paints on.
  const double dotsPerMm = device.logicalDpiX() / kMmPerInch;
  const QRect paintRect = device.pageLayout().paintRectPixels(device.logicalDpiX());
  painter.translate(-paintRect.left(), -paintRect.top());
  painter.scale(dotsPerMm, device.logicalDpiY() / kMmPerInch);
  painter.setRenderHint(QPainter::Antialiasing, true);
  const bool painted = paintSheets(drawing, painter, canvas, device, frame, layout, options);
  painter.end();
  if (!painted) return catalogText(drawing, Msg::SheetNotAdded);
  return std::nullopt;
}

void paintDrawingPart(DialDrawing& drawing, QPainter& painter, QSize bitmap, QRect part, QRect target,
                      double printerDotsPerMm) {
  if (part.width() <= 0 || part.height() <= 0 || target.isEmpty()) return;
  const double pixel = static_cast<double>(target.width()) / part.width();
  VectorCanvas canvas(painter, pixel, printerDotsPerMm);
  const PaperScope scope(drawing, canvas, bitmap);
  ViewMapping& view = drawing.view();
  if (!view.dialHasPixels()) return;
  // One scale both ways, the one that holds the dial inside the margins of the bitmap, so
  // that the hour lines keep their angles; the dial centred in the room left.
  ViewMapping::Geometry uniform = view.geometry();
  uniform.scaleX = uniform.scaleY = std::max(uniform.scaleX, uniform.scaleY);
  view.setGeometry(uniform);
  const ClipRect dial = view.dialRect();
  const double roomX = bitmap.width() - 1 - 2 * uniform.marginPx - (dial.xMax - dial.xMin) / uniform.scaleX;
  const double roomY = bitmap.height() - 1 - 2 * uniform.marginPx - (dial.yMax - dial.yMin) / uniform.scaleY;
  // Each pixel of the bitmap is a square of the target; a line of the bitmap runs through
  // the middle of its pixels.
  const double left = uniform.marginPx + 0.5 + roomX / 2 - part.x();
  const double top = uniform.marginPx + 0.5 + roomY / 2 - part.y();
  const double unitsPerMm = pixel / uniform.scaleX;
  canvas.placeDial({dial.xMin, dial.yMax}, QPointF(target.left() + pixel * left, target.top() + pixel * top),
                   unitsPerMm, unitsPerMm);
  painter.save();
  painter.setClipRect(target);
  drawing.drawDial(false, false, false);
  painter.restore();
}

std::optional<std::string> writeSvgFile(DialDrawing& drawing, const std::string& path,
                                        const PaperOptions& options) {
  return saveDocument(svgDocument(drawing, options), path);
}

std::optional<std::string> writePdfFile(DialDrawing& drawing, const std::string& path, PdfPaper paper,
                                        const PaperOptions& options) {
  return saveDocument(pdfDocument(drawing, paper, options), path);
}

}  // namespace helvor
