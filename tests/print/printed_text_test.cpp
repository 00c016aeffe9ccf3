// Where the printer's text lands on the page: the top of a line's letters where the
// layout puts the line's top, read back from the PDF by poppler.

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPrinter>
#include <regex>
#include <string>

#include "core/dial.h"
#include "drawing/dial_drawing.h"
#include "drawing/raster/raster_canvas.h"
#include "print/printing.h"
#include "support/child_process.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"

namespace helvor {
namespace {

// Each text printed 1, 2 and 4 inches below the top of the printable area: the top of its
// line box (the font's ascent above the baseline, as poppler reports it) is there, not a
// line's ascent (about 9 points at 10 points) higher.
TEST(PrintedText, ALinesLettersStartWhereTheLayoutPutsItsTop) {
  test::TempFolder folder;
  const std::string pdf = folder.path("lines.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  printer.setPageSize(QPageSize(QPageSize::A4));
  test::RecordingHost host;
  Dial dial{host};
  RasterCanvas canvas;
  std::string memo;
  DialDrawing drawing{dial, canvas, memo};
  QtPrinterPort port([&]() -> QPrinter& { return printer; }, canvas, drawing);
  ASSERT_TRUE(port.beginDocument("lignes", PageOrientation::Portrait));
  const int dpi = printer.resolution();
  const char* const words[] = {"Haut", "Milieu", "Bas"};
  const int inches[] = {1, 2, 4};
  for (int i = 0; i < 3; ++i) port.printText(dpi, inches[i] * dpi, words[i]);
  ASSERT_TRUE(port.endDocument());

  const double printableTop = printer.pageLayout().paintRect(QPageLayout::Point).top();
  const test::ChildRun r = test::runChild({"pdftotext", "-bbox", pdf, "-"}, folder.folder());
  ASSERT_EQ(r.status, 0) << r.err;
  for (int i = 0; i < 3; ++i) {
    std::smatch m;
    const std::regex word("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\"[^>]*>" + std::string(words[i]) +
                          "</word>");
    ASSERT_TRUE(std::regex_search(r.out, m, word)) << words[i] << "\n" << r.out;
    EXPECT_NEAR(std::stod(m[1]), printableTop + 72.0 * inches[i], 1.5) << words[i];
  }
}

}  // namespace
}  // namespace helvor
