// The page "Relevés": the further shadow marks typed in a table, read as the points' fields
// read them, with the residuals of the last fit.

#include <gtest/gtest.h>

#include "core/command.h"
#include "model/program_fixture.h"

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

}  // namespace
}  // namespace helvor
