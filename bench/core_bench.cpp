// Hot paths of the engine: the sun direction in the dial frame, computed for every
// sample point of every curve, the dial solution from two shadow observations with the
// accuracy of its marks, and the advice on when to mark them.

#include <benchmark/benchmark.h>

#include <cmath>

#include "core/accuracy.h"
#include "core/dial.h"
#include "core/format.h"
#include "core/headless_host.h"
#include "core/solution.h"
#include "core/sun.h"
#include "core/survey_fit.h"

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
    benchmark::DoNotOptimize(sunInDialFrame(dial.state, refract, date, hours));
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

// Thirty marks of the Paris wall over ten days of May, three a day, each coordinate off by up
// to 0.4 mm: points 1 and 2 and 28 further marks.
void parisSurvey(Dial& dial) {
  parisWall(dial);
  DialState& s = dial.state;
  const Matrix3 plane = orientationMatrix(s.orientation());
  const Vec3 zenith = placeZenith(s.latitude * 3.14159265358979323846 / 180, placeMeridian(s));
  const double may10 = dayNumber(2021, 5, 10);
  s.furtherMarks.clear();
  for (int i = 0; i < kMaxSurveyMarks; ++i) {
    const double date = may10 + i / 3, time = (10.0 + 2.5 * (i % 3)) / 24;
    const PredictedTip tip = predictedTip(plane, s.gnomonHeight, observedSun(s, date, time, zenith).position);
    const double x = tip.tip.x + 0.4 * std::sin(i * 1.7), y = tip.tip.y + 0.4 * std::cos(i * 2.3);
    if (i < 2) {
      s.instantDate[i + 1] = date;
      s.instantTime[i + 1] = time;
      s.shadowX[i + 1] = x;
      s.shadowY[i + 1] = y;
    } else {
      s.furtherMarks.push_back({date, time, x, y, true, true, true, true});
    }
  }
  s.markingAccuracy = 0.5;
  s.lastCommand = 1;
}

// The whole solution from 30 marks: the least-squares fit, its standard errors at the
// hour lines' ends, the residuals, the fit without a flagged mark and the report sections.
void BM_SolveFromThirtyMarks(benchmark::State& state) {
  HeadlessHost host;
  Dial dial(host);
  parisSurvey(dial);
  dial.state.fitGnomonHeight = state.range(0) != 0;
  for (auto _ : state) {
    const bool solved = solveFromShadows(dial);
    benchmark::DoNotOptimize(solved);
    benchmark::DoNotOptimize(dial.state.orientAlpha);
  }
}
BENCHMARK(BM_SolveFromThirtyMarks)->Arg(0)->Arg(1)->ArgName("fitHeight")->Unit(benchmark::kMicrosecond);

// The accuracy alone: ten moved solutions compared with the solved one at the hour-line
// ends on the dial's edge.
void BM_DialAccuracy(benchmark::State& state) {
  HeadlessHost host;
  Dial dial(host);
  parisWall(dial);
  DialState& s = dial.state;
  const double h0 = placeMeridian(s);
  const Vec3 zenith = placeZenith(s.latitude * 3.14159265358979323846 / 180, h0);
  const MarkingSetup setup{{s.gnomonHeight, s.shadowX[1], s.shadowY[1], s.shadowX[2], s.shadowY[2]},
                           observedSun(s, s.instantDate[1], s.instantTime[1], zenith).position,
                           observedSun(s, s.instantDate[2], s.instantTime[2], zenith).position,
                           dialGeometry(s, h0)};
  const Orientation solved{s.orientAlpha, s.orientBeta, s.orientGamma};
  for (auto _ : state) {
    const DialAccuracy a = dialAccuracy(setup, solved, 1);
    benchmark::DoNotOptimize(a.edgeError);
  }
}
BENCHMARK(BM_DialAccuracy);

// The advice of the menu: four separations and the search, on a 5-minute step, for the
// earliest good second mark.
void BM_MarkingAdvice(benchmark::State& state) {
  HeadlessHost host;
  Dial dial(host);
  parisWall(dial);
  dial.state.solutionValid = true;
  dial.state.gnomonHeightSet = true;
  dial.state.dateSet[1] = dial.state.timeSet[1] = true;
  for (auto _ : state) {
    const MarkingAdvice advice = markingAdvice(dial);
    benchmark::DoNotOptimize(advice.earliestTime);
  }
}
BENCHMARK(BM_MarkingAdvice)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace helvor
