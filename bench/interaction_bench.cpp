// A drag step on the drawing of a maximized main window on a 1920 x 1080 screen: the
// change of the dial, its full redraw with every display option on and the report, on the
// raster canvas, finished and ready to be copied to the window.

#include <benchmark/benchmark.h>

#include "bench_dial.h"
#include "core/headless_host.h"
#include "drawing/raster/raster_canvas.h"
#include "ui/model/model.h"

namespace {

using namespace helvor;

// The client area of a window maximized on a 1920 x 1080 screen, below its title bar and
// menu bar.
constexpr int kClientWidth = 1920;
constexpr int kClientHeight = 1080 - 24 - 24;

// range(0): 0 the free drag (the caster's foot), 1 the time drag (Ctrl), 2 the date drag
// (Shift).
void BM_DragStepMaximized(benchmark::State& state) {
  bench::ensureGuiApplication();
  HeadlessHost host;
  RasterCanvas canvas;
  Model model(host, canvas, ".");
  bench::setEveryOption(model.dial(), 0);
  model.state().lastCommand = 3;
  model.FormResize(kClientWidth, kClientHeight);
  model.drawDial(true, true, false);
  DrawingInteraction& drawing = model.interaction();
  const int mode = static_cast<int>(state.range(0));
  const KeyModifiers held{mode == 1, mode == 2, false};
  const int x = canvas.image().width() / 2;
  const int y = canvas.image().height() / 2;
  drawing.mouseDown(MouseButton::Left, held, x, y);
  int step = 0;
  for (auto _ : state) {
    // Back and forth by a pixel, so that the dial stays where it is.
    const int d = (++step % 2) == 0 ? 0 : 1;
    drawing.mouseMove(x + d, y + d);
    benchmark::DoNotOptimize(canvas.image().constBits());
  }
  state.counters["width"] = canvas.image().width();
  state.counters["height"] = canvas.image().height();
}
BENCHMARK(BM_DragStepMaximized)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("mode")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
