// A redraw takes back the suns of the last drawing's curves only while their inputs are
// bit-identical: after any change of date, time, place, clock, refraction or orientation
// the drawing is exactly the one a new drawing of the same dial makes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "drawing/dial_fixture.h"

namespace helvor {
namespace {

using test::CanvasCall;
using test::DialFixture;
using test::RecordingCanvas;

bool sameCall(const CanvasCall& a, const CanvasCall& b) {
  return a.kind == b.kind && a.pen.colour == b.pen.colour && a.pen.style == b.pen.style &&
         a.pen.width == b.pen.width && a.points == b.points && a.pixels == b.pixels && a.text == b.text;
}

bool sameCalls(const std::vector<CanvasCall>& a, const std::vector<CanvasCall>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!sameCall(a[i], b[i])) return false;
  return true;
}

// The calls of one full drawing with its report.
std::vector<CanvasCall> drawn(DialDrawing& drawing, RecordingCanvas& canvas) {
  canvas.calls.clear();
  drawing.drawDial(true, false, false);
  return canvas.calls;
}

struct Change {
  const char* name;
  std::function<void(Dial&)> apply;
};

// Every option on, with the complete location (zone time at the place's longitude) so that
// the analemmas depend on the time zone too, and the solar-time option off.
void setUpDial(DialFixture& f, bool gnomon) {
  f.setUp({45, 10, 0, 0});
  f.everyOption(gnomon);
  DialState& s = f.state();
  s.longitude = -2.35;
  s.timeZone = 1;
  s.timeZoneSet = true;
  s.options.Locc = {true, true};
  orientFromSimulation(f.dial);
}

const std::vector<Change>& changes() {
  static const std::vector<Change> table = {
      {"date", [](Dial& d) { d.state.instantDate[3] += 40; }},
      {"time", [](Dial& d) { d.state.instantTime[3] = 15.25 / 24; }},
      {"time zone", [](Dial& d) { d.state.timeZone = 2; }},
      {"longitude in solar time",
       [](Dial& d) {
         d.state.options.Hvrai.checked = true;
         d.state.longitude = 7.5;
       }},
      {"latitude",
       [](Dial& d) {
         d.state.latitude = 52;
         orientFromSimulation(d);
       }},
      {"southern place",
       [](Dial& d) {
         d.state.latitude = -33;
         orientFromSimulation(d);
       }},
      {"refraction off", [](Dial& d) { d.state.display.Refrac1.checked = false; }},
      {"complete location off", [](Dial& d) { d.state.options.Locc.checked = false; }},
      {"declination",
       [](Dial& d) {
         d.state.simDeclination = -35;
         orientFromSimulation(d);
       }},
      {"inclination",
       [](Dial& d) {
         d.state.simInclination = 60;
         orientFromSimulation(d);
       }},
      {"rotation",
       [](Dial& d) {
         d.state.simRotation = 12;
         orientFromSimulation(d);
       }},
  };
  return table;
}

TEST(CurveSuns, ARedrawAfterAnyChangeIsTheDrawingOfANewDrawing) {
  for (const bool gnomon : {false, true}) {
    for (const Change& change : changes()) {
      SCOPED_TRACE(std::string(change.name) + (gnomon ? ", gnomon with bent hour lines" : ", polar style"));
      DialFixture f;
      setUpDial(f, gnomon);
      const std::vector<CanvasCall> before = drawn(f.drawing, f.canvas);
      // Drawn twice with the same inputs: the second takes its suns back, unchanged.
      ASSERT_TRUE(sameCalls(drawn(f.drawing, f.canvas), before));
      change.apply(f.dial);
      const std::vector<CanvasCall> after = drawn(f.drawing, f.canvas);
      EXPECT_FALSE(sameCalls(after, before)) << "the change moves nothing: the case tests nothing";

      RecordingCanvas freshCanvas;
      std::string memo;
      DialDrawing fresh(f.dial, freshCanvas, memo);
      fresh.resizeBitmap(f.canvas.width, f.canvas.height);
      EXPECT_TRUE(sameCalls(after, drawn(fresh, freshCanvas)));
    }
  }
}

}  // namespace
}  // namespace helvor
