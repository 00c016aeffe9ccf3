// Real mouse and key events on the real main window's drawing: a click takes the keyboard
// and frames the drawing in red, Right moves the foot of the final shadow-caster by a
// millimetre, a drag moves it with the pointer, Page Up makes it taller, Tab leaves the
// drawing for the report memo.

#include <QPlainTextEdit>
#include <QWheelEvent>

#include "core/format.h"
#include "qt_fixture.h"

namespace helvor {
namespace {

using test::QtProgramTest;

constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlack = 0xFF000000;

TEST_F(QtProgramTest, ClicksKeysAndDragsOnTheDrawingMoveTheFinalShadowCaster) {
  start({horizontalDialFileCopy()});  // a 100 mm dial with a 10 mm gnomon, drawn
  form1().activateWindow();
  ASSERT_TRUE(waitActive(form1()));
  ASSERT_TRUE(state().solutionValid);
  QWidget* drawing = form1().drawing();
  const QImage& bitmap = program().canvas().image();
  const QPoint middle(bitmap.width() / 2, bitmap.height() / 2);
  const double mmPerPixel = model().drawing().view().scaleX();
  ASSERT_LT(mmPerPixel, 1);  // the foot keys step by 1 mm

  QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, middle);
  EXPECT_TRUE(state().drawingFocused);
  EXPECT_FALSE(form1().reportMemo()->isEnabled());
  EXPECT_EQ(program().canvas().image().pixel(0, 0), kRed);

  QTest::keyClick(drawing, Qt::Key_Right);
  EXPECT_EQ(state().finalGnomonX, 1);
  EXPECT_EQ(field("Gnomx")->text().toStdString(), "1");
  QTest::keyClick(drawing, Qt::Key_PageUp);
  EXPECT_EQ(state().finalGnomonHeight, 11);

  QTest::mousePress(drawing, Qt::LeftButton, Qt::NoModifier, middle);
  QTest::mouseMove(drawing, middle + QPoint(10, 0));
  QTest::mouseRelease(drawing, Qt::LeftButton, Qt::NoModifier, middle + QPoint(10, 0));
  EXPECT_DOUBLE_EQ(state().finalGnomonX, roundTo(1 + 10 * mmPerPixel, 10));
  EXPECT_TRUE(state().modified);

  QTest::keyClick(drawing, Qt::Key_Tab);
  EXPECT_FALSE(state().drawingFocused);
  EXPECT_TRUE(form1().reportMemo()->isEnabled());
  EXPECT_TRUE(form1().reportMemo()->hasFocus());
  EXPECT_EQ(program().canvas().image().pixel(0, 0), kBlack);
}

void wheelNotch(QWidget* widget, QPoint at, int eighths) {
  QWheelEvent wheel(QPointF(at), QPointF(widget->mapToGlobal(at)), QPoint(), QPoint(0, eighths), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &wheel);
}

TEST_F(QtProgramTest, TheWheelTheKeypadAndTheDragCursorOnTheDrawing) {
  start({horizontalDialFileCopy()});  // a 100 mm dial with a 10 mm gnomon, drawn
  form1().activateWindow();
  ASSERT_TRUE(waitActive(form1()));
  QWidget* drawing = form1().drawing();
  const QPoint middle(program().canvas().image().width() / 2, program().canvas().image().height() / 2);
  QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, middle);
  ASSERT_TRUE(state().drawingFocused);

  // One notch up: 10 % taller; half notches of a fine wheel add up to one.
  wheelNotch(drawing, middle, 120);
  EXPECT_DOUBLE_EQ(state().finalGnomonHeight, 11);
  wheelNotch(drawing, middle, -60);
  EXPECT_DOUBLE_EQ(state().finalGnomonHeight, 11);
  wheelNotch(drawing, middle, -60);
  EXPECT_DOUBLE_EQ(state().finalGnomonHeight, 10);
  EXPECT_EQ(field("Gnomf")->text().toStdString(), "10");

  // Keypad 6 is Right, keypad 8 is Up.
  QTest::keyClick(drawing, Qt::Key_6, Qt::KeypadModifier);
  QTest::keyClick(drawing, Qt::Key_8, Qt::KeypadModifier);
  EXPECT_EQ(state().finalGnomonX, 1);
  EXPECT_EQ(state().finalGnomonY, 1);

  // Ctrl held at the press: the time drag, shown by the west-east cursor.
  QTest::mousePress(drawing, Qt::LeftButton, Qt::ControlModifier, middle);
  EXPECT_EQ(drawing->cursor().shape(), Qt::SizeHorCursor);
  QTest::mouseRelease(drawing, Qt::LeftButton, Qt::NoModifier, middle);
  EXPECT_EQ(drawing->cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace helvor
