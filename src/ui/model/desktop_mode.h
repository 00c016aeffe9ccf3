#pragma once
// The rules of the desktop dial that need no window: the window-state code recorded in
// the desktop-dial file and the order in which the windows come back when the desktop
// dial is left.  The mode change itself is `Model::toggleDesktopMode`.

namespace helvor {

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
