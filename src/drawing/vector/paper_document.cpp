/*
 * Shared plumbing of the true-size exporters: paper sizes, an SVG generator whose user unit is the
 * millimetre, byte-level edits of a finished SVG (Inkscape layers, dash patterns), a PDF page and
 * painter in millimetres, and an all-or-nothing save. The SVG edits search raw bytes, so they
 * expect a document already written and closed.
 */
#include "drawing/vector/paper_document.h"

#include <QPageSize>
#include <QSaveFile>
#include <QString>
#include <cmath>

namespace helvor::paperdoc {

// Portrait sizes; A4, the drawing's own size and any unlisted value all fall through to 210 × 297.
QSizeF paperSize(PdfPaper paper) {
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

void pageInMillimetres(QSvgGenerator& svg, QBuffer& buffer, const PaperDrawingSize& page) {
  buffer.open(QIODevice::WriteOnly);
  svg.setOutputDevice(&buffer);
  // 100 dots per mm times 25.4 gives 2540 dots per inch, so the size is in hundredths of a
  // millimetre: A4 becomes 21000 × 29700.
  svg.setResolution(static_cast<int>(kSvgDotsPerMm * kMmPerInch));
  svg.setSize(QSize(static_cast<int>(std::lround(page.width * kSvgDotsPerMm)),
                    static_cast<int>(std::lround(page.height * kSvgDotsPerMm))));
  svg.setViewBox(QRectF(0, 0, page.width, page.height));
}

bool drawsAnything(const QByteArray& elements) {
  for (const char* shape :
       {"<path", "<polyline", "<polygon", "<line", "<rect", "<circle", "<ellipse", "<text"})
    if (elements.contains(shape)) return true;
  return false;
}

void appendLayer(QByteArray& svg, const char* id, const std::string& label, const QByteArray& elements) {
  static const QByteArray kNamespace = " xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\"";
  if (!svg.contains("xmlns:inkscape")) {
    // The namespace goes in once, just after the four characters of "<svg", so the inkscape:
    // attributes below belong to a declared prefix.
    const qsizetype root = svg.indexOf("<svg");
    if (root >= 0) svg.insert(root + 4, kNamespace);
  }
  const qsizetype end = svg.lastIndexOf("</svg>");
  if (end < 0) return;
  const QString name = QString::fromStdString(label).toHtmlEscaped();
  svg.insert(end, QByteArray("<g id=\"") + id + "\" inkscape:groupmode=\"layer\" inkscape:label=\"" +
                      name.toUtf8() + "\">" + elements + "</g>\n");
}

void writeDashesInMillimetres(QByteArray& svg) {
  static const QByteArray kAttribute = "stroke-dasharray=\"";
  const QByteArray dashes =
      QByteArray::number(VectorCanvas::kDashMm) + ',' + QByteArray::number(VectorCanvas::kDashMm);
  // Every dash value is replaced with kDashMm twice, whatever it held; the search resumes after
  // the new value so it is never scanned again.
  for (qsizetype at = svg.indexOf(kAttribute); at >= 0; at = svg.indexOf(kAttribute, at)) {
    const qsizetype start = at + kAttribute.size();
    const qsizetype end = svg.indexOf('"', start);
    if (end < 0) break;
    svg.replace(start, end - start, dashes);
    at = start + dashes.size();
  }
}

QPageLayout pdfPage(double width, double height) {
  return QPageLayout(
      QPageSize(QSizeF(width, height), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
      QPageLayout::Portrait, QMarginsF());
}

void configurePdf(QPdfWriter& pdf, const QString& title) {
  pdf.setResolution(kPdfDotsPerInch);
  pdf.setCreator(QStringLiteral("Helvor"));
  pdf.setTitle(title);
}

bool beginPdf(QPainter& painter, QPdfWriter& pdf) {
  if (!painter.begin(&pdf)) return false;
  // 1200 / 25.4 ≈ 47.24 device dots per mm, so after this scale painter coordinates are
  // millimetres of the page.
  const double dotsPerMm = kPdfDotsPerInch / kMmPerInch;
  painter.scale(dotsPerMm, dotsPerMm);
  return true;
}

std::optional<std::string> saveDocument(const VectorDocument& doc, const std::string& path) {
  if (!doc.ok()) return doc.error;
  QSaveFile file(QString::fromStdString(path));
  // QSaveFile replaces the target only on commit, so a short write or failed commit leaves any old
  // file as it was and returns the system's message.
  if (!file.open(QIODevice::WriteOnly) || file.write(doc.bytes) != doc.bytes.size() || !file.commit())
    return file.errorString().toStdString();
  return std::nullopt;
}

}  // namespace helvor::paperdoc
