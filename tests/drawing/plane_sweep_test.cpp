// A reduced plane sweep: planes of every kind at five latitude bands, traced, drawn with
// every element and reported, then solved back from two simulated shadows.

#include <gtest/gtest.h>

#include "support/plane_sweep.h"

namespace helvor {
namespace {

using test::SweepOutcome;
using test::SweepPlane;

std::string nameOf(const SweepPlane& p) {
  return "latitude " + showNumber(p.latitude) + ", declination " + showNumber(p.declination) +
         ", inclination " + showNumber(p.inclination) + ", rotation " + showNumber(p.rotation) +
         (p.gnomon ? ", gnomon" : ", style");
}

TEST(PlaneSweep, EveryPlaneDrawsOnTheBitmapAndSolvesBackFromItsShadows) {
  const double latitudes[] = {-75, -35, 0, 45, 80};
  const double rotations[] = {0, 90};
  int solved = 0;
  for (const SweepPlane& plane : test::sweepGrid(latitudes, 45, rotations)) {
    const SweepOutcome outcome = test::sweepPlane(plane);
    for (const std::string& fault : outcome.faults) ADD_FAILURE() << nameOf(plane) << ": " << fault;
    EXPECT_GT(outcome.elements, 0) << nameOf(plane);
    if (outcome.solved) ++solved;
  }
  EXPECT_GT(solved, 0);
}

// Planes that the sun lights on many days of the year: their shadows must be found and
// solved, not skipped as unlit.
TEST(PlaneSweep, SunlitPlanesAreAlwaysObservedAndSolved) {
  for (const SweepPlane& plane :
       {SweepPlane{45, 0, 0, 0, false}, SweepPlane{45, 0, 90, 0, true}, SweepPlane{-35, 180, 90, 90, false},
        SweepPlane{0, 45, 45, 0, true}, SweepPlane{80, -30, 0, 90, false}}) {
    const SweepOutcome outcome = test::sweepPlane(plane);
    EXPECT_TRUE(outcome.faults.empty()) << nameOf(plane);
    EXPECT_TRUE(outcome.solved) << nameOf(plane);
  }
}

}  // namespace
}  // namespace helvor
