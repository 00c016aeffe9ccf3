#pragma once
// The shadow-caster's template on paper, at true size: one page of a paper format (upright,
// or lying when only that holds the figure) with the texts of the template
// (drawing/gnomon_template.h), the figure to cut (the style's triangle with its angle at
// the foot, the right angle under the tip and the dial's edge when the centre is off the
// dial; or the gnomon's rod lying with a stop at each end) and a 100 mm ruler at the foot
// of the page.  A figure that no page of that paper holds is left out, and the texts say
// so.
//
// In the SVG the parts are groups that Inkscape shows as layers: "template-text",
// "style-triangle" (one closed path: the style's foot C on the dial, the tip T, the point G
// under the tip), "template-marks" (letters, angle, lengths, the rod) and "scale-ruler".
//
// "Gabarit du porte-ombre" writes them through `QtPrinterPort::writeTemplate`
// (print/printing.h); `helvor-cli template FILE (--svg OUT | --pdf OUT | --dxf OUT)` through
// these functions.  Needs a running QGuiApplication for the font.

#include <optional>
#include <string>
#include <vector>

#include "drawing/dial_drawing.h"
#include "drawing/gnomon_template.h"
#include "drawing/vector/vector_export.h"

namespace helvor {

// Where the figure stands on the page, in mm from the page's top left corner.
struct TemplatePlacement {
  double pageWidth = 0;
  double pageHeight = 0;
  bool figure = false;             // the figure is drawn (else the angles and lengths only)
  QPointF footOnPage;              // the triangle's C (or the rod's left end) on the page
  std::vector<std::string> lines;  // the texts written on the page, in reading order
};

// A document of the template on one page of the paper (A4 for PdfPaper::DialSize).
VectorDocument templateSvgDocument(DialDrawing& drawing, PdfPaper paper = PdfPaper::A4);
VectorDocument templatePdfDocument(DialDrawing& drawing, PdfPaper paper = PdfPaper::A4);
// Where the figure of the template stands on that paper.
TemplatePlacement templatePlacement(DialDrawing& drawing, PdfPaper paper = PdfPaper::A4);

// The file in that format; the system's message when it cannot be written.
std::optional<std::string> writeTemplateFile(DialDrawing& drawing, const std::string& path,
                                             TemplateFormat format, PdfPaper paper = PdfPaper::A4);

}  // namespace helvor
