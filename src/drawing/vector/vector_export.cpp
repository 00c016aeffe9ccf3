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
#include <utility>

#include "core/catalog.h"
#include "core/format.h"
#include "drawing/vector/scale_check.h"
#include "drawing/vector/vector_canvas.h"

namespace helvor {

namespace {

// The SVG's page is given in hundredths of a millimetre.
constexpr double kSvgDotsPerMm = 100;
// Beyond this the SVG's page no longer fits its integer size (100 m).
constexpr double kMaxSvgPageMm = 100000;
// Device pixels of the PDF writer; the painter works in millimetres over them.
constexpr int kPdfDotsPerInch = 1200;
constexpr double kMmPerInch = 25.4;
// PDF pages are whole points.
constexpr double kPointsPerInch = 72;

// Crop marks: thin lines in the border, clear of the drawing.
constexpr double kMarkGapMm = 2;
constexpr double kMarkLengthMm = 7;
constexpr double kMarkPenMm = 0.2;

struct PaperSheet {
  double width;  // upright
  double height;
};

PaperSheet paperSheet(PdfPaper paper) {
  switch (paper) {
    case PdfPaper::A3:
      return {297, 420};
    case PdfPaper::Letter:
      return {215.9, 279.4};
    case PdfPaper::A4:
    case PdfPaper::DialSize:
      break;
  }
  return {210, 297};
}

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

// The drawing's size in mm.
struct PaperDrawingSize {
  double width = 0;
  double height = 0;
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

VectorDocument refused(std::string why) {
  return {{}, std::move(why)};
}

// A length of the PDF's page: the nearest whole points at or above it, in mm.
double wholePoints(double mm) {
  return std::ceil(mm * kPointsPerInch / kMmPerInch - 1e-9) * kMmPerInch / kPointsPerInch;
}

QPageLayout pdfPage(double width, double height) {
  return QPageLayout(
      QPageSize(QSizeF(width, height), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
      QPageLayout::Portrait, QMarginsF());
}

// The PDF writer's painter, working in millimetres of the page.
bool beginPdf(QPainter& painter, QPdfWriter& pdf) {
  if (!painter.begin(&pdf)) return false;
  const double dotsPerMm = kPdfDotsPerInch / kMmPerInch;
  painter.scale(dotsPerMm, dotsPerMm);
  return true;
}

void configurePdf(QPdfWriter& pdf) {
  pdf.setResolution(kPdfDotsPerInch);
  pdf.setCreator(QStringLiteral("Helvor"));
  pdf.setTitle(QStringLiteral("Cadran solaire"));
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

std::string sheetCaption(const SheetLayout& layout, int row, int column) {
  const int number = row * layout.columns + column + 1;
  std::string text = "feuille " + std::to_string(number) + " / " + std::to_string(layout.sheets());
  if (layout.sheets() > 1)
    text += " : rang " + std::to_string(row + 1) + ", colonne " + std::to_string(column + 1);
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
          sheetCaption(layout, row, column),
          QPointF(captionCentre(layout, part, nextColumnX), part.bottom() + kMarkGapMm + kMarkLengthMm / 2));
    }
  }
  return true;
}

std::string tooManySheets(double width, double height, const std::string& paper) {
  return "le dessin de " + drawingSizeText(width) + " x " + drawingSizeText(height) +
         " mm demanderait plus de " + std::to_string(SheetLayout::kMaxSheets) + " feuilles " + paper;
}

VectorDocument tiledPdf(DialDrawing& drawing, QPainter& painter, VectorCanvas& canvas, const ClipRect& frame,
                        PdfPaper paper, const PaperOptions& options) {
  const double width = frame.xMax - frame.xMin;
  const double height = frame.yMax - frame.yMin;
  const SheetLayout layout = sheetLayout(width, height, paper);
  if (layout.sheets() == 0) return refused(tooManySheets(width, height, paperName(paper)));
  VectorDocument doc;
  QBuffer buffer(&doc.bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  configurePdf(pdf);
  pdf.setPageLayout(pdfPage(layout.paperWidth, layout.paperHeight));
  if (!beginPdf(painter, pdf)) return refused(drawing.dial().catalog.message(Msg::PdfNotCreated));
  if (!paintSheets(drawing, painter, canvas, pdf, frame, layout, options))
    return refused(drawing.dial().catalog.message(Msg::PdfNotCreated));
  painter.end();
  return doc;
}

// Dotted pens in absolute millimetres.  The SVG generator writes a dash pattern relative
// to the pen's width, and for pens thinner than half a unit leaves it unscaled; every
// dotted pen of the drawing has the same dashes, so each pattern is written as they are.
void writeDashesInMillimetres(QByteArray& svg) {
  static const QByteArray kAttribute = "stroke-dasharray=\"";
  const QByteArray dashes =
      QByteArray::number(VectorCanvas::kDashMm) + ',' + QByteArray::number(VectorCanvas::kDashMm);
  for (qsizetype at = svg.indexOf(kAttribute); at >= 0; at = svg.indexOf(kAttribute, at)) {
    const qsizetype start = at + kAttribute.size();
    const qsizetype end = svg.indexOf('"', start);
    if (end < 0) break;
    svg.replace(start, end - start, dashes);
    at = start + dashes.size();
  }
}

std::optional<std::string> saveDocument(const VectorDocument& doc, const std::string& path) {
  if (!doc.ok()) return doc.error;
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly) || file.write(doc.bytes) != doc.bytes.size() || !file.commit())
    return file.errorString().toStdString();
  return std::nullopt;
}

}  // namespace

SheetLayout sheetLayout(double drawingWidth, double drawingHeight, PdfPaper paper) {
  const PaperSheet sheet = paperSheet(paper);
  return sheetLayout(drawingWidth, drawingHeight, sheet.width, sheet.height);
}

SheetLayout sheetLayout(double drawingWidth, double drawingHeight, double paperWidth, double paperHeight) {
  const PaperSheet sheet{paperWidth, paperHeight};
  SheetLayout layout;
  layout.paperWidth = sheet.width;
  layout.paperHeight = sheet.height;
  if (!(drawingWidth > 0) || !(drawingHeight > 0) || !std::isfinite(drawingWidth * drawingHeight))
    return layout;
  const auto count = [&](double paperWidth, double paperHeight) {
    return sheetsAlong(drawingWidth, paperWidth - 2 * SheetLayout::kBorderMm) *
           sheetsAlong(drawingHeight, paperHeight - 2 * SheetLayout::kBorderMm);
  };
  // Lying when that needs fewer sheets.
  if (count(sheet.height, sheet.width) < count(sheet.width, sheet.height))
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

// An SVG generator writing to the buffer, on a page whose unit is the millimetre.
void pageInMillimetres(QSvgGenerator& svg, QBuffer& buffer, const PaperDrawingSize& page) {
  buffer.open(QIODevice::WriteOnly);
  svg.setOutputDevice(&buffer);
  svg.setResolution(static_cast<int>(kSvgDotsPerMm * kMmPerInch));
  svg.setSize(QSize(static_cast<int>(std::lround(page.width * kSvgDotsPerMm)),
                    static_cast<int>(std::lround(page.height * kSvgDotsPerMm))));
  svg.setViewBox(QRectF(0, 0, page.width, page.height));
}

// The elements an SVG generator writes for a painting on a page of that size, without the
// document around them.
template <class Paint>
QByteArray svgElements(const PaperDrawingSize& page, Paint&& paint) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QSvgGenerator svg;
  pageInMillimetres(svg, buffer, page);
  QPainter painter;
  if (!painter.begin(&svg)) return {};
  VectorCanvas canvas(painter);
  paint(painter, canvas);
  painter.end();
  const qsizetype from = bytes.indexOf("</defs>");
  const qsizetype to = bytes.lastIndexOf("</svg>");
  if (from < 0 || to < from) return {};
  return bytes.mid(from + 7, to - from - 7);
}

// A group of elements added at the end of an SVG document, named for readers and shown by
// Inkscape as a layer.
void appendLayer(QByteArray& svg, const char* id, const std::string& label, const QByteArray& elements) {
  static const QByteArray kNamespace = " xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\"";
  if (!svg.contains("xmlns:inkscape")) {
    const qsizetype root = svg.indexOf("<svg");
    if (root >= 0) svg.insert(root + 4, kNamespace);
  }
  const qsizetype end = svg.lastIndexOf("</svg>");
  if (end < 0) return;
  const QString name = QString::fromStdString(label).toHtmlEscaped();
  svg.insert(end, QByteArray("<g id=\"") + id + "\" inkscape:groupmode=\"layer\" inkscape:label=\"" +
                      name.toUtf8() + "\">" + elements + "</g>\n");
}

VectorDocument svgDocument(DialDrawing& drawing, const PaperOptions& options) {
  QPainter painter;
  VectorCanvas canvas(painter);
  const PaperScope scope(drawing, canvas);
  const ClipRect frame = scope.frame();
  const ScaleCheck check = scaleCheckOf(drawing);
  const PaperDrawingSize page = withScaleCheck(pageOf(frame), canvas, check, options);
  if (!usablePage(page) || page.width > kMaxSvgPageMm || page.height > kMaxSvgPageMm)
    return refused("le dessin de " + drawingSizeText(page.width) + " x " + drawingSizeText(page.height) +
                   " mm dépasse la taille d'un SVG (" + drawingSizeText(kMaxSvgPageMm) + " mm)");
  VectorDocument doc;
  QBuffer buffer(&doc.bytes);
  QSvgGenerator svg;
  pageInMillimetres(svg, buffer, page);
  svg.setTitle(QStringLiteral("Cadran solaire"));
  svg.setDescription(QStringLiteral("Helvor : cadran à l'échelle 1, en millimètres"));
  if (!painter.begin(&svg)) return refused(drawing.dial().catalog.message(Msg::SvgNotCreated));
  canvas.placeDial({frame.xMin, frame.yMax}, QPointF(0, 0));
  drawing.drawDial(false, false, false);
  painter.end();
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
  if (!usablePage(pageOf(frame))) return refused("le dessin n'a pas de taille");
  if (paper != PdfPaper::DialSize) return tiledPdf(drawing, painter, canvas, frame, paper, options);
  const ScaleCheck check = scaleCheckOf(drawing);
  const PaperDrawingSize page = withScaleCheck(pageOf(frame), canvas, check, options);
  if (page.width > kMaxPdfPageMm || page.height > kMaxPdfPageMm)
    return refused("le dessin de " + drawingSizeText(page.width) + " x " + drawingSizeText(page.height) +
                   " mm dépasse la plus grande page PDF (" + drawingSizeText(kMaxPdfPageMm) +
                   " mm) : demandez des feuilles A4, A3 ou Letter");
  // The drawing, and the scale check below it, centred on a page of whole points.
  const double width = wholePoints(page.width);
  const double height = wholePoints(page.height);
  VectorDocument doc;
  QBuffer buffer(&doc.bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  configurePdf(pdf);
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
  if (!usablePage(pageOf(frame))) return std::string("le dessin n'a pas de taille");
  const QSizeF paper = device.pageLayout().pageSize().size(QPageSize::Millimeter);
  const double upright = std::min(paper.width(), paper.height());
  const double tall = std::max(paper.width(), paper.height());
  // Paper on which a sheet holds no more than its border is no paper for a drawing.
  if (!(upright > 2 * SheetLayout::kBorderMm + SheetLayout::kOverlapMm))
    return "le papier de " + drawingSizeText(upright) + " x " + drawingSizeText(tall) + " mm est trop petit";
  const double width = frame.xMax - frame.xMin;
  const double height = frame.yMax - frame.yMin;
  const SheetLayout layout = sheetLayout(width, height, upright, tall);
  if (layout.sheets() == 0)
    return tooManySheets(width, height, drawingSizeText(upright) + " x " + drawingSizeText(tall) + " mm");
  device.setPageOrientation(layout.paperWidth > layout.paperHeight ? QPageLayout::Landscape
                                                                   : QPageLayout::Portrait);
  if (!painter.begin(&device)) return std::string("l'impression n'a pas pu commencer");
  // Millimetres from the paper's corner, whatever part of it the device paints on.
  const double dotsPerMm = device.logicalDpiX() / kMmPerInch;
  const QRect paintRect = device.pageLayout().paintRectPixels(device.logicalDpiX());
  painter.translate(-paintRect.left(), -paintRect.top());
  painter.scale(dotsPerMm, device.logicalDpiY() / kMmPerInch);
  painter.setRenderHint(QPainter::Antialiasing, true);
  const bool painted = paintSheets(drawing, painter, canvas, device, frame, layout, options);
  painter.end();
  if (!painted) return std::string("une feuille n'a pas pu être ajoutée");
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
