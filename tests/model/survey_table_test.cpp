// The page "Relevés": the further shadow marks typed in a table, read as the points' fields
// read them, with the residuals of the last fit.

#include <gtest/gtest.h>

#include "core/command.h"
#include "model/program_fixture.h"
#include "ui/model/menus.h"

namespace helvor {
namespace {

using test::horizontalDialObservation;
using test::Program;

class SurveyTableTest : public ::testing::Test {
 protected:
  Program p;
  SurveyTable& table() { return p.dialog().survey(); }

  void SetUp() override {
    p.start();
    p.typeHorizontalDial("200");
  }
  // A row holding the shadow of the 20 mm gnomon of the horizontal dial at 45 N.
  void typeMark(int row, int month, int day, int hour, int minute, double dx = 0) {
    const test::Observation o = horizontalDialObservation(2021, month, day, hour, minute, 20);
    table().enterCell(row, SurveyTable::Date, o.date);
    table().enterCell(row, SurveyTable::Time, o.time);
    table().enterCell(row, SurveyTable::X, test::typedNumber(std::stod(o.x) + dx));
    table().enterCell(row, SurveyTable::Y, o.y);
  }
};

TEST_F(SurveyTableTest, RowsAreReadAsThePointsFieldsAndFeedTheFit) {
  ASSERT_TRUE(table().addRow());
  ASSERT_TRUE(table().addRow());
  typeMark(0, 6, 21, 12, 0);
  typeMark(1, 7, 10, 11, 0, 8);  // point 4: 8 mm off
  EXPECT_EQ(p.state().furtherMarks.size(), 2u);
  EXPECT_TRUE(p.state().furtherMarks[0].complete());
  EXPECT_EQ(table().cell(0, SurveyTable::Date), "21/06/2021");
  EXPECT_EQ(table().cell(0, SurveyTable::Residual), "");  // no fit yet
  p.model->runCommand(Command::Solve);
  ASSERT_TRUE(p.state().solutionValid);
  EXPECT_EQ(p.state().accuracy.markCount, 4);
  EXPECT_FALSE(table().cell(0, SurveyTable::Residual).empty());
  EXPECT_FALSE(table().flagged(0));
  EXPECT_TRUE(table().flagged(1));
  // A changed mark blanks the drawing and the residuals until the next computation.
  table().enterCell(1, SurveyTable::X, table().cell(1, SurveyTable::X) + "1");
  EXPECT_FALSE(p.state().solutionValid);
  EXPECT_TRUE(p.state().modified);
  EXPECT_EQ(table().cell(1, SurveyTable::Residual), "");
}

TEST_F(SurveyTableTest, ARefusedTextEmptiesItsCellAndSaysWhy) {
  ASSERT_TRUE(table().addRow());
  table().enterCell(0, SurveyTable::Date, "31/02/2021");
  EXPECT_EQ(table().cell(0, SurveyTable::Date), "");
  EXPECT_NE(table().refusal(0, SurveyTable::Date).find("31/02/2021"), std::string::npos);
  table().enterCell(0, SurveyTable::X, "douze");
  EXPECT_EQ(table().cell(0, SurveyTable::X), "");
  EXPECT_NE(table().refusal(0, SurveyTable::X).find("douze"), std::string::npos);
  EXPECT_FALSE(p.state().furtherMarks[0].complete());
  // An incomplete row stops the computation with a message naming its point.
  p.host.clear();
  p.model->runCommand(Command::Solve);
  EXPECT_FALSE(p.state().solutionValid);
  ASSERT_FALSE(p.host.boxes.empty());
  EXPECT_NE(p.host.boxes.back().text.find("le point 3 est incomplet"), std::string::npos)
      << p.host.boxes.back().text;
  table().enterCell(0, SurveyTable::X, "12,5");
  EXPECT_EQ(table().refusal(0, SurveyTable::X), "");
  EXPECT_EQ(p.state().furtherMarks[0].x, 12.5);
}

TEST_F(SurveyTableTest, AtMostThirtyMarksAndRemovedRowsLeaveTheDial) {
  for (int i = 0; i < 28; ++i) ASSERT_TRUE(table().addRow());
  EXPECT_FALSE(table().canAdd());
  EXPECT_FALSE(table().addRow());
  EXPECT_EQ(table().rowCount(), 28);
  table().removeRow(5);
  table().removeRow(99);  // no such row
  EXPECT_EQ(table().rowCount(), 27);
  EXPECT_EQ(p.state().furtherMarks.size(), 27u);
  EXPECT_TRUE(table().canAdd());
  // "&Nouveau" empties the table.
  p.state().modified = false;
  p.model->files().Nouveau1Click();
  EXPECT_EQ(table().rowCount(), 0);
  EXPECT_TRUE(p.state().furtherMarks.empty());
}

TEST_F(SurveyTableTest, TheHeightCheckBoxFitsTheGnomonsHeight) {
  ASSERT_TRUE(table().addRow());
  typeMark(0, 6, 21, 12, 0);
  p.model->runCommand(Command::Solve);
  ASSERT_TRUE(p.state().solutionValid);
  table().setFitHeight(true);
  EXPECT_TRUE(p.state().fitGnomonHeight);
  EXPECT_FALSE(p.state().solutionValid);
  p.model->runCommand(Command::Solve);
  ASSERT_TRUE(p.state().solutionValid);
  EXPECT_TRUE(p.state().accuracy.heightFitted);
  EXPECT_NEAR(p.state().accuracy.gnomonHeight, 20, 0.01);
}

TEST_F(SurveyTableTest, ThePageFollowsDiversWithItsTextsFromTheCatalog) {
  DialogModel& d = p.dialog();
  EXPECT_TRUE(d.pageVisible(kPageSurvey));
  EXPECT_EQ(d.caption("TabSheet8"), "Rele&vés");
  EXPECT_EQ(d.caption("AjoutReleve"), "A&jouter un point");
  EXPECT_EQ(d.caption("RetraitReleve"), "&Retirer le point");
  EXPECT_EQ(d.caption("AjustHaut"), "ajuster la &hauteur du gnomon");
  const std::vector<std::string> headings = {"Date", "Heure", "x (mm)", "y (mm)", "Résidu (mm)"};
  for (int c = 0; c < SurveyTable::ColumnCount; ++c) EXPECT_EQ(table().heading(c), headings[c]);
  // A language file replaces them as it replaces any catalog text.
  p.model->dial().catalog.setAddedMessage(static_cast<int>(Msg::SurveyPage), "Mar&ks");
  p.model->dial().catalog.setAddedMessage(static_cast<int>(Msg::SurveyResidualHeading), "Residual (mm)");
  EXPECT_EQ(d.caption("TabSheet8"), "Mar&ks");
  EXPECT_EQ(table().heading(SurveyTable::Residual), "Residual (mm)");
  // "&Saisies" on this page puts the focus in the table; its help is the page "Calculer".
  d.show(kPageSurvey);
  EXPECT_EQ(saisiesFocus(d.activePage(), false), "Releves");
  d.enterControl("Releves");
  EXPECT_EQ(helpPage(d.helpContext()), "calcul.htm");
}

TEST_F(SurveyTableTest, TheButtonsAddARowWithTheFocusInItsDateAndRemoveTheCurrentOne) {
  DialogModel& d = p.dialog();
  d.show(kPageSurvey);
  EXPECT_FALSE(d.enabled("RetraitReleve"));  // no row to remove
  p.host.focused.clear();
  d.click("AjoutReleve");
  d.click("AjoutReleve");
  d.click("AjoutReleve");
  ASSERT_EQ(table().rowCount(), 3);
  EXPECT_EQ(table().currentRow(), 2);
  EXPECT_EQ(table().currentColumn(), SurveyTable::Date);
  EXPECT_EQ(d.focusedControl(), "Releves");
  EXPECT_EQ(p.host.focused, std::vector<std::string>(3, "Releves"));
  EXPECT_EQ(table().rowHeading(0), "Point 3");
  EXPECT_EQ(table().rowHeading(2), "Point 5");
  typeMark(0, 6, 21, 10, 0);
  typeMark(1, 6, 21, 12, 0);
  typeMark(2, 6, 21, 14, 0);
  // The middle row goes; the row below takes its place as the current one.
  table().setCurrent(1, SurveyTable::X);
  ASSERT_TRUE(d.enabled("RetraitReleve"));
  d.click("RetraitReleve");
  ASSERT_EQ(table().rowCount(), 2);
  EXPECT_EQ(table().currentRow(), 1);
  EXPECT_EQ(table().cell(1, SurveyTable::Time), "14:00:00");
  EXPECT_EQ(p.state().furtherMarks[1].time, 14.0 / 24);
  // The last row goes; the one above becomes current, then none is left.
  d.click("RetraitReleve");
  EXPECT_EQ(table().currentRow(), 0);
  d.click("RetraitReleve");
  EXPECT_EQ(table().currentRow(), -1);
  EXPECT_FALSE(d.enabled("RetraitReleve"));
  EXPECT_TRUE(p.state().furtherMarks.empty());
  // A full table refuses one more.
  for (int i = 0; i < 28; ++i) d.click("AjoutReleve");
  EXPECT_FALSE(d.enabled("AjoutReleve"));
  d.click("AjoutReleve");
  EXPECT_EQ(table().rowCount(), 28);
}

TEST_F(SurveyTableTest, TheHeightCheckBoxIsAControlOfTheDialog) {
  DialogModel& d = p.dialog();
  EXPECT_FALSE(d.checked("AjustHaut"));
  d.click("AjustHaut");
  EXPECT_TRUE(d.checked("AjustHaut"));
  EXPECT_TRUE(p.state().fitGnomonHeight);
  d.setChecked("AjustHaut", false);
  EXPECT_FALSE(p.state().fitGnomonHeight);
}

TEST_F(SurveyTableTest, CalculerReadsTheCellBeingTyped) {
  ASSERT_TRUE(table().addRow());
  const test::Observation o = horizontalDialObservation(2021, 6, 21, 12, 0, 20);
  table().enterCell(0, SurveyTable::Date, o.date);
  table().enterCell(0, SurveyTable::Time, o.time);
  table().enterCell(0, SurveyTable::X, o.x);
  // The last cell is still being typed in when "C&alculer" is pressed.
  table().typeCell(0, SurveyTable::Y, o.y);
  EXPECT_FALSE(p.state().furtherMarks[0].ySet);
  p.dialog().click("Button1");
  EXPECT_TRUE(p.state().furtherMarks[0].ySet);
  EXPECT_EQ(table().cell(0, SurveyTable::Y), o.y);
  ASSERT_TRUE(p.state().solutionValid);
  EXPECT_EQ(p.state().accuracy.markCount, 3);
  EXPECT_FALSE(table().cell(0, SurveyTable::Residual).empty());
  // A text typed and abandoned (the cell's editing escaped) is not read by the next command.
  table().typeCell(0, SurveyTable::X, "abc");
  table().forgetTyped();
  p.dialog().click("Button1");
  EXPECT_EQ(table().refusal(0, SurveyTable::X), "");
  EXPECT_EQ(table().cell(0, SurveyTable::X), o.x);
  EXPECT_TRUE(p.state().solutionValid);
}

TEST_F(SurveyTableTest, AFlaggedMarkSaysWhatItProbablyIs) {
  for (int row = 0; row < 4; ++row) ASSERT_TRUE(table().addRow());
  typeMark(0, 6, 21, 10, 0);
  typeMark(1, 6, 21, 11, 0);
  typeMark(2, 6, 21, 13, 0, 6);  // point 5: 6 mm off
  typeMark(3, 6, 21, 14, 0);
  p.model->runCommand(Command::Solve);
  ASSERT_TRUE(p.state().solutionValid);
  const std::string note = table().flagNote(2);
  EXPECT_EQ(note.rfind("point 5 : ", 0), 0u) << note;
  EXPECT_NE(note.find(" mm, probablement mal relevé"), std::string::npos) << note;
  for (int row : {0, 1, 3}) EXPECT_EQ(table().flagNote(row), "") << row;
  // The page says it below the table as the report says it.
  EXPECT_EQ(p.dialog().caption("RelevesDouteux"), note);
  EXPECT_NE(p.state().reportSection[10].find(note), std::string::npos);
}
}  // namespace
}  // namespace helvor
