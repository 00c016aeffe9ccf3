// First contact on an X server with a window manager: a file named at start that cannot
// be read.

#include <QAction>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QWindow>

#include "desktop_fixture.h"

namespace helvor {
namespace {

using test::BoxWatcher;
using test::DesktopTest;

using FirstContact = DesktopTest;

// The main window is on the screen before the box that tells the file cannot be read,
// the box stands in front of it, and then the start goes on as one without a file: the
// dialog with the focus in the side.
TEST_F(FirstContact, AStartFileThatCannotBeReadIsToldOverTheMainWindowThenTheDialogComesUp) {
  BoxWatcher boxes;
  bool mainWindowShown = false, boxAboveMainWindow = false;
  boxes.onBox = [&](QMessageBox& box) {
    waitFor([&] { return QApplication::activeWindow() == &box; });
    mainWindowShown = waitFor(
        [&] { return form1().isVisible() && form1().windowHandle() && form1().windowHandle()->isExposed(); });
    boxAboveMainWindow = above(box, form1());
    screenshot("start_file_unreadable");
  };
  start({folder.path("disparu.hvd")});
  ASSERT_TRUE(waitFor([&] { return boxes.texts.size() == 1; }));
  EXPECT_NE(boxes.texts[0].find("disparu.hvd"), std::string::npos) << boxes.texts[0];
  EXPECT_TRUE(mainWindowShown);
  EXPECT_TRUE(boxAboveMainWindow);
  ASSERT_TRUE(waitActiveOnDesktop(form2()));
  EXPECT_TRUE(waitFor([&] { return focusName() == "Cote" && model().dialog().focusedControl() == "Cote"; }));
  EXPECT_EQ(state().currentFileName, "");
  screenshot("start_file_unreadable_then_dialog");
}

// "Co&nseil de marquage" on a drawn dial: the advice comes up in a window of its own, a
// table, in front; the report memo keeps the dial's report.
TEST_F(FirstContact, TheMarkingAdviceHasAWindowOfItsOwn) {
  start({horizontalDialFileCopy()});
  ASSERT_TRUE(waitActiveOnDesktop(form1()));
  const QString report = form1().reportMemo()->toPlainText();
  ASSERT_FALSE(report.isEmpty());
  QAction* item = program().menus().action("Conseil1");
  ASSERT_NE(item, nullptr);
  item->trigger();
  ASSERT_NE(program().adviceWindow(), nullptr);
  ASSERT_TRUE(waitActiveOnDesktop(*program().adviceWindow()));
  EXPECT_TRUE(above(*program().adviceWindow(), form1()));
  const QTableWidget* table = program().adviceWindow()->table();
  ASSERT_EQ(table->rowCount(), 4);
  EXPECT_EQ(table->columnCount(), 3);
  EXPECT_EQ(table->item(0, 0)->text().toStdString(), "1 h après");
  EXPECT_EQ(form1().reportMemo()->toPlainText(), report);
  screenshot("marking_advice");
  key("Escape");
  EXPECT_TRUE(waitFor([&] { return !program().adviceWindow()->isVisible(); }));
}

// Maximized, the drawing's square stays at the top left and the report memo takes the width
// it leaves, so that its lines no longer break inside the ends of the hour lines.
TEST_F(FirstContact, MaximizedTheReportMemoTakesTheWidthTheDrawingLeaves) {
  start({horizontalDialFileCopy()});
  ASSERT_TRUE(waitActiveOnDesktop(form1()));
  form1().showMaximized();
  ASSERT_TRUE(waitFor([&] { return form1().isMaximized() && form1().reportMemo()->width() > 250; }));
  const WindowLayout& l = model().layout();
  EXPECT_EQ(l.report.left, l.comments.top);
  EXPECT_EQ(form1().reportMemo()->geometry(),
            QRect(l.report.left, l.report.top, l.report.width, l.report.height));
  EXPECT_EQ(form1().reportMemo()->geometry().right() + 1 + 5, form1().centralWidget()->width());
  screenshot("maximized");
}

}  // namespace
}  // namespace helvor
