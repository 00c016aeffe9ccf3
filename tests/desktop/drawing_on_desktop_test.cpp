// The drawing on an X server with a window manager: while the dial is dragged only the
// drawing is painted again, and what the window shows is what a full repaint shows.

#include <QProcess>
#include <QScreen>
#include <QWindow>

#include "desktop_fixture.h"

namespace helvor {
namespace {

using test::DesktopTest;

using DrawingOnDesktop = DesktopTest;

void xdotool(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral("xdotool"), arguments);
  ASSERT_TRUE(process.waitForFinished(DesktopTest::kPatience));
}

// The main window as the X server has it, frame excluded.
QImage shownOnScreen(QWidget& window) {
  return QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage();
}

// The main window as the X server has it once the whole window has been painted again.
QImage shownAfterFullRepaint(QWidget& window) {
  window.repaint();
  return shownOnScreen(window);
}

TEST_F(DrawingOnDesktop, TheWindowShowsWhatAFullRepaintShowsAfterAnotherDialAndDragSteps) {
  start({horizontalDialFileCopy()});
  ASSERT_TRUE(waitActiveOnDesktop(form1()));
  qt::DrawingView& view = *form1().drawing();
  ASSERT_TRUE(waitFor([&] { return view.paintCount() > 0; }));

  // Another dial of other proportions in the same window: a drawing of another size, the
  // view around it in the window's colour.
  const QSize horizontal = program().canvas().image().size();
  int paints = view.paintCount();
  model().FormDropFiles({std::string(HELVOR_SOURCE_DIR) + "/examples/Mur plein sud.hvd"});
  program().refreshAll();
  ASSERT_TRUE(waitFor([&] { return view.paintCount() > paints; }));
  const QSize drawing = program().canvas().image().size();
  ASSERT_NE(drawing, horizontal);
  QApplication::processEvents();
  const QImage opened = shownOnScreen(form1());
  EXPECT_EQ(opened, shownAfterFullRepaint(form1()));

  // Free drag steps: the foot follows the pointer.
  const double footX = state().finalGnomonX;
  const QPoint at = view.mapToGlobal(QPoint(drawing.width() / 2, drawing.height() / 2));
  xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
           QStringLiteral("mousedown"), QStringLiteral("1")});
  for (int step = 1; step <= 4; ++step) {
    paints = view.paintCount();
    xdotool({QStringLiteral("mousemove"), QString::number(at.x() + 5 * step),
             QString::number(at.y() + 3 * step)});
    ASSERT_TRUE(waitFor([&] { return view.paintCount() > paints; })) << "step " << step;
  }
  EXPECT_NE(state().finalGnomonX, footX);
  QApplication::processEvents();
  const QImage dragged = shownOnScreen(form1());
  EXPECT_EQ(dragged, shownAfterFullRepaint(form1()));
  xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

}  // namespace
}  // namespace helvor
