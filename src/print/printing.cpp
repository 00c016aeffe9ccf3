/*
 * The Qt side of the print commands: each job goes to the printer the source gives on every call
 * of `printer()`, and one QPainter paints between `beginDocument` and `endDocument`. Any step that
 * fails leaves its reason in `failure_`, prefixed with the destination, for `failure()` to return.
 * True-size printing and the SVG, PDF and template files are handed to the vector export functions
 * with the drawing. The PNG comes from the raster canvas's encoded bytes.
 */
#include "print/printing.h"

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QFontMetrics>
#include <QString>
#include <cerrno>
#include <cstring>

#include "drawing/vector/template_export.h"
#include "drawing/vector/vector_export.h"
#include "files/file_output.h"

namespace helvor {

namespace {

// Turns the printer's dots per inch into dots per millimetre for `paintDrawingPart`: at 600 dpi,
// 600 / 25.4 ≈ 23.6 dots per mm.
constexpr double kMmPerInch = 25.4;

QString qt(const std::string& text) {
  return QString::fromStdString(text);
}

// The system's reason when a file of that name cannot be created or written, nothing when
// it can.  The file is created empty when it did not exist.
std::optional<std::string> fileRefusal(const std::string& path) {
  // O_CREAT without O_TRUNC leaves an existing file's contents alone. With O_NONBLOCK, a FIFO with
  // no reader fails at once instead of blocking.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  // errno is read right after the failed open, before any other call can change it.
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  return std::nullopt;
}

}  // namespace

QFont printingFont(int points) {
  QFont font(QStringLiteral("Arial"), points);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

std::string QtPrinterPort::destination() const {
  // The same text serves as the file to probe and as the prefix of every failure message.
  if (printer().outputFormat() == QPrinter::PdfFormat) return printer().outputFileName().toStdString();
  return printer().printerName().toStdString();
}

bool QtPrinterPort::prepareJob(const std::string& title) {
  // Cleared so that `failure()` after a successful job does not report an earlier one.
  failure_.clear();
  printer().setDocName(qt(title));
  // Only a PDF file is probed here; a printer queue's refusal only shows when painting begins or
  // ends.
  if (printer().outputFormat() == QPrinter::PdfFormat) {
    if (const auto refusal = fileRefusal(destination())) {
      failure_ = destination() + " : " + *refusal;
      return false;
    }
  }
  return true;
}

bool QtPrinterPort::beginDocument(const std::string& title, PageOrientation orientation) {
  // Set before the painter begins, so the first page already has the chosen orientation.
  printer().setPageOrientation(orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
  if (!prepareJob(title)) return false;
  if (!painter_.begin(&printer())) {
    failure_ = destination() + " : l'impression n'a pas pu commencer";
    return false;
  }
  // The painter is set up again for each document: the print font, a black pen and no fill, so
  // outlines stay hollow.
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setFont(printingFont(kPrintTextPoints));
  painter_.setPen(Qt::black);
  painter_.setBrush(Qt::NoBrush);
  return true;
}

PageSize QtPrinterPort::pageSize() {
  // In the printer's device pixels, the same units as `textExtent` and the positions given to
  // `printText`.
  return {printer().width(), printer().height()};
}

TextExtent QtPrinterPort::textExtent(const std::string& text, int points) {
  // Measured against the printer rather than the screen, so widths match the printer's resolution.
  const QFontMetrics metrics(printingFont(points), &printer());
  return {metrics.horizontalAdvance(qt(text)), metrics.height()};
}

void QtPrinterPort::newPage() {
  printer().newPage();
}

void QtPrinterPort::printText(int x, int y, const std::string& text) {
  if (text.empty()) return;
  // drawText places the text by its baseline; adding the ascent makes `y` the top of the line.
  painter_.drawText(x, y + painter_.fontMetrics().ascent(), qt(text));
}

void QtPrinterPort::printDrawing(const BitmapSize& bitmap, const BitmapPart& part, const PageRect& target) {
  paintDrawingPart(
      drawing_, painter_, QSize(bitmap.width, bitmap.height), QRect(part.x, part.y, part.width, part.height),
      QRect(target.left, target.top, target.width, target.height), printer().resolution() / kMmPerInch);
}

bool QtPrinterPort::endDocument() {
  // The painter is always ended first. A spooling error only shows in the printer's state
  // afterwards, and either failure reports the job as failed.
  const bool ended = painter_.end();
  if (ended && printer().printerState() != QPrinter::Error) return true;
  failure_ = destination() + " : " + drawing_.dial().catalog.message(Msg::PrintingFailed);
  return false;
}

bool QtPrinterPort::printTrueSize(const std::string& title, bool scaleCheck) {
  // Runs without `beginDocument`, so no orientation is set here; painting is left to
  // `paintTrueSizeSheets`, which gets both the printer and the painter.
  if (!prepareJob(title)) return false;
  if (const auto refusal = paintTrueSizeSheets(drawing_, printer(), painter_, {scaleCheck})) {
    failure_ = destination() + " : " + *refusal;
    return false;
  }
  if (printer().printerState() == QPrinter::Error) {
    failure_ = destination() + " : " + drawing_.dial().catalog.message(Msg::PrintingFailed);
    return false;
  }
  return true;
}

std::optional<std::string> QtPrinterPort::writeDrawingPng(const std::string& path) {
  const QByteArray bytes = canvas_.pngBytes();
  // Empty bytes mean the encoding failed, and this is reported before any file is touched.
  if (bytes.isEmpty()) return std::string("le graphique n'a pas pu être codé en PNG");
  // The writer gets the stream's state after the write as its success.
  return writeFile(
      path, [&](std::ostream& out) { return static_cast<bool>(out.write(bytes.constData(), bytes.size())); });
}

std::optional<std::string> QtPrinterPort::writeDrawingSvg(const std::string& path, bool scaleCheck) {
  return writeSvgFile(drawing_, path, {scaleCheck});
}

std::optional<std::string> QtPrinterPort::writeDrawingPdf(const std::string& path, bool scaleCheck) {
  return writePdfFile(drawing_, path, PdfPaper::DialSize, {scaleCheck});
}

std::optional<std::string> QtPrinterPort::writeTemplate(const std::string& path, TemplateFormat format) {
  return writeTemplateFile(drawing_, path, format);
}

}  // namespace helvor
