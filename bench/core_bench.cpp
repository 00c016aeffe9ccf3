// Hot paths of the engine: the sun direction in the dial frame, computed for every
// sample point of every curve, and the dial solution from two shadow observations.

#include <benchmark/benchmark.h>

#include "core/dial.h"
#include "core/format.h"
#include "core/headless_host.h"
#include "core/solution.h"
#include "core/sun.h"

namespace helvor {
namespace {

// A wall declining 20 degrees east, leaning back 15 degrees, in Paris, with complete
// location; its shadows at two instants of May simulated to the 0.1 mm.
void parisWall(Dial& dial) {
  DialState& s = dial.state;
  s.options.Limite.checked = true;
  s.options.Locc = {true, true};
  s.latitude = 48.85;
  s.longitude = -2.35;
  s.timeZone = 1;
  s.simDeclination = -20;
  s.simInclination = 75;
  s.simRotation = 10;
  s.gnomonHeight = 100;
  s.setSquare(600);
  s.lastCommand = 2;
  const double may10 = dayNumber(2021, 5, 10);
  s.instantDate = {0, may10, may10 + 30, may10};
  s.instantTime = {0, 10.0 / 24, 15.0 / 24, 0.5};
  simulateShadows(dial);
  orientFromSimulation(dial);
}

void BM_SunInDialFrame(benchmark::State& state) {
  HeadlessHost host;
  Dial dial(host);
  parisWall(dial);
  const bool refract = state.range(0) != 0;
  const double date = dial.state.instantDate[1];
  double hours = 4;
  for (auto _ : state) {
    sunInDialFrame(dial.state, refract, date, hours);
    benchmark::DoNotOptimize(dial.state.sunVec);
    hours = hours < 20 ? hours + 0.01 : 4;
  }
}
BENCHMARK(BM_SunInDialFrame)->Arg(0)->Arg(1)->ArgName("refract");

void BM_SolveFromShadows(benchmark::State& state) {
  HeadlessHost host;
  Dial dial(host);
  parisWall(dial);
  for (auto _ : state) {
    const bool solved = solveFromShadows(dial);
    benchmark::DoNotOptimize(solved);
    benchmark::DoNotOptimize(dial.state.orientAlpha);
  }
}
BENCHMARK(BM_SolveFromShadows);

}  // namespace
}  // namespace helvor
