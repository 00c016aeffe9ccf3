// Full redraw of a dial with every display option on, on an 800 x 800 raster bitmap.

#include <benchmark/benchmark.h>

#include <optional>
#include <span>
#include <string>

#include "bench_dial.h"
#include "core/dial.h"
#include "core/headless_host.h"
#include "drawing/dial_drawing.h"
#include "drawing/raster/raster_canvas.h"
#include "support/every_option.h"

namespace {

using namespace helvor;
using bench::ensureGuiApplication;
using bench::setEveryOption;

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

}  // namespace
