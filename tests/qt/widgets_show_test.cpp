// What the windows show of the model's state: the colour of open and closed fields, the
// buttons of the box that asks about unsaved changes, and where the first window opens.

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include "qt_fixture.h"

namespace helvor::test {
namespace {

TEST_F(QtProgramTest, OpenFieldsAreWhiteAndClosedOnesGrey) {
  start();
  const QPalette standard = form2().palette();
  ASSERT_NE(standard.color(QPalette::Base), standard.color(QPalette::Button));
  for (const char* open : {"Cote", "Gnomon"}) {
    SCOPED_TRACE(open);
    ASSERT_TRUE(model().dialog().windowColour(open));
    EXPECT_EQ(field(open)->palette().color(QPalette::Base), standard.color(QPalette::Base));
  }
  for (const char* closed : {"Coteh", "Gnomf", "Lat"}) {
    SCOPED_TRACE(closed);
    ASSERT_FALSE(model().dialog().windowColour(closed));
    EXPECT_EQ(field(closed)->palette().color(QPalette::Base), standard.color(QPalette::Button));
  }
}

TEST_F(QtProgramTest, ClosingWithUnsavedChangesOffersYesNoAndCancel) {
  start();
  bringUpDialog();
  typeAndLeave("Cote", "200");
  ASSERT_TRUE(state().modified);
  BoxWatcher boxes(QMessageBox::Cancel);
  QStringList buttons;
  boxes.onBox = [&](QMessageBox& box) {
    for (QAbstractButton* b : box.buttons()) buttons << b->text().remove(QLatin1Char('&'));
  };
  form1().close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.texts.empty(); }, 3000));
  EXPECT_TRUE(buttons.contains(QStringLiteral("Oui"))) << buttons.join(',').toStdString();
  EXPECT_TRUE(buttons.contains(QStringLiteral("Non"))) << buttons.join(',').toStdString();
  EXPECT_TRUE(buttons.contains(QStringLiteral("Annuler"))) << buttons.join(',').toStdString();
  // "Annuler" keeps the program and the dial as they were.
  EXPECT_TRUE(form1().isVisible());
  EXPECT_TRUE(state().modified);
  state().modified = false;
}

// Run by its own test on an offscreen screen of 1920 x 1080 (tests/qt/wide_screen.json);
// the usual offscreen screen is square and hides a width taken for a height.
TEST_F(QtProgramTest, TheFirstWindowOpensInTheMiddleOfAWideScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  if (area.width() == area.height()) GTEST_SKIP() << "a square screen";
  start();
  const QRect window = form1().geometry();
  EXPECT_NEAR(window.center().x(), area.center().x(), 1);
  EXPECT_NEAR(window.center().y(), area.center().y(), 1);
}

}  // namespace
}  // namespace helvor::test
