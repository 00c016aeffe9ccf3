#pragma once
// The commands that put the dial on paper or into an image file: "&Imprimer" (the data
// listing with the drawing beside it, the comments and the report), the four layouts of
// "Im&primer le Graphique" and "Enregistrer le &Graphique" (a PNG file of the drawing as
// shown).  Every rule lives here; the printer and the image encoder are ports that the
// printing layer implements on a real printer (tests record what reaches them).
//
// A print job lays the drawing out as a bitmap of a size derived from the printer's
// resolution, enlarged on the pages by a whole factor, and has the printer paint the dial
// at that scale as lines and outlines: the screen's drawing is never touched.  No command marks the dial
// modified or changes its state.

#include <optional>
#include <string>

#include "drawing/gnomon_template.h"
#include "ui/model/model.h"
#include "ui/model/print_layout.h"

namespace helvor {

// The printer of a job, as the commands use it.  Coordinates are printer pixels on the
// printable page, from its top left corner.
class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // Starts a document with its title and orientation; false when the printer or the output
  // file refuses it (`failure` tells why), and nothing was printed.
  virtual bool beginDocument(const std::string& title, PageOrientation orientation) = 0;
  // The printable page of the document begun, in printer pixels.
  virtual PageSize pageSize() = 0;
  // The extent of a text in the printing font ("Arial") at a size in points.
  virtual TextExtent textExtent(const std::string& text, int points) = 0;
  virtual void newPage() = 0;
  // A text at 10 points, its top left corner at (x, y).
  virtual void printText(int x, int y, const std::string& text) = 0;
  // The dial's drawing as a bitmap of `bitmap` pixels would show it (the same pens, points
  // and labels at that scale), its pixels `part` painted onto `target` at the printer's own
  // resolution, each bitmap pixel a k x k square of printer pixels.  The screen's drawing is
  // left as it was.
  virtual void printDrawing(const BitmapSize& bitmap, const BitmapPart& part, const PageRect& target) = 0;
  // Ends the document; false when it could not be completed (`failure` tells why).
  virtual bool endDocument() = 0;
  // A whole document of the drawing at true size, one millimetre of the dial on one
  // millimetre of paper: an assembly page, then as many sheets of the printer's paper as
  // the drawing needs, overlapping, with crop marks, join ticks and captions; with the
  // scale check (a 100 mm ruler and the gnomon's height) when asked.  False when the
  // printer refuses it or the drawing would need too many sheets (`failure` tells why).
  virtual bool printTrueSize(const std::string& title, bool scaleCheck) = 0;
  virtual std::string failure() const = 0;
};

// Writes the drawing bitmap, at its present size, as a PNG file; or the drawing at true
// scale, one millimetre of the dial on one millimetre of paper, as an SVG document or a
// PDF of one page of the drawing's size, leaving the screen's drawing as it was.
class DrawingImageWriter {
 public:
  virtual ~DrawingImageWriter() = default;
  // The system's message when the file cannot be written, nothing on success.
  virtual std::optional<std::string> writeDrawingPng(const std::string& path) = 0;
  // The true-scale drawings carry the scale check when asked.
  virtual std::optional<std::string> writeDrawingSvg(const std::string& path, bool scaleCheck) = 0;
  virtual std::optional<std::string> writeDrawingPdf(const std::string& path, bool scaleCheck) = 0;
  // The shadow-caster's template at true size (drawing/gnomon_template.h) in that format.
  virtual std::optional<std::string> writeTemplate(const std::string& path, TemplateFormat format) = 0;
};

// How the last print job ended.
enum class PrintOutcome {
  None,       // no job yet
  Refused,    // a check stopped it: the desktop dial, nothing to print
  Cancelled,  // the print dialog was cancelled
  Failed,     // the printer or the output file refused it, or it could not be completed
  Printed,
};

class PrintCommands {
 public:
  // The model must have a drawing (made with a canvas).
  PrintCommands(Model& model, PrinterPort& printer, DrawingImageWriter& images)
      : model_(model), printer_(printer), images_(images) {}
  PrintCommands(const PrintCommands&) = delete;
  PrintCommands& operator=(const PrintCommands&) = delete;

  // "&Imprimer" (Ctrl+I).
  void Imprimer1Click();
  // "&Demi format" (Ctrl+0), "&Plein format" (Ctrl+1), "&2 formats" (Ctrl+2), "&4 formats"
  // (Ctrl+4).
  void DemiFormat1Click() { printDrawing(DrawingLayout::Half); }
  void PleinFormat1Click() { printDrawing(DrawingLayout::Page); }
  void N2formats1Click() { printDrawing(DrawingLayout::Two); }
  void N4formats1Click() { printDrawing(DrawingLayout::Four); }
  void printDrawing(DrawingLayout layout);
  // "Imprimer en &vraie grandeur...": the drawing at true size on the printer's paper.
  void VraieGrandeur1Click();
  // "&Règle de contrôle de l'échelle": the scale check on the true-size print and on the
  // SVG and PDF files, on or off.  Not a change of the dial.
  void RegleEchelle1Click();
  bool scaleCheck() const;
  // "Enregistrer le &Graphique" (Ctrl+G): a PNG image, or a true-scale SVG or PDF, as the
  // chosen name's extension says (ui/model/graphic_file.h).
  void Sauverlimage1Click();
  // "Ga&barit du porte-ombre...": the shadow-caster's template at true size, an SVG, a PDF
  // or a DXF file as the chosen name's extension says (an SVG for any other name).
  void Gabarit1Click();

  // How the last print job ended.
  PrintOutcome lastOutcome() const { return lastOutcome_; }
  bool lastJobPrinted() const { return lastOutcome_ == PrintOutcome::Printed; }

 private:
  class Job;

  // The dial's width and height in millimetres.
  double dialWidth() const;
  double dialHeight() const;
  void reportFailure();
  // The checks and the print dialog before the drawing is printed: false, with the
  // outcome, when the job stops there.
  bool readyToPrintDrawing();
  // Ends the document begun; then Printed, or Failed with its error box.
  void endDocument();
  // The save dialog of a file written from the dial, and the question before replacing a
  // file already there: the name chosen, none when the user stopped.
  std::optional<std::string> exportName(const std::string& filter, const char* extension,
                                        const std::string& proposed);

  Model& model_;
  PrinterPort& printer_;
  DrawingImageWriter& images_;
  PrintOutcome lastOutcome_ = PrintOutcome::None;
};

}  // namespace helvor
