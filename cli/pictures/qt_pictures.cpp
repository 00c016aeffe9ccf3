/*
 * Implements Pictures on Qt. The PNG comes from the raster canvas's encoded bitmap, the SVG and
 * PDF come from the session's drawing through the vector exporters, and printing and the template
 * go to their own commands. Every document goes through writeOutput, so "-" means standard output.
 */
#include "qt_pictures.h"

#include <cstdio>

#include "drawing/vector/vector_export.h"
#include "outputs.h"
#include "print_command.h"
#include "template_command.h"

namespace helvor::cli {

bool writeDocument(const std::string& out, const VectorDocument& doc) {
  // A document that could not be made carries its reason and is never written.
  if (!doc.ok()) {
    std::fprintf(stderr, "helvor-cli: %s: %s\n", out.c_str(), doc.error.c_str());
    return false;
  }
  return writeOutput(out, [&](std::ostream& stream) {
    return static_cast<bool>(stream.write(doc.bytes.constData(), doc.bytes.size()));
  });
}

bool QtPictures::writePng(const std::string& out) {
  const QByteArray bytes = canvas_.pngBytes();
  if (bytes.isEmpty()) {
    std::fprintf(stderr, "helvor-cli: the drawing could not be encoded as PNG\n");
    return false;
  }
  return writeOutput(out, [&](std::ostream& stream) {
    return static_cast<bool>(stream.write(bytes.constData(), bytes.size()));
  });
}

bool QtPictures::writeTrueScale(const Arguments& a, Session& session) {
  const PaperOptions paper{!a.noRuler, a.svgCutFrame};
  // The SVG is written before the PDF, and a failed SVG stops before any PDF is written.
  if (a.svg && !writeDocument(*a.svg, svgDocument(session.model().drawing(), paper))) return false;
  if (a.pdf) {
    // Without a paper name the PDF page has the dial's own size; a name that is not recognised
    // falls back to A4.
    const PdfPaper sheets =
        a.pdfPaper ? pdfPaperNamed(*a.pdfPaper).value_or(PdfPaper::A4) : PdfPaper::DialSize;
    if (!writeDocument(*a.pdf, pdfDocument(session.model().drawing(), sheets, paper))) return false;
  }
  return true;
}

int QtPictures::print(const Arguments& a, Session& session) {
  return printCommand(a, session, canvas_);
}

int QtPictures::writeTemplate(const Arguments& a, Session& session) {
  return templateCommand(a, session);
}

}  // namespace helvor::cli
