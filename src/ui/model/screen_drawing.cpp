/*
 * ScreenDrawing forwards the drawing port's calls to a DialDrawing bound to the dial, canvas and
 * report memo. Fitting resizes that drawing's bitmap to the window layout, then draws the dial
 * again when the solution is valid or clears it, and finally asks the dial's host to repaint.
 */
#include "ui/model/screen_drawing.h"

#include <utility>

namespace helvor {

ScreenDrawing::ScreenDrawing(Dial& dial, Canvas& canvas, std::string& reportMemo, const WindowLayout& layout,
                             std::function<void()> showMainWindow)
    : dial_(dial),
      drawing_(dial, canvas, reportMemo),
      layout_(layout),
      showMainWindow_(std::move(showMainWindow)) {}

void ScreenDrawing::drawDial(bool text, bool show, bool highlight) {
  // The drawing composes the report memo itself, in the workspace's text.
  drawing_.drawDial(text, show, highlight);
}

void ScreenDrawing::clearDrawing() {
  drawing_.clearBitmap();
  dial_.host.repaintDrawing();
}

void ScreenDrawing::fitDrawing() {
  const int margin = drawing_.view().marginPx();
  // The room is taken from the report memo's left edge and the comments memo's top, with the
  // drawing's margin. When fitBitmap returns false, nothing is redrawn or repainted.
  if (!drawing_.fitBitmap(availableForDial(layout_.report.left, margin),
                          availableForDial(layout_.comments.top, margin)))
    return;
  const DialState& s = dial_.state;
  if (s.solutionValid)
    drawing_.drawDial(false, true, s.drawingFocused);
  else
    drawing_.clearBitmap();
  dial_.host.repaintDrawing();
}

}  // namespace helvor
