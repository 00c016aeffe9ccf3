// Full redraw of a dial with every display option on, on an 800 x 800 raster bitmap, with
// the dial's clock in mean solar time or in zone time at the place (the complete location,
// whose analemmas take the sun of every hour line apart).  tools/speed_compare.sh builds it
// against a base commit too: it uses nothing but what every commit has.

#include <benchmark/benchmark.h>

#include "bench_dial.h"

namespace {

using namespace helvor;
using bench::EveryOptionDial;
using bench::redrawAtEightHundred;

void BM_FullRedrawEveryOption(benchmark::State& bench) {
  EveryOptionDial every(static_cast<double>(bench.range(1)));
  every.dial.state.options.Locc.checked = bench.range(2) != 0;
  redrawAtEightHundred(bench, every.dial);
}
BENCHMARK(BM_FullRedrawEveryOption)
    ->ArgsProduct({{0, 1}, {0, 45}, {0, 1}})
    ->ArgNames({"text", "inclination", "location"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
