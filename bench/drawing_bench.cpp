// Full redraw of a dial with every display option on, on an 800 x 800 raster bitmap.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <optional>
#include <span>
#include <string>

#include "core/dial.h"
#include "core/headless_host.h"
#include "core/solution.h"
#include "core/test_page.h"
#include "drawing/dial_drawing.h"
#include "drawing/raster/raster_canvas.h"
#include "support/every_option.h"

namespace {

using namespace helvor;

// The drawing font needs a GUI application; one is started for the whole run.
void ensureGuiApplication() {
  static int argc = 1;
  static char name[] = "helvor_bench";
  static char* argv[] = {name, nullptr};
  if (QGuiApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Kept until the process ends: Qt's own globals must outlive it.
  new QGuiApplication(argc, argv);
}

// A 200 mm square dial at latitude 45 degrees north, horizontal, or inclined by the
// given angle towards the south (45 degrees: a polar dial).
void setEveryOption(Dial& dial, double inclination) {
  DialState& s = dial.state;
  s.setSquare(200);
  s.gnomonHeight = s.finalGnomonHeight = 30;
  s.gridSide = 20;
  s.latitude = 45;
  s.longitude = -2.35;
  s.timeZone = 1;
  s.timeZoneSet = true;
  s.options.Limite.checked = true;
  s.options.Mijou = {true, true};
  s.simDeclination = 0;
  s.simInclination = inclination;
  s.simRotation = 0;
  s.instantDate[3] = 45097;
  s.instantTime[3] = 10.5 / 24;
  orientFromSimulation(dial);
  test::showEveryElement(s.display, false);
}

void BM_FullRedrawEveryOption(benchmark::State& bench) {
  ensureGuiApplication();
  HeadlessHost host;
  Dial dial(host);
  setEveryOption(dial, static_cast<double>(bench.range(1)));
  RasterCanvas canvas;
  std::string memo;
  DialDrawing drawing(dial, canvas, memo);
  drawing.resizeBitmap(800, 800);
  const bool text = bench.range(0) != 0;
  for (auto _ : bench) {
    drawing.drawDial(text, false, false);
    benchmark::DoNotOptimize(canvas.image().constBits());
  }
}
BENCHMARK(BM_FullRedrawEveryOption)
    ->ArgsProduct({{0, 1}, {0, 45}})
    ->ArgNames({"text", "inclination"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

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
    drawing.drawTestDial();
    benchmark::DoNotOptimize(canvas.image().constBits());
  }
}
BENCHMARK(BM_TestDialEveryOption)->Unit(benchmark::kMillisecond);

}  // namespace
