// Full redraw at 800 x 800 of a dial with every display option on and every line family,
// six chosen dates and the summer-time numbers: the families are worked out once, the
// redraws draw what was kept.

#include <benchmark/benchmark.h>

#include "bench_dial.h"
#include "core/dial.h"

namespace {

using namespace helvor;

void BM_FullRedrawEveryFamily(benchmark::State& bench) {
  bench::EveryOptionDial every(static_cast<double>(bench.range(1)));
  Dial& dial = every.dial;
  DisplayOptions& d = dial.state.display;
  d.Italiques1.checked = d.Babyloniennes1.checked = d.Temporaires1.checked = true;
  d.Azimut1.checked = d.Hauteur1.checked = d.HeuresEte1.checked = true;
  dial.state.chosenDates = {
      {14, 2, "Saint-Valentin"}, {1, 5, ""}, {14, 7, "Fête nationale"}, {15, 8, ""}, {1, 11, ""},
      {25, 12, "Noël"}};
  bench::redrawAtEightHundred(bench, dial);
}
BENCHMARK(BM_FullRedrawEveryFamily)
    ->ArgsProduct({{0, 1}, {0, 45}})
    ->ArgNames({"text", "inclination"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
