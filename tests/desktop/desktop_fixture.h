#pragma once
// The desktop program on an X server with a window manager (tests/desktop/on_desktop.sh
// starts both): keys and clicks are real X events sent with xdotool, and the window
// manager frames, activates and stacks the windows.  Every step waits for what it
// expects, with a timeout long enough for a busy machine.

#include <QApplication>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "qt/qt_fixture.h"

namespace helvor::test {

class DesktopTest : public QtProgramTest {
 public:
  static constexpr int kPatience = 15000;  // milliseconds

  // Waits until `condition` holds.
  static bool waitFor(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, kPatience);
  }
  // Waits until `window` is the active window for the program and for the window manager
  // (which sends it the keys).
  static bool waitActiveOnDesktop(QWidget& window) {
    return waitFor(
        [&] { return QApplication::activeWindow() == &window && activeOnDesktop() == xWindow(window); });
  }
  // The X window that shows `window` now: the widget's own id goes stale once Qt makes
  // the native window anew for other window flags ("Toujours visible", the desktop dial).
  static WId xWindow(const QWidget& window);
  // The window the window manager has made active.
  static WId activeOnDesktop();
  // Keys as xdotool names them ("ctrl+e", "Escape", "alt+l"), pressed on the window that
  // has the keyboard.
  static void key(const char* keys);
  // Types a text on the window that has the keyboard (a text starting with "-" too).
  static void type(const std::string& text);
  // Asks the window manager to minimize a window, as its frame's button does.
  static void minimize(const QWidget& window);
  // A click of the left button at a point of a widget (its centre by default).
  static void click(QWidget* widget, QPoint at = QPoint(-1, -1));

  // Clicks the tab of a page of the dialog.
  void clickTab(int page);
  // The program's top-level windows as the window manager stacks them, bottom first.
  static std::vector<WId> stacking();
  // `upper` is stacked above `lower` (both shown).
  static bool above(const QWidget& upper, const QWidget& lower);
  // The actions the window manager allows on a window ("_NET_WM_ACTION_CLOSE", ...).
  static QStringList allowedActions(const QWidget& window);
  // The title the window manager shows for a window.
  static std::string shownTitle(const QWidget& window);
  // Saves the whole screen, window frames included, as NAME.png in the folder named by
  // HELVOR_DESKTOP_SHOTS (nothing without it).
  static void screenshot(const std::string& name);
  // The widget of that component name in either window.
  QWidget* named(const char* name) { return widget<QWidget>(name); }
};

}  // namespace helvor::test
