// Development tool: draws a few typical dials with every display option on and writes
// each drawing as a PNG and its report as a text file.
//
//   render_dial OUTDIR [SIZE] [gnomon|limited]
//
// SIZE is the side of the square bitmap in pixels (default 800); "gnomon" draws with a
// straight gnomon and hour lines limited to their useful part (bent by refraction)
// instead of a polar style; "limited" keeps the style and limits its hour lines.

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/dial.h"
#include "core/headless_host.h"
#include "core/solution.h"
#include "drawing/dial_drawing.h"
#include "drawing/raster/raster_canvas.h"
#include "support/every_option.h"

namespace {

using namespace helvor;

struct Plane {
  const char* name;
  double latitude;     // degrees north
  double declination;  // degrees, west positive
  double inclination;  // degrees from the horizontal
  double rotation;     // degrees
};

void setEveryOption(DialState& s, bool gnomon, bool limited) {
  s.setSquare(200);
  s.gnomonHeight = s.finalGnomonHeight = 30;
  s.gridSide = 50;
  s.options.Limite.checked = true;
  s.options.Locc = {true, true};
  s.timeZone = 1;
  s.timeZoneSet = true;
  s.longitude = -2.35;
  s.instantDate[3] = 45097;  // 20 June 2023
  s.instantTime[3] = 10.5 / 24;
  s.shadowX = {0, 20, -30};
  s.shadowY = {0, 10, 40};
  s.shadowXSet = {false, true, true};
  s.shadowYSet = {false, true, true};
  test::showEveryElement(s.display, gnomon);
  s.display.LhLim.checked = gnomon || limited;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: render_dial OUTDIR [SIZE] [gnomon]\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const std::string dir = argv[1];
  const int size = argc > 2 ? std::atoi(argv[2]) : 800;
  const std::string mode = argc > 3 ? argv[3] : "";
  const bool gnomon = mode == "gnomon";
  const bool limited = mode == "limited";

  const Plane planes[] = {
      {"horizontal", 45, 0, 0, 0}, {"south_wall", 45, 0, 90, 0},   {"declining_wall", 45, 40, 90, 0},
      {"polar", 45, 0, 45, 0},     {"equatorial", 45, 180, 45, 0}, {"austral_horizontal", -35, 0, 0, 0},
  };
  for (const Plane& plane : planes) {
    HeadlessHost host;
    Dial dial(host);
    DialState& s = dial.state;
    setEveryOption(s, gnomon, limited);
    s.latitude = plane.latitude;
    s.latitudeSet = true;
    s.simDeclination = plane.declination;
    s.simInclination = plane.inclination;
    s.simRotation = plane.rotation;
    orientFromSimulation(dial);

    RasterCanvas canvas;
    std::string memo;
    DialDrawing drawing(dial, canvas, memo);
    drawing.resizeBitmap(size, size);
    drawing.drawDial(true, true, false);
    const std::string base = dir + "/" + plane.name + (mode.empty() ? "" : "_" + mode);
    if (!canvas.writePng(base + ".png")) std::fprintf(stderr, "cannot write %s.png\n", base.c_str());
    std::ofstream(base + ".txt", std::ios::binary) << memo;
  }
  return 0;
}
