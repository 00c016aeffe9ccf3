#pragma once
// "Dates &choisies..." of the "&Arcs" menu: a small dialog of six rows, each a date of the
// owner's choosing (day and month, "14/07") and a name of up to 20 characters that labels
// its arc ("Anniversaire").  The form owns the texts typed while the dialog is open; the
// dial's chosen dates change only when "OK" takes every row.  A refused row leaves the
// dial as it was and says why in an error box; the dialog then stays open on that cell.

#include <array>
#include <optional>
#include <string>

#include "core/dial.h"
#include "core/help_page.h"
#include "ui/model/menus.h"

namespace helvor {

class ChosenDatesForm {
 public:
  enum Column { Date, Name, ColumnCount };
  static constexpr int kRows = static_cast<int>(kMaxChosenDates);
  // The help page of what is drawn, where the chosen dates are described.
  static constexpr int kHelpContext = help::WhatIsDrawn;

  ChosenDatesForm(Dial& dial, MenuActions& actions) : dial_(dial), actions_(actions) {}

  // The dialog opens: each row shows a chosen date of the dial ("DD/MM" and its name), the
  // rows after them are empty.
  void open();
  // The dialog's texts: its title, the two column headings.
  std::string title() const;
  std::string heading(Column column) const;
  // The text of a cell; empty outside the table.
  const std::string& text(int row, Column column) const;
  // The user typed in a cell (outside the table: ignored).
  void setText(int row, Column column, std::string text);

  // "OK": reads every row.  A row with neither date nor name is skipped; the others become
  // the dial's chosen dates, in the order of the rows.  When they differ from the dial's,
  // the dial is marked modified and drawn again.  True when the dates were taken (the
  // dialog closes); false after an error box about the first row refused, the dial
  // unchanged, `refusedCell` naming the cell to edit.
  bool accept();
  struct Cell {
    int row = 0;
    Column column = Date;
  };
  const std::optional<Cell>& refusedCell() const { return refused_; }

 private:
  bool refuse(Cell cell, const std::string& message);

  Dial& dial_;
  MenuActions& actions_;
  std::array<std::array<std::string, ColumnCount>, kRows> texts_;
  std::optional<Cell> refused_;
};

}  // namespace helvor
