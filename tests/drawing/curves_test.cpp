// The sampled curves follow the sun model exactly: every drawn polyline is the run of
// visible shadow pieces between consecutive samples of sunInDialFrame.

#include <gtest/gtest.h>

#include <functional>

#include "core/sun.h"
#include "drawing/dial_fixture.h"

namespace helvor {
namespace {

using test::CanvasCall;
using test::DialFixture;
using Runs = std::vector<std::vector<Point2>>;

// The polylines of one sampled curve, built from the sun model sample by sample.
Runs expectedRuns(DialFixture& f, int samples, const std::function<Vec3(int)>& sample) {
  // Takes the samples in consecutive pairs. A visible piece after a gap opens a run with both of
  // its ends, and each further visible piece adds only its second end, so the drawn pieces must
  // join end to end. A pair with no visible piece closes the run. Example: pieces for pairs (0,1)
  // and (1,2), none for (2,3), then one for (3,4) give two runs, [p01.end1, p01.end2, p12.end2]
  // and [p34.end1, p34.end2].
  Runs runs;
  bool open = false;
  Vec3 previous;
  for (int i = 0; i < samples; ++i) {
    const Vec3 current = sample(i);
    // The first sample has no predecessor, so it only becomes `previous`.
    if (i > 0) {
      if (const std::optional<Segment> piece = f.drawing.shadowPiece(previous, current)) {
        if (!open) runs.push_back({piece->end1});
        runs.back().push_back(piece->end2);
        open = true;
      } else {
        open = false;
      }
    }
    previous = current;
  }
  return runs;
}

// Lists the polylines drawn in this colour in drawing order, so the comparison also checks the
// order of the runs.
Runs drawnRuns(const DialFixture& f, Colour colour) {
  Runs runs;
  for (const CanvasCall& c : f.canvas.of(CanvasCall::Kind::Polyline, colour)) runs.push_back(c.points);
  return runs;
}

class SampledCurves : public ::testing::Test {
 protected:
  void SetUp() override {
    f.setUp({50, 20, 60, 0});  // a declining, reclining plane: sun behind it and below the horizon
    DialState& s = f.state();
    s.options.Limite.checked = true;
    s.options.Mijou = {true, true};
    s.midDayTime = 0.5;
    s.display.Refrac1 = {true, true};
    s.display.hourDivisions = 2;
    f.drawing.styleGeometry();
  }
  DialFixture f;
};

TEST_F(SampledCurves, DateArcAsTheSunModelGivesIt) {
  DialState& s = f.state();
  s.display.MenDat.checked = true;
  s.display.Lighor1.checked = false;
  for (double date : {42725.0, 42907.0, 43000.0}) {  // December, June and September days
    s.instantDate[3] = date;
    f.canvas.calls.clear();
    f.drawing.drawDial(false, false, false);
    // Ninety-seven samples at i / 4 hours run from 0 h to 24 h in quarter-hour steps; i = 96 gives
    // 24.0.
    const Runs expected = expectedRuns(f, 97, [&](int i) { return sunInDialFrame(s, true, date, i / 4.0); });
    // An empty expectation would let an empty drawing pass, so at least one visible run is
    // required.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(drawnRuns(f, colours::kTeal), expected) << date;
  }
}

TEST_F(SampledCurves, AnalemmaHalvesAsTheSunModelGivesThem) {
  DialState& s = f.state();
  s.display.EteAutomne1.checked = true;
  s.display.HiverPrintemps1.checked = true;
  for (bool zoneClock : {false, true}) {
    s.options.Locc.checked = zoneClock;
    s.timeZone = zoneClock ? 1 : 0;
    f.canvas.calls.clear();
    f.drawing.drawDial(false, false, false);
    Runs julyToDecember, januaryToJune;
    const HourLineRange range = f.drawing.hourLineRange();
    // Follows the hour lines the drawing itself draws, skipping the same ones. With hourDivisions
    // at 2, line n stands for n / 2 hours; n = 27 gives 13.5 h. Each half takes 27 weekly samples.
    // The first half starts at 42908 and ends at 42908 + 26 * 7 = 43090, where the second half
    // starts.
    for (long long n = range.first; n <= range.last; ++n) {
      if (range.skipped(n)) continue;
      const double hours = n / 2.0;
      for (const Runs& r :
           {expectedRuns(f, 27, [&](int j) { return sunInDialFrame(s, true, 42908 + 7.0 * j, hours); })})
        julyToDecember.insert(julyToDecember.end(), r.begin(), r.end());
      for (const Runs& r :
           {expectedRuns(f, 27, [&](int j) { return sunInDialFrame(s, true, 43090 + 7.0 * j, hours); })})
        januaryToJune.insert(januaryToJune.end(), r.begin(), r.end());
    }
    ASSERT_FALSE(julyToDecember.empty());
    // The first half must come out in red and the second in blue, run for run, for both clocks.
    EXPECT_EQ(drawnRuns(f, colours::kRed), julyToDecember) << zoneClock;
    EXPECT_EQ(drawnRuns(f, colours::kBlue), januaryToJune) << zoneClock;
  }
}

}  // namespace
}  // namespace helvor
