#pragma once
// Every element of the drawing switched on, and a canvas that keeps nothing: shared by the
// drawing tests, the benchmarks and the development tools.

#include <array>
#include <span>
#include <string>

#include "core/dial_state.h"
#include "drawing/blank_canvas.h"

namespace helvor::test {

// Ten-minute lines, all sign arcs, the date and month arcs, both analemma halves,
// refraction, shadow, grid, axes, horizon and the two points; a gnomon or a polar style,
// the hour lines limited for the gnomon.
inline void showEveryElement(DisplayOptions& d, bool gnomon) {
  d.LhLim.checked = gnomon;
  d.Style1.checked = !gnomon;
  d.Gnomon1.checked = gnomon;
  d.HiverPrintemps1.checked = d.EteAutomne1.checked = true;
  d.MenDat.checked = d.HiverPrintemps2.checked = d.EteAutomne2.checked = true;
  d.N2points1.checked = d.Axes1.checked = d.Carreaux1.checked = true;
  d.Horizon1 = {true, true};
  d.Refrac1 = {true, true};
  d.Ombre1.checked = true;
  d.N10min.checked = true;
  d.hourDivisions = 6;
  d.SgTou.checked = true;
  d.signArcs = 7;
}

// Every element on together with what the elements need: a 50 mm grid, the drawing
// limited to the useful part (the horizon line), the mid-day time at noon (refraction) and
// the current instant at 10:30 on 21 June 2017 (the shadow and the date arc).
inline void showEveryElementWithItsInputs(DialState& s, bool gnomon) {
  s.gridSide = 50;
  s.options.Limite.checked = true;
  s.options.Mijou = {true, true};
  s.midDayTime = 0.5;
  s.instantDate[3] = 42907;  // 21 June 2017
  s.instantTime[3] = 10.5 / 24;
  showEveryElement(s.display, gnomon);
}

// A canvas that paints nothing; texts are 7 pixels a character.
class NullCanvas : public BlankCanvas {
 public:
  TextExtent textExtent(const std::string& text) override { return {7 * static_cast<int>(text.size()), 12}; }
};

}  // namespace helvor::test
