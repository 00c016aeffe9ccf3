/*
 * Checks the parsing of a chosen date, a day and month with an optional name after '=', and its
 * writing back to text. readChosenDate returns the date or nothing, and reports through its
 * pointer argument whether the day and month or the name was at fault. chosenDateText is tested by
 * reading its output back.
 */
#include "core/chosen_date.h"

#include <gtest/gtest.h>

namespace helvor::test {
namespace {

TEST(ChosenDate, ReadsDayMonthAndAnOptionalName) {
  struct Case {
    std::string text;
    std::optional<ChosenDate> date;
    ChosenDateFault fault;
  };
  // Twenty characters is the longest name accepted here; one character more gives a Name fault.
  const std::string twenty = "Anniversaire de Zoé.";  // 20 characters, 21 bytes
  // Spaces around the date and name are dropped, only the first '=' separates them, and 29/02 is
  // accepted because no year is given.
  const std::vector<Case> cases = {
      {"14/07", ChosenDate{14, 7, ""}, ChosenDateFault::None},
      {"1/5", ChosenDate{1, 5, ""}, ChosenDateFault::None},
      {" 14/07 = Fête nationale ", ChosenDate{14, 7, "Fête nationale"}, ChosenDateFault::None},
      {"29/02=Bissextile", ChosenDate{29, 2, "Bissextile"}, ChosenDateFault::None},
      {"31/12=a=b", ChosenDate{31, 12, "a=b"}, ChosenDateFault::None},
      {"25/12=", ChosenDate{25, 12, ""}, ChosenDateFault::None},
      {"01/01=" + twenty, ChosenDate{1, 1, twenty}, ChosenDateFault::None},
      {"01/01=" + twenty + "x", std::nullopt, ChosenDateFault::Name},
      {"01/01=" + std::string(200, 'a'), std::nullopt, ChosenDateFault::Name},
      {"01/01=bad\tname", std::nullopt, ChosenDateFault::Name},
      {"01/01=\xE9t\xE9", std::nullopt, ChosenDateFault::Name},     // Latin-1, not UTF-8
      {"01/01=\xED\xA0\x80", std::nullopt, ChosenDateFault::Name},  // a surrogate
      {"31/02", std::nullopt, ChosenDateFault::Date},
      {"30/02", std::nullopt, ChosenDateFault::Date},
      {"31/04", std::nullopt, ChosenDateFault::Date},
      {"32/01", std::nullopt, ChosenDateFault::Date},
      {"0/01", std::nullopt, ChosenDateFault::Date},
      {"01/13", std::nullopt, ChosenDateFault::Date},
      {"01/00", std::nullopt, ChosenDateFault::Date},
      {"001/01", std::nullopt, ChosenDateFault::Date},
      {"+1/01", std::nullopt, ChosenDateFault::Date},
      {"14-07", std::nullopt, ChosenDateFault::Date},
      {"14/07/2024", std::nullopt, ChosenDateFault::Date},
      {"", std::nullopt, ChosenDateFault::Date},
      {"=Anniversaire", std::nullopt, ChosenDateFault::Date},
  };
  for (const Case& c : cases) {
    // Starting from None, a valid text passes whether the reader writes None or leaves the fault
    // untouched.
    ChosenDateFault fault = ChosenDateFault::None;
    EXPECT_EQ(readChosenDate(c.text, &fault), c.date) << c.text;
    EXPECT_EQ(fault, c.fault) << c.text;
  }
}

TEST(ChosenDate, TextReadsBackAsTheSameDate) {
  for (const ChosenDate& date :
       {ChosenDate{3, 11, "Anniversaire"}, ChosenDate{25, 12, ""}, ChosenDate{29, 2, "l'été = chaud"}}) {
    // The fault pointer is left out here.
    EXPECT_EQ(readChosenDate(chosenDateText(date)), date);
  }
  // Day and month get two digits each, and '=' appears only when there is a name.
  EXPECT_EQ(chosenDateText({3, 11, "Anniversaire"}), "03/11=Anniversaire");
  EXPECT_EQ(chosenDateText({25, 12, ""}), "25/12");
}

}  // namespace
}  // namespace helvor::test
