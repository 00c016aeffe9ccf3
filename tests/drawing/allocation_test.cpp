// The sampled curves allocate nothing: a drawing with every curve on allocates exactly as
// much as the same drawing without them.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/test_page.h"
#include "drawing/dial_fixture.h"
#include "drawing/test_dial.h"

namespace {
// Counts every call of the replaced global operator new made anywhere in the program. It is
// atomic, so allocations made on any thread are counted.
std::atomic<long long> allocationCount{0};
}  // namespace

// Each allocation increments the counter before it reaches malloc. A zero size is asked of malloc
// as one byte, so that a usable pointer comes back. A failed malloc throws bad_alloc, as the
// standard operator does.
void* operator new(std::size_t size) {
  ++allocationCount;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Both the plain and the sized delete must free, because every block comes from the malloc above.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace helvor {
namespace {

// Counts only the second of two identical drawings. Comparing the same dial with its curves on and
// off leaves just the curves' own allocations as the difference.
long long allocationsOfOneDrawing(bool curves, bool locatedClock) {
  test::DialFixture f;
  f.setUp({45, 0, 45, 0});
  f.everyOption();
  DialState& s = f.state();
  // The located case sets a zone of 1 and a longitude of -5, with Mijou and Locc on, so that
  // setting is measured too.
  if (locatedClock) {
    s.options.Mijou = {false, true};
    s.options.Locc = {true, true};
    s.timeZone = 1;
    s.longitude = -5;
  }
  DisplayOptions& d = s.display;
  d.HiverPrintemps1.checked = d.EteAutomne1.checked = curves;
  d.MenDat.checked = d.HiverPrintemps2.checked = d.EteAutomne2.checked = curves;
  d.Ombre1.checked = curves;
  // Seven sign arcs when the curves are on, none when they are off.
  d.signArcs = curves ? 7 : 0;
  test::NullCanvas canvas;
  std::string memo;
  DialDrawing drawing(f.dial, canvas, memo);
  drawing.resizeBitmap(800, 800);
  drawing.drawDial(false, false, false);  // a first drawing may size what it keeps
  const long long before = allocationCount;
  drawing.drawDial(false, false, false);
  return allocationCount - before;
}

TEST(DrawingAllocations, CurvesAllocateNothing) {
  // Checks both without and with the located clock, since the curves take other inputs in each
  // case.
  for (bool located : {false, true}) {
    EXPECT_EQ(allocationsOfOneDrawing(true, located), allocationsOfOneDrawing(false, located)) << located;
  }
}

// The test page's dial: its analemmas and declination arcs allocate nothing either.
long long allocationsOfOneTestDial(bool curves) {
  test::DialFixture f;
  f.setUp({45, 0, 45, 0});
  DialState& s = f.state();
  s.testLatitude = 0.8;
  s.testInclination = 0.7;
  testLitHours(s);
  s.display.HiverPrintemps1.checked = curves;
  s.display.SgTou.checked = curves;
  test::NullCanvas canvas;
  std::string memo;
  DialDrawing drawing(f.dial, canvas, memo);
  drawing.resizeBitmap(800, 800);
  // The first drawing is left out of the count, as in allocationsOfOneDrawing.
  drawTestDial(drawing);
  const long long before = allocationCount;
  drawTestDial(drawing);
  return allocationCount - before;
}

TEST(DrawingAllocations, TestDialCurvesAllocateNothing) {
  EXPECT_EQ(allocationsOfOneTestDial(true), allocationsOfOneTestDial(false));
}

}  // namespace
}  // namespace helvor
