#pragma once
// The keyboard, the mouse and the wheel on the main window's drawing, without a window:
// the drawing focus with its red frame and the Tab cycle through the two memos and the
// drawing; the keys that move the foot of the final shadow-caster, change its height and
// step the current date and time; the free, time and date drags; the wheel; the step
// commit that writes the changed values back into the dialog's fields, marks the dial
// modified and redraws it; and the numbered image series of the "Séquence" option.
//
// The main window forwards its events in a few lines, in the model's own terms, and then
// shows what this model says:
//
//   key press:     after `commandShortcut` (command_keys.h) left the key unhandled:
//                  outcome = drawing.keyDown(key, modifiers, focus);
//                  key: `DrawingKey` of the toolkit's key (Tab, arrows, Page Up, Page
//                  Down, Home, End, Space, Backspace; `DrawingKey::Other` for any other
//                  key, Ctrl and Shift themselves included); a digit of the numeric
//                  keypad through `keypadKey(digit)`; focus: the memo holding the keyboard
//                  focus.  FocusReport and FocusComments move the focus to that memo;
//                  Handled with the drawing focused (`drawingFocused()`) moves it to the
//                  drawing; NotHandled lets the key go on.
//   key release:   drawing.keyUp(modifiers);
//   mouse press:   drawing.mouseDown(button, modifiers, x, y);
//   mouse move:    drawing.mouseMove(x, y);
//   mouse release: drawing.mouseUp();
//   wheel:         drawing.wheel(up, x, y);      one call per notch
//
// (`drawing` is `Model::interaction()`.)  Positions are pixels of the main window's client
// area; the drawing bitmap is painted at its top left corner, so they are pixels of the
// bitmap too.  The modifiers are those held at the moment of the event.  The main window
// counts as active while the data-entry dialog is not (`DialogModel::active`).  Whenever
// the screen cursor (`cursor()`) or the enabled state of the memos (`memosEnabled()`)
// change, the model asks the host to refresh the controls; whenever the bitmap is redrawn,
// to repaint the drawing.  Esc, the Ctrl shortcuts of the compute commands and Tab without
// a drawn dial are `commandShortcut`'s.
//
// Every step acts only on a valid solution, outside the desktop dial, and keeps the foot
// of the caster on the dial, its height above zero and every value finite.

#include <string>

#include "ui/model/command_keys.h"
#include "ui/model/dialog.h"
#include "ui/model/workspace.h"

namespace helvor {

class DialDrawing;

enum class DrawingKey { Other, Tab, Left, Right, Up, Down, PageUp, PageDown, Home, End, Space, Backspace };

// A digit key of the numeric keypad acts as the cursor key printed on it: 1 End, 2 Down,
// 3 Page Down, 4 Left, 6 Right, 7 Home, 8 Up, 9 Page Up; the other digits as no key.
DrawingKey keypadKey(int digit);

struct KeyModifiers {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
};

enum class MouseButton { Left, Right, Middle };

// The screen cursor over the main window; during a drag it tells the drag's mode.
enum class CursorShape {
  Default,
  SizeAll,         // free drag: the foot of the final shadow-caster follows the pointer
  SizeWestEast,    // Ctrl held: horizontal drag of the time, the drawing width a day
  SizeNorthSouth,  // Shift held: vertical drag of the date, the drawing height a year
};

class DrawingInteraction {
 public:
  // `drawing` gives the bitmap's size, margin and scales and writes the series' images; a
  // model without a canvas passes none (no bitmap, no images).
  DrawingInteraction(Workspace& workspace, DialogModel& dialog, DialDrawing* drawing)
      : ws_(workspace), dialog_(dialog), drawing_(drawing) {}
  DrawingInteraction(const DrawingInteraction&) = delete;
  DrawingInteraction& operator=(const DrawingInteraction&) = delete;

  // A key pressed while the main window or the dialog is active, with the keyboard focus
  // in `focus`.  With a drawn dial, Tab cycles the focus of the main window from the
  // report memo to the comments memo to the drawing; the other keys step the dial while
  // the drawing holds the focus.  During a drag the modifiers set the drag's mode.
  KeyOutcome keyDown(DrawingKey key, KeyModifiers modifiers, MainFocus focus);
  // A key released: during a drag the modifiers left set the drag's mode.
  void keyUp(KeyModifiers modifiers);
  // A press with the left button on the drawing takes the focus and starts a drag (Ctrl:
  // the time, else Shift: the date, else the caster's foot); any other press leaves the
  // drawing focus.
  void mouseDown(MouseButton button, KeyModifiers modifiers, int x, int y);
  void mouseMove(int x, int y);
  void mouseUp();
  // One notch of the wheel over the drawing: the final shadow-caster 10 % taller (up) or
  // shorter.
  void wheel(bool up, int x, int y);
  // The drawing gives up the keyboard (a Tab without a drawn dial): the memos are enabled.
  void leaveDrawingFocus() { setDrawingFocus(false); }
  // A press of the mouse on a memo or a label of the main window, enabled or greyed: the
  // drawing gives the keyboard up, and the memos are enabled again.
  void pressOutsideDrawing() { leaveDrawingFocus(); }

  CursorShape cursor() const { return cursor_; }
  bool dragging() const { return dragging_; }
  bool drawingFocused() const { return ws_.state().drawingFocused; }
  // The memos are disabled while the drawing holds the keyboard.
  bool memosEnabled() const { return !ws_.state().drawingFocused; }

 private:
  struct Bitmap {
    int width = 0;
    int height = 0;
    int marginPx = 0;
    double scaleX = 0;
    double scaleY = 0;
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  };
  Bitmap bitmap() const;
  bool mainWindowActive() const;
  bool canStep() const;

  KeyOutcome tabKey(MainFocus focus);
  void setDrawingFocus(bool focused);
  bool stepKey(DrawingKey key);
  void followModifiers(KeyModifiers modifiers);

  bool moveFoot(double x, double y, double rounding);
  bool scaleHeight(double factor);
  bool setDate(double date);
  bool setTime(double time);
  bool stepTime(double slots);
  void freeDrag(int x, int y);
  void dateDrag(int y);
  void timeDrag(int x);

  // The final shadow-caster becomes the one in use before it is moved or resized.
  void useFinalCaster();
  // The step commit: modified, redrawn with the report, and with `series` the image.
  void commitStep(bool series);
  void saveSeriesImage();
  void refreshControls();

  Workspace& ws_;
  DialogModel& dialog_;
  DialDrawing* drawing_;
  CursorShape cursor_ = CursorShape::Default;
  bool dragging_ = false;
  int dragLastX_ = 0;  // the pointer position of the last drag step
  int dragLastY_ = 0;
};

}  // namespace helvor
