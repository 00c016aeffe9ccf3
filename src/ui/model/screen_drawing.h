#pragma once
// The main window's drawing: the dial drawn on the program's canvas, fitted to the free
// area of the window layout.  The model's one drawing port when it draws on a canvas;
// tests put a recording port in its place.

#include <functional>
#include <string>

#include "core/dial.h"
#include "drawing/canvas.h"
#include "drawing/dial_drawing.h"
#include "ui/model/window_layout.h"
#include "ui/model/workspace.h"

namespace helvor {

class ScreenDrawing final : public DrawingPort {
 public:
  // `reportMemo` is the report memo's text, which a drawing with text composes;
  // `showMainWindow` brings the main window to the front.
  ScreenDrawing(Dial& dial, Canvas& canvas, std::string& reportMemo, const WindowLayout& layout,
                std::function<void()> showMainWindow);

  DialDrawing& drawing() { return drawing_; }

  void drawDial(bool text, bool show, bool highlight) override;
  void clearDrawing() override;
  // Fits the bitmap into the free area of the layout, redraws or clears, repaints.
  void fitDrawing() override;
  void showMainWindow() override { showMainWindow_(); }

 private:
  Dial& dial_;
  DialDrawing drawing_;
  const WindowLayout& layout_;
  std::function<void()> showMainWindow_;
};

}  // namespace helvor
