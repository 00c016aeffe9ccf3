// The page "Relevés" through its real widgets: rows added and removed with the buttons,
// cells typed in as a user types (the first key opens the cell, Tab goes on to the next,
// Enter ends the typing), a refused text said in red in its cell, the residuals shown
// after "C&alculer", and the check box of the gnomon's height.

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "model/program_fixture.h"
#include "qt_fixture.h"

namespace helvor {
namespace {

using test::QtProgramTest;

class SurveyPage : public QtProgramTest {
 protected:
  void SetUp() override {
    start();
    bringUpDialog(kPageDial);
    // The horizontal dial of the model's tests: the side, the gnomon and points 1 and 2.
    model().dialog().enterText("Cote", "200");
    for (const auto& [name, text] : test::horizontalDialObservationTexts())
      model().dialog().enterText(name, text);
    model().dialog().selectPage(kPageSurvey);
    program().refreshAll();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->isVisible(); }, 3000));
  }
  QTableView* view() { return widget<QTableView>("Releves"); }
  QString shown(int row, int column, int role = Qt::DisplayRole) {
    return view()->model()->index(row, column).data(role).toString();
  }
  // Keys typed where the keyboard focus is, as the keyboard sends them.
  static void typeHere(const std::string& text) {
    for (const char c : text) QTest::keyClick(QApplication::focusWidget(), c);
  }
  static void keyHere(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
  // Enter ends the typing in a cell: the cell is read once the event loop has run and the
  // keyboard is back in the table.
  void enter() {
    keyHere(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == view(); }, 3000));
  }
  // Types a whole row, from its date cell, Tab between the cells and Enter at the end.
  void typeRow(const test::Observation& o) {
    typeHere(o.date);
    for (const std::string& next : {o.time, o.x, o.y}) {
      keyHere(Qt::Key_Tab);

      typeHere(next);
    }
    enter();
  }
  void clickButton(const char* name) {
    auto* button = widget<QPushButton>(name);
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }
};

TEST_F(SurveyPage, TheTabComesAfterDiversWithTheHeadingsOfItsColumns) {
  QTabWidget* pages = form2().pages();
  EXPECT_EQ(pages->tabText(kPageSurvey), "Rele&vés");
  EXPECT_TRUE(pages->isTabVisible(kPageSurvey));
  EXPECT_EQ(pages->currentIndex(), kPageSurvey);
  const QStringList headings = {"Date", "Heure", "x (mm)", "y (mm)", "Résidu (mm)"};
  for (int c = 0; c < headings.size(); ++c)
    EXPECT_EQ(view()->model()->headerData(c, Qt::Horizontal).toString(), headings[c]);
  EXPECT_EQ(widget<QCheckBox>("AjustHaut")->text(), "ajuster la &hauteur du gnomon");
  EXPECT_FALSE(widget<QPushButton>("RetraitReleve")->isEnabled());
}

TEST_F(SurveyPage, RowsTypedCellByCellGetTheirResidualsFromCalculer) {
  clickButton("AjoutReleve");
  ASSERT_EQ(view()->model()->rowCount(), 1);
  // The new row's date cell has the keyboard.
  ASSERT_TRUE(QTest::qWaitFor([&] { return focusName() == "Releves"; }, 3000)) << focusName();
  EXPECT_EQ(view()->currentIndex().row(), 0);
  EXPECT_EQ(view()->currentIndex().column(), 0);
  EXPECT_EQ(view()->model()->headerData(0, Qt::Vertical).toString(), "Point 3");
  typeRow(test::horizontalDialObservation(2021, 6, 21, 12, 0, 20));
  clickButton("AjoutReleve");
  typeRow(test::horizontalDialObservation(2021, 7, 10, 11, 0, 20));
  ASSERT_EQ(state().furtherMarks.size(), 2u);
  EXPECT_TRUE(state().furtherMarks[0].complete());
  EXPECT_TRUE(state().furtherMarks[1].complete());
  EXPECT_EQ(shown(0, SurveyTable::Date), "21/06/2021");
  EXPECT_EQ(shown(0, SurveyTable::Residual), "");
  clickButton("Button1");
  ASSERT_TRUE(state().solutionValid);
  EXPECT_EQ(state().accuracy.markCount, 4);
  // Noise-free marks: every residual rounds to nothing.
  EXPECT_EQ(shown(0, SurveyTable::Residual).toStdString(), "0.00");
  EXPECT_EQ(shown(1, SurveyTable::Residual).toStdString(), "0.00");
  // A mark edited blanks the residuals until the next computation.
  view()->setFocus();
  view()->setCurrentIndex(view()->model()->index(1, SurveyTable::X));
  typeHere("1");
  enter();
  EXPECT_EQ(state().furtherMarks[1].x, 1);
  EXPECT_EQ(shown(0, SurveyTable::Residual), "");
  clickButton("Button1");
  ASSERT_TRUE(state().solutionValid);
  EXPECT_NE(shown(1, SurveyTable::Residual), "");
  EXPECT_NE(shown(1, SurveyTable::Residual), "0.00");
  // "&Retirer le point" takes the current row away.
  clickButton("RetraitReleve");
  EXPECT_EQ(view()->model()->rowCount(), 1);
  EXPECT_EQ(state().furtherMarks.size(), 1u);
}

TEST_F(SurveyPage, ARefusedTextIsSaidInRedInItsCellAndEscLeavesTheCellAsItWas) {
  clickButton("AjoutReleve");
  ASSERT_TRUE(QTest::qWaitFor([&] { return focusName() == "Releves"; }, 3000)) << focusName();
  typeHere("31/02/2021");
  enter();
  EXPECT_FALSE(state().furtherMarks[0].dateSet);
  EXPECT_TRUE(shown(0, SurveyTable::Date).contains("31/02/2021"))
      << shown(0, SurveyTable::Date).toStdString();
  EXPECT_EQ(view()->model()->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
  // The cell opens empty, not with the refusal.
  typeHere("21/06/2021");
  enter();
  EXPECT_TRUE(state().furtherMarks[0].dateSet);
  EXPECT_EQ(shown(0, SurveyTable::Date), "21/06/2021");
  // Typing then Esc: the cell keeps its date, and "C&alculer" does not read the abandoned text.
  typeHere("99");
  keyHere(Qt::Key_Escape);
  EXPECT_EQ(shown(0, SurveyTable::Date), "21/06/2021");
  model().dialog().FormDeactivate();
  EXPECT_EQ(model().dialog().survey().refusal(0, SurveyTable::Date), "");
  EXPECT_TRUE(state().furtherMarks[0].dateSet);
  EXPECT_TRUE(form2().isVisible());
}

TEST_F(SurveyPage, TheHeightCheckBoxFollowsTheDial) {
  auto* box = widget<QCheckBox>("AjustHaut");
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
  EXPECT_TRUE(state().fitGnomonHeight);
  EXPECT_TRUE(box->isChecked());
  model().dialog().setChecked("AjustHaut", false);
  program().refreshAll();
  EXPECT_FALSE(box->isChecked());
}

}  // namespace
}  // namespace helvor
