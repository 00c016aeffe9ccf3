#pragma once
// What every true-size document shares: the paper sizes, an SVG page whose unit is the
// millimetre, named groups that Inkscape shows as layers, a PDF page in millimetres, and
// the writing of a finished document to its file.

#include <QBuffer>
#include <QByteArray>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSizeF>
#include <QSvgGenerator>
#include <optional>
#include <string>

#include "drawing/vector/vector_canvas.h"
#include "drawing/vector/vector_export.h"

namespace helvor::paperdoc {

// The SVG's page is given in hundredths of a millimetre.
inline constexpr double kSvgDotsPerMm = 100;
// Device pixels of the PDF writer; the painter works in millimetres over them.
inline constexpr int kPdfDotsPerInch = 1200;
inline constexpr double kMmPerInch = 25.4;
// PDF pages are whole points.
inline constexpr double kPointsPerInch = 72;

// A page's size in mm.
struct PaperDrawingSize {
  double width = 0;
  double height = 0;
};

// The paper upright, in mm (A4 for the drawing's own size).
QSizeF paperSize(PdfPaper paper);

// An SVG generator writing to the buffer, on a page whose unit is the millimetre.
void pageInMillimetres(QSvgGenerator& svg, QBuffer& buffer, const PaperDrawingSize& page);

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

// True when the elements draw anything (the generator wraps even nothing in groups).
bool drawsAnything(const QByteArray& elements);

// A group of elements added at the end of an SVG document, named for readers and shown by
// Inkscape as a layer.
void appendLayer(QByteArray& svg, const char* id, const std::string& label, const QByteArray& elements);

// Dotted pens in absolute millimetres.  The SVG generator writes a dash pattern relative
// to the pen's width, and for pens thinner than half a unit leaves it unscaled; every
// dotted pen of the drawing has the same dashes, so each pattern is written as they are.
void writeDashesInMillimetres(QByteArray& svg);

// A PDF page of that size in mm, without margins.
QPageLayout pdfPage(double width, double height);
void configurePdf(QPdfWriter& pdf, const QString& title);
// The PDF writer's painter, working in millimetres of the page.
bool beginPdf(QPainter& painter, QPdfWriter& pdf);

// The document written to its file, replaced only once the whole document is written; the
// document's reason or the system's message when it cannot be.
std::optional<std::string> saveDocument(const VectorDocument& doc, const std::string& path);

}  // namespace helvor::paperdoc
