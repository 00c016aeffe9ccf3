// The desktop dial with the real windows: entering and leaving it, its clock, "Toujours
// visible", the ".hvb" file that carries both geometries from one run to the next, and
// the keys that do nothing while it is shown.

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>

#include "core/format.h"
#include "qt_fixture.h"
#include "support/temp_folder.h"

namespace helvor {
namespace {

using test::BoxWatcher;
using test::QtProgramTest;

// Adds two helpers to the program fixture: toggle() both enters and leaves the desktop dial, and
// bounds() reads the main window's geometry so a test can compare it before and after.
class DesktopDial : public QtProgramTest {
 protected:
  void toggle() {
    // The action is triggered directly instead of through its menu, so the same call works while
    // the menu bar is hidden in the desktop dial.
    program().menus().action("CadBur1")->trigger();
    // Lets queued events run so the window's new flags, size and drawing are in place before the
    // test reads them.
    QTest::qWait(20);
  }
  QRect bounds() { return form1().geometry(); }
};

TEST_F(DesktopDial, EnteringAndLeavingRestoresTheNormalWindow) {
  start({horizontalDialFileCopy()});
  // A known normal geometry, so that leaving the desktop dial can be checked to give exactly this
  // rectangle back.
  form1().setGeometry(60, 30, 700, 550);
  QTest::qWait(20);
  const QRect normal = bounds();
  toggle();
  ASSERT_TRUE(state().desktopMode);
  // Only the drawing: a tool window without menus and memos, the drawing filling it.
  EXPECT_EQ(form1().windowType(), Qt::Tool);
  EXPECT_FALSE(form1().menuBar()->isVisible());
  EXPECT_FALSE(form1().reportMemo()->isVisible());
  EXPECT_FALSE(form1().commentsMemo()->isVisible());
  // The desktop title is the file name without its ".hvd", after two spaces; the normal title
  // below has the program name before it and keeps the extension.
  EXPECT_EQ(form1().windowTitle().toStdString(), "  horizontal45");
  // The canvas picture must fit inside the smaller tool window, so the drawing is made again at
  // the desktop size.
  const QSize drawn = program().canvas().image().size();
  EXPECT_LE(drawn.width(), form1().width());
  EXPECT_LE(drawn.height(), form1().height());
  // The clock timer runs only in the desktop dial; it is checked again after leaving, when it must
  // have stopped.
  EXPECT_TRUE(program().host().timerActive(kDesktopClockTimer));

  toggle();
  ASSERT_FALSE(state().desktopMode);
  EXPECT_EQ(form1().windowType(), Qt::Window);
  EXPECT_TRUE(form1().menuBar()->isVisible());
  EXPECT_TRUE(form1().reportMemo()->isVisible());
  EXPECT_EQ(bounds(), normal);
  EXPECT_FALSE(program().host().timerActive(kDesktopClockTimer));
  EXPECT_EQ(form1().windowTitle().toStdString(), "Helvor   horizontal45.hvd");
}

TEST_F(DesktopDial, LeavingBringsBackAMaximizedWindowAndTheDialogInFront) {
  start({horizontalDialFileCopy()});
  bringUpDialog(0);
  form1().showMaximized();
  QTest::qWait(20);
  model().dialog().show(-1);  // the dialog in front, as the user left it
  program().refreshAll();
  // The dialog must be the active window before entering, so the test can check that leaving makes
  // it active again.
  ASSERT_TRUE(waitActive(form2()));
  toggle();
  ASSERT_TRUE(state().desktopMode);
  EXPECT_FALSE(form2().isVisible());
  toggle();
  EXPECT_TRUE(form1().isMaximized());
  EXPECT_TRUE(form2().isVisible());
  EXPECT_TRUE(waitActive(form2()));
}

TEST_F(DesktopDial, TheClockRedrawsTheShadowOfThePresent) {
  start({horizontalDialFileCopy()});
  // The present is a day number plus a fraction of a day: 10.0 / 24 is ten in the morning, and
  // 15.0 / 24 below is three in the afternoon.
  program().host().setPresent(dayNumber(2026, 6, 21) + 10.0 / 24);
  toggle();
  ASSERT_TRUE(state().desktopMode);
  // copy() keeps its own pixels, so the comparisons below are with the morning picture and not
  // with the canvas as it is redrawn.
  const QImage morning = program().canvas().image().copy();
  program().host().setPresent(dayNumber(2026, 6, 21) + 15.0 / 24);
  // The paint count before the tick lets the test wait for the widget itself to repaint, not only
  // for the canvas to change.
  const int paints = form1().drawing()->paintCount();
  program().host().timerTick(kDesktopClockTimer);  // the clock ticks
  EXPECT_NE(program().canvas().image(), morning);
  EXPECT_TRUE(QTest::qWaitFor([&] { return form1().drawing()->paintCount() > paints; }, 1000));
  // The same present again draws the same picture.
  program().host().setPresent(dayNumber(2026, 6, 21) + 10.0 / 24);
  program().host().timerTick(kDesktopClockTimer);  // the clock ticks
  // The same present giving the same pixels shows that the picture depends only on the present
  // time.
  EXPECT_EQ(program().canvas().image(), morning);
}

TEST_F(DesktopDial, StayOnTopIsSetAndClearedByItsMenuItem) {
  start({horizontalDialFileCopy()});
  toggle();
  QAction* onTop = program().menus().action("TjsVisible1");
  // The item is looked up by its name, so a missing item stops the test here instead of crashing
  // on the call below.
  ASSERT_NE(onTop, nullptr);
  onTop->trigger();
  EXPECT_TRUE(onTop->isChecked());
  EXPECT_TRUE(form1().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // In Qt, changing a widget's window flags hides it, so the window must be shown again after the
  // flag is set.
  EXPECT_TRUE(form1().isVisible());
  onTop->trigger();
  EXPECT_FALSE(onTop->isChecked());
  EXPECT_FALSE(form1().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // A third trigger leaves the item checked while the test leaves the desktop dial.
  onTop->trigger();
  // The normal window is never kept on top; the check mark stays for the next time.
  toggle();
  EXPECT_FALSE(form1().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(onTop->isChecked());
}

TEST_F(DesktopDial, KeysAndMouseOfTheWindowsDoNothingInTheDesktopDial) {
  start({horizontalDialFileCopy()});
  toggle();
  ASSERT_TRUE(state().desktopMode);
  // Records the text of every message box; an empty list at the end means none came up.
  BoxWatcher boxes;
  for (const auto& [key, modifiers] :
       {std::pair{Qt::Key_Escape, Qt::NoModifier}, std::pair{Qt::Key_M, Qt::ControlModifier},
        std::pair{Qt::Key_J, Qt::ControlModifier}, std::pair{Qt::Key_Tab, Qt::NoModifier}})
    QTest::keyClick(&form1(), key, modifiers);
  // Nor the mouse: a press on the drawing takes no keyboard and starts no drag.
  QWidget* drawing = form1().drawing();
  QTest::mousePress(drawing, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
  QTest::mouseMove(drawing, QPoint(60, 60));
  QTest::mouseRelease(drawing, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
  QTest::keyClick(drawing, Qt::Key_Right);
  EXPECT_FALSE(state().drawingFocused);
  // In the normal window, a click followed by Right moves the foot to 1; here it must stay at 0.
  EXPECT_EQ(state().finalGnomonX, 0);
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_FALSE(form2().isVisible());
  EXPECT_TRUE(state().desktopMode);
  // Neither the keys nor the drag may mark the dial as changed.
  EXPECT_FALSE(state().modified);
}

TEST_F(DesktopDial, AnHvbFileReopensAtTheRecordedGeometry) {
  const std::string dial = horizontalDialFileCopy();
  start({dial});
  toggle();
  // A size small enough that the window's minimum could enlarge it; the minimums are printed if
  // the check fails.
  form1().setGeometry(300, 250, 240, 260);
  QTest::qWait(20);
  const QRect desktop = bounds();
  EXPECT_EQ(desktop, QRect(300, 250, 240, 260)) << form1().minimumWidth() << " " << form1().minimumHeight();
  // Leaving writes the ".hvb" beside the dial file, under the dial's name.
  toggle();
  const std::string hvb = folder.path("horizontal45.hvb");
  ASSERT_FALSE(test::readFile(hvb).empty());

  // A new run opening the ".hvb" goes straight into the desktop dial where it was.
  BoxWatcher boxes;
  restart({hvb});
  // The first box's text is printed only when the check fails, and then there is at least one box.
  EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
  EXPECT_TRUE(state().desktopMode);
  EXPECT_EQ(bounds(), desktop);
}

TEST_F(DesktopDial, ABadHvbFileGivesAMessageAndAUsableWindow) {
  // The dial file beside it is missing.
  folder.write("lost.hvb", "HelvorBur1\n");
  {
    BoxWatcher boxes;
    start({folder.path("lost.hvb")});
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts.front().find("lost.hvd n'existe pas"), std::string::npos);
  }
  EXPECT_FALSE(state().desktopMode);
  EXPECT_TRUE(form1().isVisible());
  EXPECT_EQ(form1().windowType(), Qt::Window);
}

TEST_F(DesktopDial, AGeometryOffTheScreenOrOfNoSizeStillGivesAWindowOnTheScreen) {
  const std::string dial = horizontalDialFileCopy();
  struct Case {
    const char* what;
    int left, top, width, height;
  };
  for (const Case c : {Case{"far right", 50000, 40000, 300, 300}, Case{"far left", -9000, -9000, 300, 300},
                       Case{"no size", 100, 100, 0, 0}, Case{"negative size", 100, 100, -50, -80}}) {
    SCOPED_TRACE(c.what);
    // One value per line, each followed by a quoted label: the normal geometry, then the desktop
    // geometry from the case.
    test::writeFile(folder.path("horizontal45.hvb"),
                    "HelvorBur1\n100 'Left normal\n100 'Top normal\n700 'Width normal\n600 'Height normal\n"
                    "627 'MinWidth normal\n500 'MinHeight normal\n0 'Maximized normal\n" +
                        std::to_string(c.left) + " 'Left desktop\n" + std::to_string(c.top) +
                        " 'Top desktop\n" + std::to_string(c.width) + " 'Width desktop\n" +
                        std::to_string(c.height) + " 'Height desktop\n0 'StayOnTop desktop\n");
    // A separate program for each case, destroyed at the end of the loop body, so no case starts
    // from the window of the one before.
    qt::Program p(folder.folder());
    p.start({folder.path("horizontal45.hvb")});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.mainWindow()));
    ASSERT_TRUE(p.model().state().desktopMode);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect g = p.mainWindow().geometry();
    EXPECT_TRUE(screen.contains(g)) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
    // Besides lying on the screen, the window is no smaller than its minimum, which the zero and
    // negative sizes test.
    EXPECT_GE(g.width(), p.mainWindow().minimumWidth());
    EXPECT_GE(g.height(), p.mainWindow().minimumHeight());
  }
}

class DesktopDialKeys : public QtProgramTest {};

TEST_F(DesktopDialKeys, CtrlHEntersAndLeavesAndTheRightButtonGivesThePopupMenu) {
  start({horizontalDialFileCopy()});
  form1().activateWindow();
  // The Ctrl+H key needs the main window to be active, so the test waits until it is.
  ASSERT_TRUE(waitActive(form1()));
  QTest::keyClick(&form1(), Qt::Key_H, Qt::ControlModifier);
  ASSERT_TRUE(state().desktopMode);
  // The menu bar is hidden, its shortcuts still work; the minimum size keeps the dial's
  // proportions (a square dial: a square minimum).
  EXPECT_EQ(form1().minimumWidth(), form1().minimumHeight());
  EXPECT_GT(form1().minimumWidth(), 0);

  // The popup menu comes up on a right click.
  bool popupShown = false;
  // The check is set up before the right click because sendEvent may not return while the popup is
  // open; the timer records which popup is showing and closes it.
  QTimer::singleShot(50, [&] {
    popupShown = QApplication::activePopupWidget() == form1().popupMenu();
    form1().popupMenu()->close();
  });
  QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(20, 20), form1().mapToGlobal(QPoint(20, 20)));
  QApplication::sendEvent(&form1(), &rightClick);
  EXPECT_TRUE(popupShown);

  // Resized, the desktop dial keeps the square drawing inside the window.
  form1().resize(300, 200);
  QTest::qWait(20);
  const QSize drawn = program().canvas().image().size();
  EXPECT_EQ(drawn.width(), drawn.height());
  EXPECT_LE(drawn.height(), form1().height());

  // Activated again because the popup may have taken activation from the window.
  form1().activateWindow();
  ASSERT_TRUE(waitActive(form1()));
  QTest::keyClick(&form1(), Qt::Key_H, Qt::ControlModifier);
  EXPECT_FALSE(state().desktopMode);
}

TEST_F(DesktopDialKeys, ADroppedHvbFileOpensTheDesktopDial) {
  const std::string dial = horizontalDialFileCopy();
  // The desktop geometry written here (40, 50, 200 by 200) is the one the drop must give the
  // window.
  test::writeFile(folder.path("horizontal45.hvb"),
                  "HelvorBur1\n100 'Left normal\n100 'Top normal\n700 'Width normal\n550 'Height normal\n"
                  "627 'MinWidth normal\n484 'MinHeight normal\n0 'Maximized normal\n40 'Left desktop\n"
                  "50 'Top desktop\n200 'Width desktop\n200 'Height desktop\n0 'StayOnTop desktop\n");
  start();
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(folder.path("horizontal45.hvb")))});
  // The drag enters before the drop, in the order of a real drag.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&form1(), &enter);
  QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  BoxWatcher boxes;
  QApplication::sendEvent(&form1(), &dropped);
  EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
  EXPECT_TRUE(state().desktopMode);
  EXPECT_EQ(form1().geometry(), QRect(40, 50, 200, 200));
  // The desktop dial takes no dropped files.
  EXPECT_FALSE(form1().acceptDrops());
}

}  // namespace
}  // namespace helvor
