#pragma once
// The page "Relevés" of the data-entry dialog: the shadow marks after points 1 and 2, one
// row each (date, clock time, x and y in mm, and the residual of the last fit, read only),
// and the check box "ajuster la hauteur du gnomon".  Each cell is read when it is left,
// with the format and checks of the matching field of the pages "Point 1" and "Point 2"; a
// refused text empties the cell, which then says what it refused.  The rows own the texts;
// the dial state holds their values (`furtherMarks`) in the same order.

#include <array>
#include <string>
#include <vector>

#include "ui/model/workspace.h"

namespace helvor {

class SurveyTable {
 public:
  enum Column { Date, Time, X, Y, Residual, ColumnCount };

  explicit SurveyTable(Workspace& workspace) : ws_(workspace) {}

  int rowCount() const { return static_cast<int>(rows_.size()); }
  // A row can be added while the dial holds fewer than 30 marks.
  bool canAdd() const;
  // Appends an empty row; false when the table is full.
  bool addRow();
  // Removes a row, and its mark from the dial.
  void removeRow(int row);
  // The text of a cell: the typed text of the four entry columns, the residual (mm, two
  // decimals) of the last fit in the fifth, empty while there is none.
  std::string cell(int row, int column) const;
  // A cell edited and left: the text read as the matching field reads it.
  void enterCell(int row, int column, const std::string& text);
  // What a cell says after it refused a text; empty once it is edited again.
  std::string refusal(int row, int column) const;
  // The mark's residual exceeds three times the marking accuracy in the last fit.
  bool flagged(int row) const;

  // A flagged mark's line of the report ("point 5 : 4.2 mm, probablement mal relevé");
  // empty for any other row.  The summary: the lines of every flagged row.
  std::string flagNote(int row) const;
  std::string flagSummary() const;
  // The heading of a column, the residual's with its unit; the heading of a row names the
  // point as the report does ("Point 3" for the first row).
  std::string heading(int column) const;
  std::string rowHeading(int row) const;

  // The cell where the user is: the one a removal takes away and the one a new row starts
  // in.  -1 when there is none.
  int currentRow() const { return currentRow_; }
  int currentColumn() const { return currentColumn_; }
  void setCurrent(int row, int column);

  // A text typed into a cell that is still being edited: a command that needs the marks
  // reads it first (`commitTyped`), as it reads the field being edited.
  void typeCell(int row, int column, const std::string& text);
  void commitTyped();
  // The editing of the cell was abandoned: its typed text is not read.
  void forgetTyped() { typed_ = {}; }

  // "ajuster la hauteur du gnomon".
  bool fitHeight() const;
  void setFitHeight(bool fit);

  // The rows made again from the dial's marks (a dial read, a new dial).
  void showMarks();

 private:
  struct Row {
    std::array<std::string, Residual> texts;
    std::array<std::string, Residual> refusals;
  };
  struct TypedText {
    int row = -1;
    int column = -1;
    std::string text;
  };
  FurtherMark& mark(int row);
  bool readCell(int row, int column, const std::string& text);
  // The residual of the mark of a row in the last fit, when it is shown.
  const double* residual(int row) const;

  Workspace& ws_;
  std::vector<Row> rows_;
  int currentRow_ = -1;
  int currentColumn_ = -1;
  TypedText typed_;
};

}  // namespace helvor
