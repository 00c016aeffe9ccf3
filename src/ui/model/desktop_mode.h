#pragma once
// The rules of the desktop dial that need no window: the window-state code recorded in
// the desktop-dial file, where the compact window goes on the screen, and the order in
// which the windows come back when the desktop dial is left.  The mode change itself is
// `Model::toggleDesktopMode`.

#include "files/desktop_file.h"
#include "ui/model/window_frame.h"

namespace helvor {

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// Where the desktop dial comes up and how small it may get on this screen.  The recorded
// desktop bounds (from the desktop-dial file or an earlier entry of the run) are kept when
// the window they give is at least `minimum`, no larger than the screen and at least
// partly on it; any other numbers give the default placement: the start size of the
// desktop dial, grown to the minimum, where the normal window stands, moved onto the
// screen.  A minimum larger than the screen is reduced to the screen.
struct DesktopPlacement {
  WindowBounds bounds;
  MinimumSize minimum;
};
DesktopPlacement placeDesktopDial(const WindowGeometry& recorded, MinimumSize minimum, ScreenSize screen);

// +4 when the data-entry dialog is visible, +2 more when it is the active window, +1 when
// the main window is maximized.
int windowStateCode(bool dialogVisible, bool dialogActive, bool maximized);
// A recorded maximized main window.
bool wasMaximized(int windowStateCode);

// How the windows come back from the desktop dial.
enum class ReturnOrder {
  MainOnly,        // the dialog was hidden
  DialogThenMain,  // the dialog was visible behind the main window
  MainThenDialog,  // the dialog was the active window: it ends in front
};
ReturnOrder returnOrder(int windowStateCode);

}  // namespace helvor
