#include "print_command.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdio>

#include "outputs.h"
#include "print/printing.h"

namespace helvor::cli {

namespace {

void runLayout(PrintLayout layout, PrintCommands& commands) {
  switch (layout) {
    case PrintLayout::Listing:
      commands.Imprimer1Click();
      break;
    case PrintLayout::Half:
      commands.DemiFormat1Click();
      break;
    case PrintLayout::Page:
      commands.PleinFormat1Click();
      break;
    case PrintLayout::Two:
      commands.N2formats1Click();
      break;
    case PrintLayout::Four:
      commands.N4formats1Click();
      break;
    case PrintLayout::TrueSize:
      commands.VraieGrandeur1Click();
      break;
  }
}

QPageSize::PageSizeId pageSizeOf(Paper paper) {
  switch (paper) {
    case Paper::A3:
      return QPageSize::A3;
    case Paper::Letter:
      return QPageSize::Letter;
    case Paper::A4:
      break;
  }
  return QPageSize::A4;
}

// The printer of the job: a PDF file at the program's resolution, or a CUPS queue at its
// own.  False, with the reason on standard error, for a queue that does not exist.
bool configurePrinter(const PrintOptions& options, QPrinter& printer) {
  if (options.pdf) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(*options.pdf));
    printer.setResolution(kPdfResolution);
  } else {
    const QString queue = QString::fromStdString(*options.printer);
    if (QPrinterInfo::printerInfo(queue).isNull()) {
      std::fprintf(stderr, "helvor-cli: no printer queue named %s\n", options.printer->c_str());
      return false;
    }
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(queue);
  }
  printer.setPageSize(QPageSize(pageSizeOf(options.paper)));
  return true;
}

}  // namespace

int printCommand(const Arguments& a, Session& session, RasterCanvas& canvas) {
  QPrinter printer(QPrinter::HighResolution);
  if (!configurePrinter(a.print, printer)) return kUsageOrFile;
  // The batch tool's print dialog is its command line: confirmed.
  session.host().confirmPrintDialog();
  Printing printing(session.model(), canvas, printer);
  if (a.noRuler) printing.commands().RegleEchelle1Click();
  runLayout(*a.print.layout, printing.commands());
  switch (printing.commands().lastOutcome()) {
    case PrintOutcome::Printed:
      return kResult;
    case PrintOutcome::Failed:
      return kUsageOrFile;
    default:
      return kRefused;
  }
}

}  // namespace helvor::cli
