// "Dates &choisies...": six rows of a day and month and a name, taken together by "OK" or
// refused with a message that leaves the dial as it was.

#include "ui/model/chosen_dates_form.h"

#include <gtest/gtest.h>

#include "core/command.h"
#include "model/program_fixture.h"

namespace helvor {
namespace {

using test::Program;
using Column = ChosenDatesForm::Column;

class ChosenDatesFormTest : public ::testing::Test {
 protected:
  Program p;
  ChosenDatesForm& form() { return p.model->chosenDates(); }

  void SetUp() override {
    p.start();
    p.typeHorizontalDial("200");
    p.model->runCommand(Command::Solve);
    ASSERT_TRUE(p.state().solutionValid);
    p.state().modified = false;
    p.host.clear();
  }
  void type(int row, const std::string& date, const std::string& name = "") {
    form().setText(row, ChosenDatesForm::Date, date);
    form().setText(row, ChosenDatesForm::Name, name);
  }
};

TEST_F(ChosenDatesFormTest, OkTakesTheRowsWithADateInOrderAndRedrawsTheDial) {
  p.model->DatesChoisies1Click();
  EXPECT_EQ(form().title(), "Dates choisies");
  for (int row = 0; row < ChosenDatesForm::kRows; ++row) EXPECT_EQ(form().text(row, Column::Date), "");
  type(0, " 14/07 ", "  Fête nationale ");
  type(2, "1/1");  // an empty row between is skipped
  type(5, "29/02", "Anniversaire");
  const int memoRefreshes = p.host.memoRefreshes;
  ASSERT_TRUE(form().accept());
  EXPECT_TRUE(p.host.boxes.empty());
  EXPECT_EQ(p.state().chosenDates,
            (std::vector<ChosenDate>{{14, 7, "Fête nationale"}, {1, 1, ""}, {29, 2, "Anniversaire"}}));
  EXPECT_TRUE(p.state().modified);
  EXPECT_GT(p.host.memoRefreshes, memoRefreshes) << "the dial and its report are drawn again";
  EXPECT_NE(p.model->reportMemo().find("Fête nationale"), std::string::npos);

  // Opened again: the dial's dates fill the first rows, the others are empty.
  p.state().modified = false;
  p.model->DatesChoisies1Click();
  EXPECT_EQ(form().text(0, Column::Date), "14/07");
  EXPECT_EQ(form().text(0, Column::Name), "Fête nationale");
  EXPECT_EQ(form().text(1, Column::Date), "01/01");
  EXPECT_EQ(form().text(2, Column::Name), "Anniversaire");
  EXPECT_EQ(form().text(3, Column::Date), "");
  // OK without a change leaves the dial unmodified.
  ASSERT_TRUE(form().accept());
  EXPECT_FALSE(p.state().modified);

  // Emptying every row takes the dates away.
  for (int row = 0; row < ChosenDatesForm::kRows; ++row) type(row, "");
  ASSERT_TRUE(form().accept());
  EXPECT_TRUE(p.state().chosenDates.empty());
  EXPECT_TRUE(p.state().modified);
}

TEST_F(ChosenDatesFormTest, ARefusedRowLeavesTheDialAsItWasAndSaysWhy) {
  p.state().chosenDates = {{25, 12, "Noël"}};
  struct Case {
    const char* date;
    std::string name;
    Column cell;
    const char* says;
  };
  const std::string longName(200, 'a');
  const Case cases[] = {
      {"31/02", "", Column::Date, "« 31/02 » n'est pas un jour et un mois"},
      {"31/04", "Printemps", Column::Date, "« 31/04 »"},
      {"14-07", "", Column::Date, "« 14-07 »"},
      {"14/07=Fête", "", Column::Date, "« 14/07=Fête »"},
      {"0/1", "", Column::Date, "« 0/1 »"},
      {"1/13", "", Column::Date, "« 1/13 »"},
      {"14/07", longName, Column::Name, "le nom a plus de 20 caractères"},
      {"14/07", "abcdefghijklmnopqrstu", Column::Name, "le nom a plus de 20 caractères"},
      {"14/07", "\xC3", Column::Name, "le nom"},
      {"", "Sans date", Column::Date, "un nom sans date"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date + (" " + c.name.substr(0, 30)));
    p.model->DatesChoisies1Click();
    type(1, "1/5", "Premier mai");
    type(3, c.date, c.name);
    EXPECT_FALSE(form().accept());
    ASSERT_EQ(p.host.boxes.size(), 1u);
    EXPECT_EQ(p.host.boxes[0].icon, MsgIcon::Error);
    EXPECT_EQ(p.host.boxes[0].helpContext, ChosenDatesForm::kHelpContext);
    EXPECT_NE(p.host.boxes[0].text.find("Date choisie 4 : "), std::string::npos) << p.host.boxes[0].text;
    EXPECT_NE(p.host.boxes[0].text.find(c.says), std::string::npos) << p.host.boxes[0].text;
    ASSERT_TRUE(form().refusedCell());
    EXPECT_EQ(form().refusedCell()->row, 3);
    EXPECT_EQ(form().refusedCell()->column, c.cell);
    // Nothing of the other rows was taken; the texts typed stay for the user to mend.
    EXPECT_EQ(p.state().chosenDates, (std::vector<ChosenDate>{{25, 12, "Noël"}}));
    EXPECT_FALSE(p.state().modified);
    EXPECT_EQ(form().text(3, Column::Date), c.date);
    p.host.clear();
  }
  // Twenty characters, accented ones counted as one each, are taken.
  p.model->DatesChoisies1Click();
  type(0, "29/2", "Élément éèàùçôîÉÈÀÙÇ");
  ASSERT_TRUE(form().accept()) << (p.host.boxes.empty() ? "" : p.host.boxes[0].text);
  EXPECT_FALSE(form().refusedCell());
  EXPECT_EQ(p.state().chosenDates, (std::vector<ChosenDate>{{29, 2, "Élément éèàùçôîÉÈÀÙÇ"}}));
}

TEST_F(ChosenDatesFormTest, CellsOutsideTheTableAreIgnored) {
  form().setText(-1, Column::Date, "1/1");
  form().setText(ChosenDatesForm::kRows, Column::Name, "x");
  EXPECT_EQ(form().text(-1, Column::Date), "");
  EXPECT_EQ(form().text(ChosenDatesForm::kRows, Column::Name), "");
  EXPECT_EQ(form().text(0, Column::ColumnCount), "");
}

// The menu item is at the end of "&Arcs"; the English file names it.
TEST_F(ChosenDatesFormTest, TheMenuItemEndsTheArcsMenu) {
  const auto items = p.model->menus().children("Arcs1");
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.back()->name, "DatesChoisies1");
  EXPECT_EQ(items.back()->caption, "Dates &choisies...");
}

}  // namespace
}  // namespace helvor
