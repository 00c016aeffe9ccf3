#pragma once
// Printing, the PNG export and the true-scale SVG and PDF of the drawing, on Qt's printing
// (QPrinter, which reaches the system's CUPS queues or writes a PDF file).  The rules of every job live in
// the display-free model (ui/model/print_commands.h and print_layout.h); this layer only paints what they
// say: the text lines and headers in "Arial" at 10 points, and the drawing painted as lines and outlines at
// the printer's resolution where the layout puts the parts of its bitmap.
//
// How the main window uses it.  It owns one configured QPrinter, the raster canvas the
// model draws on, and one `Printing`:
//
//   QPrinter printer(QPrinter::HighResolution);
//   helvor::Printing printing(model, canvas, printer);
//
// Its `Host::printDialog()` runs `QPrintDialog(&printer, window)` and returns true when the
// user accepted it; the commands call it at the right moment, after their checks.  The
// menu items of "&Fichier" call:
//
//   Ctrl+I  "&Imprimer"                   printing.commands().Imprimer1Click()
//   Ctrl+0  "&Demi format"                printing.commands().DemiFormat1Click()
//   Ctrl+1  "&Plein format"               printing.commands().PleinFormat1Click()
//   Ctrl+2  "&2 formats"                  printing.commands().N2formats1Click()
//   Ctrl+4  "&4 formats"                  printing.commands().N4formats1Click()
//   Ctrl+G  "Enregistrer le &Graphique"   printing.commands().Sauverlimage1Click()
//
// Error boxes (nothing to print, nothing to save, a printer or file that refuses the job)
// go through the model's Host.  After every job the screen's drawing is back as it was
// and the dial is not marked modified; the window only repaints when the Host is told to.

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <functional>
#include <optional>
#include <string>

#include "drawing/dial_drawing.h"
#include "drawing/raster/raster_canvas.h"
#include "ui/model/print_commands.h"

namespace helvor {

// The printing font, "Arial" (Liberation Sans on Linux) with no style, at a size in points.
QFont printingFont(int points);

// Gives the printer, created when first asked for: creating a QPrinter loads the
// system's print plugin, which a session that never prints does without.
using PrinterSource = std::function<QPrinter&()>;

// A configured QPrinter as the print commands' printer, the PNG writer of the drawing
// bitmap on the raster canvas, and the true-scale SVG and PDF writer of the drawing.
class QtPrinterPort final : public PrinterPort, public DrawingImageWriter {
 public:
  QtPrinterPort(PrinterSource printer, RasterCanvas& canvas, DialDrawing& drawing)
      : printer_(std::move(printer)), canvas_(canvas), drawing_(drawing) {}
  QtPrinterPort(const QtPrinterPort&) = delete;
  QtPrinterPort& operator=(const QtPrinterPort&) = delete;

  bool beginDocument(const std::string& title, PageOrientation orientation) override;
  PageSize pageSize() override;
  TextExtent textExtent(const std::string& text, int points) override;
  void newPage() override;
  void printText(int x, int y, const std::string& text) override;
  void printDrawing(const BitmapSize& bitmap, const BitmapPart& part, const PageRect& target) override;
  bool endDocument() override;
  bool printTrueSize(const std::string& title, bool scaleCheck) override;
  std::string failure() const override { return failure_; }

  std::optional<std::string> writeDrawingPng(const std::string& path) override;
  std::optional<std::string> writeDrawingSvg(const std::string& path, bool scaleCheck) override;
  std::optional<std::string> writeDrawingPdf(const std::string& path, bool scaleCheck) override;
  std::optional<std::string> writeTemplate(const std::string& path, TemplateFormat format) override;

 private:
  // Where the job goes: the PDF file or the printer's name.
  std::string destination() const;
  QPrinter& printer() const { return printer_(); }
  // The job's title, and its PDF file when it cannot be written (in `failure_`).
  bool prepareJob(const std::string& title);

  PrinterSource printer_;
  RasterCanvas& canvas_;
  DialDrawing& drawing_;
  QPainter painter_;
  std::string failure_;
};

// The print commands of a model on a printer.
class Printing {
 public:
  Printing(Model& model, RasterCanvas& canvas, QPrinter& printer)
      : Printing(model, canvas, [&printer]() -> QPrinter& { return printer; }) {}
  Printing(Model& model, RasterCanvas& canvas, PrinterSource printer)
      : port_(std::move(printer), canvas, model.drawing()), commands_(model, port_, port_) {}
  PrintCommands& commands() { return commands_; }

 private:
  QtPrinterPort port_;
  PrintCommands commands_;
};

}  // namespace helvor
