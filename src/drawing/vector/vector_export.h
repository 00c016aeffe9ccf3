#pragma once
// True-scale vector drawings of the dial: an SVG document and a PDF, one millimetre of the
// dial being one millimetre of paper.  The page is the frame of the drawing: the dial
// rectangle and, on every side, a margin for the hour labels (the screen's margin in
// pixels of a 96-dpi screen).  The PDF is one page of that size, or the drawing cut into
// sheets of a paper format that overlap for assembly, with crop marks.
//
// The drawing is made by the same `drawDial` as the screen, on a vector canvas, at a
// scale fixed for paper; the screen's canvas, margin and scales are put back afterwards,
// so the screen's bitmap is left as it was and needs no redraw.
//
// "Enregistrer le &Graphique" writes them through `QtPrinterPort::writeDrawingSvg` and
// `writeDrawingPdf` (print/printing.h) when the chosen name ends in ".svg" or ".pdf";
// `helvor-cli render --svg OUT --pdf OUT [--pdf-paper A4|A3|Letter]` through
// `svgDocument` and `pdfDocument`.
//
// Needs a running QGuiApplication (an offscreen one will do) for the label font.

#include <QByteArray>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <optional>
#include <string>
#include <string_view>

#include "drawing/dial_drawing.h"
#include "drawing/pdf_paper.h"

namespace helvor {

// Sheets of a paper for a drawing: the paper upright or lying (whichever needs fewer
// sheets), the part of each sheet that carries the drawing, and how many columns and rows
// of sheets the drawing takes.  Neighbouring sheets repeat a strip of the drawing.
struct SheetLayout {
  static constexpr double kBorderMm = 12;   // unprinted border of a sheet, with the crop marks
  static constexpr double kOverlapMm = 10;  // strip repeated on neighbouring sheets
  static constexpr int kMaxSheets = 1000;

  double paperWidth = 0;  // mm, as the sheet lies
  double paperHeight = 0;
  int columns = 0;
  int rows = 0;

  int sheets() const { return columns * rows; }
  double contentWidth() const { return paperWidth - 2 * kBorderMm; }
  double contentHeight() const { return paperHeight - 2 * kBorderMm; }
};
// The sheets for a drawing of the given size in mm (columns and rows stay 0 beyond
// kMaxSheets).
SheetLayout sheetLayout(double drawingWidth, double drawingHeight, PdfPaper paper);
// The same on paper of that size, upright, in mm.
SheetLayout sheetLayout(double drawingWidth, double drawingHeight, double paperWidth, double paperHeight);

// The page is the frame (dial and label margin) at the paper's scale: in the SVG rounded
// up to hundredths of a millimetre, in the PDF to whole points (1/72 inch) with the drawing
// centred.
// PDF readers refuse pages beyond 200 inches.
inline constexpr double kMaxPdfPageMm = 5080;

// A size in the refusals: whole millimetres, or the number's shortest form beyond the
// range of whole numbers, as numbers are shown ("1E308").
std::string drawingSizeText(double mm);

// The caption under a sheet of `row` and `column` (from 0): "feuille n / N", and its row
// and column from 1 when there are several, in the catalog's language; sheets are numbered
// in reading order.
std::string sheetCaption(const Catalog& catalog, const SheetLayout& layout, int row, int column);

// A document in memory, or the reason it could not be made.
struct VectorDocument {
  QByteArray bytes;
  std::string error;
  bool ok() const { return error.empty(); }
};

// What goes on the paper besides the drawing.
struct PaperOptions {
  // The scale check below the drawing (scale_check.h): a 100 mm ruler and the gnomon's
  // height as a bar; on sheets of paper, at the foot of the assembly page.  In the SVG,
  // the groups with the ids "scale-ruler" and "gnomon-height".
  bool scaleRuler = true;
  // The SVG's outer frame alone in a layer "cut", for a laser cutter or a plotter.
  bool cutFrame = false;
};

// The dial must hold a valid solution.  A PDF on sheets of paper begins with an assembly
// page: the sheets over the drawing's frame, numbered in reading order.  The SVG holds
// each part of the drawing in a group that Inkscape shows as a layer (inkscape:label in
// the current language), those that draw anything, in this order: "shadow", "grid",
// "arcs", "hour-lines", "labels", "points", "frame" (the dial's outline and the outer
// frame), "gnomon" (sub-style, foot and folded caster), "cut" (the outer frame alone, out
// of "frame", with `cutFrame`); then "scale-ruler" and "gnomon-height".
VectorDocument svgDocument(DialDrawing& drawing, const PaperOptions& options = {});
VectorDocument pdfDocument(DialDrawing& drawing, PdfPaper paper, const PaperOptions& options = {});

// The drawing painted on a printed page as a bitmap of `bitmap` pixels would show it, the
// bitmap's pixels `part` filling `target` (in the painter's units, printer pixels), each
// pixel of the bitmap a square of target.width / part.width units: the same pens, points
// and labels as the bitmap at that size, painted as lines and outlines at the printer's
// resolution (`printerDotsPerMm`) rather than as a stretched image.  The dial keeps one
// scale both ways (the bitmap's sides are rounded each on its own): the scale that holds
// it inside the bitmap's margins, the dial centred in the room left over.  Nothing is painted
// outside `target`; the screen's canvas, margin and scales are left as they were.
void paintDrawingPart(DialDrawing& drawing, QPainter& painter, QSize bitmap, QRect part, QRect target,
                      double printerDotsPerMm);

// The drawing at true size on the paper of a paged device (a printer), the document begun
// and ended here: the paper upright or lying, whichever needs fewer sheets; an assembly
// page, then every sheet as the PDF on sheets has them.  The reason when it cannot be
// printed.
std::optional<std::string> paintTrueSizeSheets(DialDrawing& drawing, QPagedPaintDevice& device,
                                               QPainter& painter, const PaperOptions& options);

// The document written to a file, which is replaced only once the whole document is
// written; the system's message when it cannot be.
std::optional<std::string> writeSvgFile(DialDrawing& drawing, const std::string& path,
                                        const PaperOptions& options = {});
std::optional<std::string> writePdfFile(DialDrawing& drawing, const std::string& path, PdfPaper paper,
                                        const PaperOptions& options = {});

}  // namespace helvor
