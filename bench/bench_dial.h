#pragma once
// What the benchmarks share: a GUI application for the raster canvas's font, a dial drawn
// with every display option on, and its redraw at 800 x 800.

#include <benchmark/benchmark.h>
#include <QGuiApplication>

#include <string>

#include "core/dial.h"
#include "core/headless_host.h"
#include "core/solution.h"
#include "drawing/dial_drawing.h"
#include "drawing/raster/raster_canvas.h"
#include "support/every_option.h"

namespace helvor::bench {

// The drawing font needs a GUI application; one is started for the whole run.
inline void ensureGuiApplication() {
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
inline void setEveryOption(Dial& dial, double inclination) {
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
  // Drawn as the simulation's command leaves it: a valid solution, which the drags need.
  s.solutionValid = true;
  test::showEveryElement(s.display, false);
}

// A dial with every display option on (see setEveryOption), on a host of its own, in a GUI
// application.
struct EveryOptionDial {
  explicit EveryOptionDial(double inclination) {
    ensureGuiApplication();
    setEveryOption(dial, inclination);
  }
  HeadlessHost host;
  Dial dial{host};
};

// Redraws the dial at 800 x 800 pixels, with the report when the first argument is 1.
inline void redrawAtEightHundred(benchmark::State& bench, Dial& dial) {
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

}  // namespace helvor::bench
