/*
 * Writes the shadow-caster's template to each of the SVG, PDF and DXF outputs given, in that
 * order, stopping at the first output that fails with exit status 2.
 */
#include "template_command.h"

#include <cstdio>

#include "core/help_page.h"
#include "drawing/gnomon_template.h"
#include "drawing/vector/template_export.h"
#include "outputs.h"
#include "qt_pictures.h"

namespace helvor::cli {

int templateCommand(const Arguments& a, Session& session) {
  // The caster is the one of the dial drawn: without a valid dial there is none.
  if (!session.state().solutionValid) {
    // The program's own error box gives the message, and nothing is written.
    session.dial().errorBox(session.dial().msg(Msg::NothingToExport), help::FileMenu);
    return kRefused;
  }
  DialDrawing& drawing = session.model().drawing();
  // Unlike render, the sheet is A4 both when no paper is named and when the name is not
  // recognised.
  const PdfPaper paper = a.pdfPaper ? pdfPaperNamed(*a.pdfPaper).value_or(PdfPaper::A4) : PdfPaper::A4;
  if (a.svg && !writeDocument(*a.svg, templateSvgDocument(drawing, paper))) return kUsageOrFile;
  if (a.pdf && !writeDocument(*a.pdf, templatePdfDocument(drawing, paper))) return kUsageOrFile;
  if (a.dxf && !writeOutput(*a.dxf, [&](std::ostream& out) { return writeTemplateDxf(drawing, out); }))
    return kUsageOrFile;
  return kResult;
}

}  // namespace helvor::cli
