// Development tool: the full plane sweep.  Every latitude band from pole to pole, every
// declination and inclination every STEP degrees (default 7.5), four rotations, a style
// and a gnomon: each plane traced, drawn with every element, reported, and solved back
// from two simulated shadows.  Prints the counts, the faults found and the time per plane.
//
//   plane_sweep [STEP]

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "support/plane_sweep.h"

int main(int argc, char** argv) {
  using namespace helvor;
  const double step = argc > 1 ? std::atof(argv[1]) : 7.5;
  if (!(step >= 1 && step <= 90)) {
    std::fprintf(stderr, "usage: plane_sweep [STEP]  (degrees, 1 to 90)\n");
    return 2;
  }
  const double latitudes[] = {-90, -80,  -66.5, -55, -45, -35,  -23.4, -10, 0,
                              10,  23.4, 35,    45,  55,  66.5, 80,    90};
  const double rotations[] = {0, 90, 180, 270};
  const std::vector<test::SweepPlane> planes = test::sweepGrid(latitudes, step, rotations);
  long elements = 0, unlit = 0, solved = 0, faulty = 0;
  const auto start = std::chrono::steady_clock::now();
  for (const test::SweepPlane& p : planes) {
    const test::SweepOutcome outcome = test::sweepPlane(p);
    elements += outcome.elements;
    unlit += outcome.unlit;
    solved += outcome.solved;
    if (outcome.faults.empty()) continue;
    ++faulty;
    for (const std::string& fault : outcome.faults)
      std::printf("latitude %g declination %g inclination %g rotation %g %s: %s\n", p.latitude, p.declination,
                  p.inclination, p.rotation, p.gnomon ? "gnomon" : "style", fault.c_str());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const auto count = static_cast<double>(planes.size());
  std::printf("planes: %zu (%zu latitudes, every %g degrees, 4 rotations, style and gnomon)\n", planes.size(),
              std::size(latitudes), step);
  std::printf("drawing elements: %ld (%.0f per plane)\n", elements, elements / count);
  std::printf("solved back from two shadows: %ld; never lit for two observations: %ld\n", solved, unlit);
  std::printf("planes with a fault: %ld\n", faulty);
  std::printf("time: %.1f s, %.3f ms per plane\n", seconds, 1000 * seconds / count);
  return faulty == 0 ? 0 : 1;
}
