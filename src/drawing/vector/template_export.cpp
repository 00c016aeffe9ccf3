/*
 * Lays out and writes the gnomon's cutting template at true size as SVG, PDF or DXF. planTemplate
 * gathers the shape, its text lines and a ruler-only scale check, and placeFigure fits the figure
 * between the texts and the ruler, upright first, turned second. The PDF paints the shared paint
 * functions straight on its page; the SVG writes an empty document and appends each painting as an
 * Inkscape layer.
 */
#include "drawing/vector/template_export.h"

#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "core/catalog.h"
#include "core/format.h"
#include "drawing/description.h"
#include "drawing/gnomon_template.h"
#include "drawing/vector/paper_document.h"
#include "drawing/vector/scale_check.h"
#include "drawing/vector/vector_canvas.h"

namespace helvor {

using namespace paperdoc;

namespace {

constexpr double kMarginMm = 15;
constexpr double kLineMm = 6.5;      // between two lines of text
constexpr double kFirstLineMm = 3;   // from the margin to the middle of the first line
constexpr double kLetterRoomMm = 8;  // around the figure, for its letters and lengths
constexpr double kLetterGapMm = 3.5;
constexpr double kCutPenMm = 0.3;
constexpr double kMarkPenMm = 0.15;
constexpr double kRightAngleMm = 5;
constexpr double kLongestArcMm = 30;
constexpr double kRodStopMm = 2.5;

const QString kTitle = QStringLiteral("Gabarit du porte-ombre");

struct TemplatePlan {
  GnomonTemplate shape;
  std::vector<std::string> lines;
  ScaleCheck ruler;  // the ruler alone
  TemplatePlacement place;
  double rulerTop = 0;
};

std::string mmText(double mm) {
  return lengthText(mm) + " mm";
}

// With three lines, 15 + 3 × 6.5 = 34.5 mm.
double textBottom(const TemplatePlan& plan) {
  return kMarginMm + static_cast<double>(plan.lines.size()) * kLineMm;
}

// The figure on a page of that size, when it holds it: centred in the room between the
// texts and the ruler.
bool placeFigure(TemplatePlan& plan, VectorCanvas& canvas, double width, double height) {
  const GnomonTemplate& t = plan.shape;
  plan.place.pageWidth = width;
  plan.place.pageHeight = height;
  // The ruler block, alone here, is 11.25 mm: on upright A4 it starts at 297 − 15 − 11.25 =
  // 270.75.
  plan.rulerTop = height - kMarginMm - scaleCheckSize(canvas, plan.ruler).height();
  const double top = textBottom(plan) + kLetterRoomMm;
  const double bottom = plan.rulerTop - kLetterRoomMm;
  // Page size and rulerTop are stored before this check, so a refused figure still leaves a usable
  // layout; a NaN height fails too.
  if (!(t.height > 0) || !std::isfinite(t.height)) return false;
  if (t.kind == GnomonTemplate::Kind::Triangle) {
    const double left = kMarginMm + kLetterRoomMm;
    const double right = width - kMarginMm - kLetterGapMm - canvas.pageTextWidth(mmText(t.height));
    // Negated comparisons also refuse NaN. The foot, the base's left end, centres the base in the
    // free width and the triangle vertically: top 42.5, bottom 262.75, height 60 give y = 42.5 +
    // (220.25 + 60) / 2 = 182.625.
    if (!(t.substyle <= right - left) || !(t.height <= bottom - top)) return false;
    plan.place.footOnPage =
        QPointF(left + (right - left - t.substyle) / 2, top + (bottom - top + t.height) / 2);
  } else {
    // The rod (or a polar style's post) lying, its length written after it.
    const double room = width - 2 * kMarginMm - kLetterGapMm - canvas.pageTextWidth(mmText(t.height));
    // The rod lies from the left margin at mid-height, needing its length, gap and label across
    // the width.
    if (!(t.height <= room) || bottom < top) return false;
    plan.place.footOnPage = QPointF(kMarginMm, (top + bottom) / 2);
  }
  plan.place.figure = true;
  return true;
}

TemplatePlan planTemplate(DialDrawing& drawing, VectorCanvas& canvas, PdfPaper paper) {
  TemplatePlan plan;
  plan.shape = gnomonTemplate(drawing);
  plan.lines = templateLines(drawing, plan.shape);
  plan.ruler = scaleCheckOf(drawing);
  // Cleared so the ruler is measured and drawn alone.
  plan.ruler.gnomonText.clear();
  plan.ruler.gnomonMm = 0;
  const QSizeF upright = paperSize(paper);
  // The same paper turned, width and height swapped.
  if (placeFigure(plan, canvas, upright.width(), upright.height()) ||
      placeFigure(plan, canvas, upright.height(), upright.width()))
    return plan;
  // Neither fits: an explaining line is added and the layout redone upright, undoing the turned
  // attempt's page; the figure is marked absent so paintMarks draws nothing.
  plan.lines.push_back(templateTooLargeText(drawing));
  placeFigure(plan, canvas, upright.width(), upright.height());
  plan.place.figure = false;
  return plan;
}

void usePen(QPainter& painter, double width, Qt::PenStyle style = Qt::SolidLine) {
  QPen pen(Qt::black, width, style);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
}

// The triangle's corners on the page, in the order C, T, G.
std::array<QPointF, 3> triangleOnPage(const TemplatePlan& plan) {
  const GnomonTemplate& t = plan.shape;
  const QPointF c = plan.place.footOnPage;
  // Template y grows upwards from the foot, page y downwards.
  const auto onPage = [&](Point2 p) { return QPointF(c.x() + p.x, c.y() - p.y); };
  return {onPage(t.cornerFoot()), onPage(t.cornerTip()), onPage(t.cornerUnderTip())};
}

void paintTexts(VectorCanvas& canvas, const TemplatePlan& plan) {
  double y = kMarginMm + kFirstLineMm;
  for (const std::string& line : plan.lines) {
    canvas.pageText(line, QPointF(kMarginMm + canvas.pageTextWidth(line) / 2, y));
    y += kLineMm;
  }
}

void paintTriangle(QPainter& painter, const TemplatePlan& plan) {
  const auto corners = triangleOnPage(plan);
  usePen(painter, kCutPenMm);
  painter.drawPolygon(corners.data(), static_cast<int>(corners.size()));
}

// The letters of the corners, the angle at the foot, the right angle under the tip, the
// two sides' lengths and the dial's edge across the triangle.
void paintTriangleMarks(QPainter& painter, VectorCanvas& canvas, const TemplatePlan& plan) {
  const GnomonTemplate& t = plan.shape;
  const auto [c, tip, g] = triangleOnPage(plan);
  canvas.pageText("C", c + QPointF(-kLetterGapMm, 0));
  canvas.pageText("T", tip + QPointF(0, -kLetterGapMm));
  canvas.pageText("G", g + QPointF(kLetterGapMm * 0.8, kLetterGapMm * 0.8));
  const std::string height = mmText(t.height);
  canvas.pageText(height,
                  QPointF(g.x() + kLetterGapMm + canvas.pageTextWidth(height) / 2, (g.y() + tip.y()) / 2));
  canvas.pageText(mmText(t.substyle), QPointF((c.x() + g.x()) / 2, c.y() + kLetterGapMm + 1));
  usePen(painter, kMarkPenMm);
  // The right-angle square sits inside the triangle, left of and above G, at most 5 mm and a
  // quarter of either side: a base of 12 mm gives 3 mm.
  const double square = std::min({kRightAngleMm, t.substyle / 4, t.height / 4});
  painter.drawLine(QPointF(g.x() - square, g.y()), QPointF(g.x() - square, g.y() - square));
  painter.drawLine(QPointF(g.x() - square, g.y() - square), QPointF(g.x(), g.y() - square));
  const double radius = std::min(kLongestArcMm, 0.4 * t.substyle);
  // drawArc counts sixteenths of a degree counter-clockwise from the base direction: 45° spans
  // 720.
  painter.drawArc(QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius), 0,
                  static_cast<int>(std::lround(t.styleAngleDeg * 16)));
  const double half = t.styleAngleDeg / 2 * 3.14159265358979323846 / 180;
  const std::string angle = showRounded(t.styleAngleDeg, 10) + "°";
  // The label's centre sits on the bisector, half its width beyond the arc and gap; the sine is
  // negated because page y grows downwards.
  const double reach = radius + kLetterGapMm + canvas.pageTextWidth(angle) / 2;
  canvas.pageText(angle, c + QPointF(reach * std::cos(half), -reach * std::sin(half)));
  if (!t.centreOnDial) {
    // edgeFromFoot is measured back from G toward C.
    const double x = c.x() + t.substyle - t.edgeFromFoot;
    usePen(painter, kMarkPenMm, Qt::DashLine);
    painter.drawLine(QPointF(x, c.y()), QPointF(x, c.y() - t.edgeHeight));
    canvas.pageText("S", QPointF(x, c.y() + kLetterGapMm));
  }
}

// The rod lying, with a stop at each end and its length after it.
void paintRod(QPainter& painter, VectorCanvas& canvas, const TemplatePlan& plan) {
  const QPointF left = plan.place.footOnPage;
  const QPointF right = left + QPointF(plan.shape.height, 0);
  usePen(painter, kCutPenMm);
  painter.drawLine(left, right);
  usePen(painter, kMarkPenMm);
  for (const QPointF& end : {left, right})
    painter.drawLine(end + QPointF(0, -kRodStopMm), end + QPointF(0, kRodStopMm));
  const std::string length = mmText(plan.shape.height);
  canvas.pageText(length, right + QPointF(kLetterGapMm + canvas.pageTextWidth(length) / 2, 0));
}

void paintMarks(QPainter& painter, VectorCanvas& canvas, const TemplatePlan& plan) {
  if (!plan.place.figure) return;
  if (plan.shape.kind == GnomonTemplate::Kind::Triangle)
    paintTriangleMarks(painter, canvas, plan);
  else
    paintRod(painter, canvas, plan);
}

void paintRuler(QPainter& painter, VectorCanvas& canvas, const TemplatePlan& plan) {
  drawRuler(painter, canvas, plan.ruler, QPointF(kMarginMm, plan.rulerTop));
}

VectorDocument refusedDocument(std::string why) {
  return {{}, std::move(why)};
}

QByteArray svgNumber(double v) {
  return QByteArray::number(v, 'f', 3);
}

// The triangle as the one closed path of its group, C, T, G in that order.
QByteArray trianglePath(const TemplatePlan& plan) {
  const auto corners = triangleOnPage(plan);
  // The path reads "M xC yC L xT yT L xG yG Z", to a thousandth of a millimetre.
  QByteArray d = "M";
  for (std::size_t i = 0; i < corners.size(); ++i)
    d += (i == 0 ? " " : " L ") + svgNumber(corners[i].x()) + ' ' + svgNumber(corners[i].y());
  return "<path d=\"" + d + " Z\" fill=\"none\" stroke=\"#000000\" stroke-width=\"" + svgNumber(kCutPenMm) +
         "\" stroke-linejoin=\"miter\"/>";
}

}  // namespace

TemplatePlacement templatePlacement(DialDrawing& drawing, PdfPaper paper) {
  QPainter painter;
  VectorCanvas canvas(painter);
  TemplatePlan plan = planTemplate(drawing, canvas, paper);
  plan.place.lines = std::move(plan.lines);
  return plan.place;
}

VectorDocument templateSvgDocument(DialDrawing& drawing, PdfPaper paper) {
  QPainter painter;
  VectorCanvas canvas(painter);
  const TemplatePlan plan = planTemplate(drawing, canvas, paper);
  const PaperDrawingSize page{plan.place.pageWidth, plan.place.pageHeight};
  VectorDocument doc;
  {
    QBuffer buffer(&doc.bytes);
    QSvgGenerator svg;
    pageInMillimetres(svg, buffer, page);
    svg.setTitle(kTitle);
    svg.setDescription(QStringLiteral("Helvor : gabarit du porte-ombre à l'échelle 1, en millimètres"));
    // Beginning and ending with nothing painted writes only the document's shell, title and
    // description included; generator and buffer go out of scope before the layers are inserted.
    if (!painter.begin(&svg)) return refusedDocument(drawing.dial().catalog.message(Msg::SvgNotCreated));
    painter.end();
  }
  const Catalog& catalog = drawing.dial().catalog;
  // Each layer is a separate painting on a page of the same size, inserted before the closing tag;
  // the text layer takes the first line's name.
  appendLayer(doc.bytes, "template-text", plan.lines.front(),
              svgElements(page, [&](QPainter&, VectorCanvas& c) { paintTexts(c, plan); }));
  // The triangle is a hand-built path in its own layer, named after the second text line.
  if (plan.place.figure && plan.shape.kind == GnomonTemplate::Kind::Triangle)
    appendLayer(doc.bytes, "style-triangle", plan.lines[1], trianglePath(plan));
  if (plan.place.figure)
    appendLayer(doc.bytes, "template-marks", catalog.message(Msg::CasterLayer),
                svgElements(page, [&](QPainter& p, VectorCanvas& c) { paintMarks(p, c, plan); }));
  appendLayer(doc.bytes, "scale-ruler", plan.ruler.rulerText,
              svgElements(page, [&](QPainter& p, VectorCanvas& c) { paintRuler(p, c, plan); }));
  // Last, once every layer, the dashed edge mark included, is in the bytes.
  writeDashesInMillimetres(doc.bytes);
  return doc;
}

VectorDocument templatePdfDocument(DialDrawing& drawing, PdfPaper paper) {
  QPainter painter;
  VectorCanvas canvas(painter);
  const TemplatePlan plan = planTemplate(drawing, canvas, paper);
  VectorDocument doc;
  QBuffer buffer(&doc.bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  configurePdf(pdf, kTitle);
  pdf.setPageLayout(pdfPage(plan.place.pageWidth, plan.place.pageHeight));
  if (!beginPdf(painter, pdf)) return refusedDocument(drawing.dial().catalog.message(Msg::PdfNotCreated));
  // Same order as the SVG layers: texts, outline, marks, ruler; painter.end() finishes the PDF in
  // doc.bytes.
  paintTexts(canvas, plan);
  if (plan.place.figure && plan.shape.kind == GnomonTemplate::Kind::Triangle) paintTriangle(painter, plan);
  paintMarks(painter, canvas, plan);
  paintRuler(painter, canvas, plan);
  painter.end();
  return doc;
}

std::optional<std::string> writeTemplateFile(DialDrawing& drawing, const std::string& path,
                                             TemplateFormat format, PdfPaper paper) {
  switch (format) {
    case TemplateFormat::Svg:
      return saveDocument(templateSvgDocument(drawing, paper), path);
    case TemplateFormat::Pdf:
      return saveDocument(templatePdfDocument(drawing, paper), path);
    case TemplateFormat::Dxf:
      break;
  }
  // DXF text goes to a stream, then through the same replace-on-commit save; a failed write
  // returns the catalog's message.
  std::ostringstream dxf;
  if (!writeTemplateDxf(drawing, dxf)) return drawing.dial().catalog.message(Msg::DxfNotMade);
  const std::string text = dxf.str();
  return saveDocument({QByteArray(text.data(), static_cast<qsizetype>(text.size())), {}}, path);
}

}  // namespace helvor
