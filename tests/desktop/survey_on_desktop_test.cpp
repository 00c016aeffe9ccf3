// The page "Relevés" on an X server with a window manager, with real keys and clicks: its
// tab reached by its letter, a row added and typed in cell by cell (Tab from cell to cell,
// Enter to end the typing, Enter again to compute), the residuals shown, the tab order of
// the page, a cell chosen with the mouse, and Esc while typing in a cell.

#include <QCheckBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include "desktop_fixture.h"
#include "model/program_fixture.h"

namespace helvor {
namespace {

using test::DesktopTest;

class SurveyOnDesktop : public DesktopTest {
 protected:
  QTableView* table() { return widget<QTableView>("Releves"); }
  QString shown(int row, int column) {
    return table()->model()->index(row, column).data(Qt::DisplayRole).toString();
  }
  bool focusIn(const std::string& name) {
    return waitFor([&] { return focusName() == name; });
  }
  // The keyboard is in the editor of a cell of the table.
  bool typingInTable() {
    return waitFor([&] {
      const QWidget* f = QApplication::focusWidget();
      return f && f != table() && table()->isAncestorOf(f);
    });
  }
  // Clicks the middle of a cell.
  void clickCell(int row, int column) {
    click(table()->viewport(), table()->visualRect(table()->model()->index(row, column)).center());
  }
};

TEST_F(SurveyOnDesktop, AMarkTypedCellByCellThenEnterTwiceShowsItsResidual) {
  start();
  ASSERT_TRUE(waitActiveOnDesktop(form2()));
  ASSERT_TRUE(focusIn("Cote"));
  // The dial of the model's tests: side, gnomon and points 1 and 2.
  model().dialog().enterText("Cote", "200");
  for (const auto& [name, text] : test::horizontalDialObservationTexts())
    model().dialog().enterText(name, text);
  program().refreshAll();

  key("alt+v");
  ASSERT_TRUE(waitFor([&] { return model().dialog().activePage() == kPageSurvey && table()->isVisible(); }));
  click(named("AjoutReleve"));
  ASSERT_TRUE(waitFor([&] { return table()->model()->rowCount() == 1; }));
  ASSERT_TRUE(focusIn("Releves"));
  const test::Observation o = test::horizontalDialObservation(2021, 6, 21, 12, 0, 20);
  type(o.date);
  ASSERT_TRUE(typingInTable());
  for (const std::string& next : {o.time, o.x, o.y}) {
    key("Tab");
    type(next);
  }
  key("Return");
  ASSERT_TRUE(waitFor([&] { return state().furtherMarks[0].complete(); }));
  ASSERT_TRUE(focusIn("Releves"));
  // Enter ended the typing in the cell; it computed nothing.
  EXPECT_FALSE(state().solutionValid);
  EXPECT_EQ(shown(0, SurveyTable::Time), "12:00:00");
  // Enter again is "C&alculer", as in any field of the dialog.
  key("Return");
  ASSERT_TRUE(waitFor([&] { return state().solutionValid && state().accuracy.markCount == 3; }));
  EXPECT_EQ(shown(0, SurveyTable::Residual), "0.00");
  screenshot("survey_page");

  // The page's tab order: the table, its two buttons, the check box, then the bottom row.
  for (const char* next : {"AjoutReleve", "RetraitReleve", "AjustHaut", "Carreau", "Button1"}) {
    key("Tab");
    EXPECT_TRUE(focusIn(next)) << next << " / " << focusName();
  }
  click(named("AjustHaut"));
  ASSERT_TRUE(waitFor([&] { return state().fitGnomonHeight; }));
  EXPECT_TRUE(widget<QCheckBox>("AjustHaut")->isChecked());
  EXPECT_FALSE(state().solutionValid);

  // A cell chosen with the mouse takes what is typed; Esc abandons the typing and leaves
  // the dialog where it is.
  clickCell(0, SurveyTable::X);
  ASSERT_TRUE(focusIn("Releves"));
  ASSERT_TRUE(waitFor([&] { return table()->currentIndex().column() == SurveyTable::X; }));
  type("5");
  ASSERT_TRUE(typingInTable());
  key("Escape");
  ASSERT_TRUE(focusIn("Releves"));
  EXPECT_EQ(shown(0, SurveyTable::X).toStdString(), o.x);
  EXPECT_TRUE(model().dialog().active());
  EXPECT_TRUE(form2().isVisible());
  // Outside a cell's typing, Esc goes to the main window as it does from any field.
  key("Escape");
  EXPECT_TRUE(waitActiveOnDesktop(form1()));
}

}  // namespace
}  // namespace helvor
