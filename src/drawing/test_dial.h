#pragma once
// The test page's dial: the simplified dial of the test page's plane and place, drawn
// straight from the formulas on a dial drawing's canvas so that it can be compared with
// the dial drawn from the solution.

namespace helvor {

class DialDrawing;

// Outline, hour lines with their labels, analemmas, the style's triangle laid down in the
// plane and the declination arcs, then painted on the window.  Reads the lit-hour limits
// of the test plane.
void drawTestDial(DialDrawing& drawing);

}  // namespace helvor
