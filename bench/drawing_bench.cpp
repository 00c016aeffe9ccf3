// Redraws beside the usual one (bench/redraw_bench.cpp): the geometry alone, the test
// page's dial, and the dial with every display option as true-scale SVG and PDF documents.

#include <benchmark/benchmark.h>

#include <optional>
#include <span>
#include <string>

#include "bench_dial.h"
#include "core/dial.h"
#include "core/headless_host.h"
#include "core/solution.h"
#include "core/test_page.h"
#include "drawing/dial_drawing.h"
#include "drawing/raster/raster_canvas.h"
#include "drawing/test_dial.h"
#include "drawing/vector/vector_export.h"
#include "support/every_option.h"

namespace {

using namespace helvor;
using bench::ensureGuiApplication;
using bench::setEveryOption;

void BM_GeometryEveryOption(benchmark::State& bench) {
  HeadlessHost host;
  Dial dial(host);
  setEveryOption(dial, 0);
  // The same drawing on a canvas that paints nothing: the cost of the geometry alone.
  test::NullCanvas canvas;
  std::string memo;
  DialDrawing drawing(dial, canvas, memo);
  drawing.resizeBitmap(800, 800);
  for (auto _ : bench) drawing.drawDial(false, false, false);
}
BENCHMARK(BM_GeometryEveryOption)->Unit(benchmark::kMillisecond);

// The test page's dial of a declining, inclined and turned wall with its analemmas,
// declination arcs and style triangle, on the raster bitmap.
void BM_TestDialEveryOption(benchmark::State& bench) {
  ensureGuiApplication();
  HeadlessHost host;
  Dial dial(host);
  setEveryOption(dial, 0);
  DialState& s = dial.state;
  s.testLatitude = 0.8526;   // 48.85 degrees
  s.testLongitude = -0.041;  // 2.35 degrees east
  s.testTimeZone = 1;
  s.testDeclination = -0.5236;  // 30 degrees east
  s.testInclination = 1.2217;   // 70 degrees
  s.testRotation = 0.2618;      // 15 degrees
  testLitHours(s);
  RasterCanvas canvas;
  std::string memo;
  DialDrawing drawing(dial, canvas, memo);
  drawing.resizeBitmap(800, 800);
  for (auto _ : bench) {
    drawTestDial(drawing);
    benchmark::DoNotOptimize(canvas.image().constBits());
  }
}
BENCHMARK(BM_TestDialEveryOption)->Unit(benchmark::kMillisecond);

// The true-scale documents that "helvor-cli render --svg --pdf" adds: the SVG, the PDF of
// the drawing's size, and the PDF cut into sheets of A4.
void BM_VectorDocumentsEveryOption(benchmark::State& bench) {
  ensureGuiApplication();
  HeadlessHost host;
  Dial dial(host);
  setEveryOption(dial, 0);
  RasterCanvas canvas;
  std::string memo;
  DialDrawing drawing(dial, canvas, memo);
  drawing.resizeBitmap(800, 800);
  const int document = static_cast<int>(bench.range(0));
  for (auto _ : bench) {
    const VectorDocument doc = document == 0   ? svgDocument(drawing)
                               : document == 1 ? pdfDocument(drawing, PdfPaper::DialSize)
                                               : pdfDocument(drawing, PdfPaper::A4);
    benchmark::DoNotOptimize(doc.bytes.size());
  }
}
BENCHMARK(BM_VectorDocumentsEveryOption)
    ->DenseRange(0, 2)
    ->ArgName("svg_pdf_sheets")
    ->Unit(benchmark::kMillisecond);

// The true-size PDF of a dial one metre square on sheets of A4 (an assembly page and 24
// sheets), with the default display (hour lines, style) or with every display option on.
void BM_TrueSizePdfOfAOneMetreDialOnA4(benchmark::State& bench) {
  ensureGuiApplication();
  HeadlessHost host;
  Dial dial(host);
  setEveryOption(dial, 0);
  if (bench.range(0) == 0) dial.state.display = DisplayOptions{};
  dial.state.setSquare(1000);
  dial.state.gnomonHeight = dial.state.finalGnomonHeight = 150;
  RasterCanvas canvas;
  std::string memo;
  DialDrawing drawing(dial, canvas, memo);
  drawing.resizeBitmap(800, 800);
  drawing.drawDial(true, false, false);
  for (auto _ : bench) {
    const VectorDocument doc = pdfDocument(drawing, PdfPaper::A4);
    benchmark::DoNotOptimize(doc.bytes.size());
  }
}
BENCHMARK(BM_TrueSizePdfOfAOneMetreDialOnA4)
    ->DenseRange(0, 1)
    ->ArgName("every_option")
    ->Unit(benchmark::kMillisecond);

}  // namespace
