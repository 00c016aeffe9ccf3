/*
 * SurveyTable keeps each row's shown texts and refusal notices in `rows_`, parallel to the state's
 * `furtherMarks`. Entering a cell reads the text into the matching mark and stores either the
 * shown text or a refusal. A change is reported to the workspace, stale only after Solve or
 * Complementary. Text that is typed but not yet left waits in `typed_` until commitTyped, which
 * adding and removing rows call first. The residual and flag of a row come from the last fit's
 * accuracy, offset by two for points 1 and 2.
 */
#include "ui/model/survey_table.h"

#include <array>
#include <charconv>
#include <utility>

#include "core/accuracy.h"
#include "core/command.h"
#include "core/format.h"
#include "ui/model/fields.h"
#include "ui/model/survey_marks.h"

namespace helvor {

namespace {

// The commands whose drawing a changed mark makes stale: the solution from the marks and
// the complementary computations.
bool markStale(int lastCommand) {
  return lastCommand == commandNumber(Command::Solve) || lastCommand == commandNumber(Command::Complementary);
}

bool inRange(int row, int count) {
  return row >= 0 && row < count;
}

// The headings of the columns, in their order.
constexpr Msg kHeadings[SurveyTable::ColumnCount] = {Msg::SurveyDateHeading, Msg::SurveyTimeHeading,
                                                     Msg::SurveyXHeading, Msg::SurveyYHeading,
                                                     Msg::SurveyResidualHeading};
// The first row holds the third mark: points 1 and 2 come before it.
constexpr int kFirstRowPoint = 3;

// A residual with its hundredths always written, so that the column reads as a column.
std::string residualText(double mm) {
  std::array<char, 32> text{};
  // Fixed notation with precision 2 always writes two decimals: 4.2 becomes "4.20".
  const auto written = std::to_chars(text.data(), text.data() + text.size(), mm, std::chars_format::fixed, 2);
  return std::string(text.data(), written.ptr);
}

}  // namespace

bool SurveyTable::canAdd() const {
  return rowCount() < kMaxFurtherMarks;
}

bool SurveyTable::addRow() {
  if (!canAdd()) return false;
  // The pending text is committed while the row indices are unchanged, so it lands on its own row.
  commitTyped();
  rows_.emplace_back();
  ws_.state().furtherMarks.emplace_back();
  setCurrent(rowCount() - 1, Date);
  ws_.fieldChanged(false, markStale(ws_.state().lastCommand));
  return true;
}

void SurveyTable::removeRow(int row) {
  if (!inRange(row, rowCount())) return;
  // The removed row's pending text is dropped, and text pending on other rows is committed before
  // the erase. Committing after the erase would write a later row's text into the row above it.
  if (typed_.row == row) typed_ = {};
  commitTyped();
  rows_.erase(rows_.begin() + row);
  auto& marks = ws_.state().furtherMarks;
  marks.erase(marks.begin() + row);
  // The cell below takes the removed one's place, else the one above.
  if (currentRow_ >= rowCount()) currentRow_ = rowCount() - 1;
  // With no rows left, the row is already -1 and the column follows it.
  if (currentRow_ < 0) currentColumn_ = -1;
  ws_.fieldChanged(false, markStale(ws_.state().lastCommand));
}

void SurveyTable::setCurrent(int row, int column) {
  const bool valid = inRange(row, rowCount()) && inRange(column, ColumnCount);
  currentRow_ = valid ? row : -1;
  currentColumn_ = valid ? column : -1;
}

void SurveyTable::typeCell(int row, int column, const std::string& text) {
  // The bound is Residual, so only the four entry columns take typed text.
  if (!inRange(row, rowCount()) || !inRange(column, Residual)) return;
  typed_ = {row, column, text};
}

void SurveyTable::commitTyped() {
  if (typed_.row < 0) return;
  // `typed_` is emptied whatever enterCell does, even when it returns early for an out-of-range
  // row.
  const TypedText typed = std::exchange(typed_, {});
  enterCell(typed.row, typed.column, typed.text);
}

FurtherMark& SurveyTable::mark(int row) {
  return ws_.state().furtherMarks[static_cast<std::size_t>(row)];
}

const double* SurveyTable::residual(int row) const {
  const DialState& s = ws_.state();
  // Residuals list points 1 and 2 first, so row 0 reads index 2.
  const std::size_t mark = static_cast<std::size_t>(row) + 2;
  // Null when there is no valid solution, when the accuracy is not a survey, or when the list is
  // too short.
  if (!s.solutionValid || !s.accuracy.survey() || mark >= s.accuracy.residuals.size()) return nullptr;
  return &s.accuracy.residuals[mark];
}

std::string SurveyTable::cell(int row, int column) const {
  if (!inRange(row, rowCount()) || !inRange(column, ColumnCount)) return {};
  if (column == Residual) {
    const double* r = residual(row);
    return r ? residualText(*r) : std::string();
  }
  return rows_[static_cast<std::size_t>(row)].texts[static_cast<std::size_t>(column)];
}

std::string SurveyTable::refusal(int row, int column) const {
  if (!inRange(row, rowCount()) || !inRange(column, Residual)) return {};
  return rows_[static_cast<std::size_t>(row)].refusals[static_cast<std::size_t>(column)];
}

bool SurveyTable::flagged(int row) const {
  const DialState& s = ws_.state();
  const std::size_t mark = static_cast<std::size_t>(row) + 2;
  // The residual is checked first, so `flagged` is read only for rows whose residual is shown.
  return residual(row) != nullptr && s.accuracy.flagged[mark];
}

std::string SurveyTable::flagNote(int row) const {
  if (!flagged(row)) return {};
  // row + 3 - 1 gives the same index as the residual: row 0 passes 2.
  std::string line = flaggedMarkLine(ws_.dial().catalog, ws_.state().accuracy, row + kFirstRowPoint - 1);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

std::string SurveyTable::flagSummary() const {
  std::string summary;
  for (int row = 0; row < rowCount(); ++row) {
    const std::string note = flagNote(row);
    if (note.empty()) continue;
    if (!summary.empty()) summary += '\n';
    summary += note;
  }
  return summary;
}

std::string SurveyTable::heading(int column) const {
  return inRange(column, ColumnCount) ? ws_.dial().catalog.message(kHeadings[column]) : std::string();
}

std::string SurveyTable::rowHeading(int row) const {
  return inRange(row, rowCount())
             ? formatMessage(ws_.dial().catalog.message(Msg::SurveyRowHeading), row + kFirstRowPoint)
             : std::string();
}

// Reads a cell into the mark; false when the text is refused.
bool SurveyTable::readCell(int row, int column, const std::string& text) {
  FurtherMark& m = mark(row);
  const Catalog& catalog = ws_.dial().catalog;
  switch (column) {
    case Date: {
      const auto date = readDate(text, catalog, ws_.host().nowLocal());
      // A refused date clears `dateSet` but leaves the old value in place; only the flag says
      // whether it counts. Time, x and y work the same way.
      m.dateSet = date.has_value();
      if (date) m.date = *date;
      return m.dateSet;
    }
    case Time: {
      const auto time = readTime(text);
      m.timeSet = time.has_value();
      if (time) m.time = *time;
      return m.timeSet;
    }
    default: {
      const NumberReading n = readPlainNumber(text);
      (column == X ? m.xSet : m.ySet) = n.ok;
      if (n.ok) (column == X ? m.x : m.y) = n.value;
      return n.ok;
    }
  }
}

void SurveyTable::enterCell(int row, int column, const std::string& text) {
  if (!inRange(row, rowCount()) || !inRange(column, Residual)) return;
  // The cell being entered drops its pending text, so a later commitTyped does not read it again.
  if (typed_.row == row && typed_.column == column) typed_ = {};
  Row& r = rows_[static_cast<std::size_t>(row)];
  const std::size_t c = static_cast<std::size_t>(column);
  // A copy of the mark is taken before reading, to tell whether any value or set flag changed.
  const FurtherMark before = mark(row);
  r.refusals[c].clear();
  if (readCell(row, column, text)) {
    // A date is shown again in the catalog's format; the other columns keep the text as typed.
    r.texts[c] = column == Date ? showDate(mark(row).date, ws_.dial().catalog) : text;
  } else {
    r.texts[c].clear();
    // A refused empty text leaves the cell blank without a notice.
    if (!text.empty()) {
      const Catalog& catalog = ws_.dial().catalog;
      const std::string example = column == Date   ? dateExample(catalog)
                                  : column == Time ? std::string(kTimeExample)
                                                   : numberExample(catalog);
      r.refusals[c] = refusalNotice(text, example, catalog);
    }
  }
  const FurtherMark& after = mark(row);
  const bool changed = inputChanged(before.date, before.dateSet, after.date, after.dateSet) ||
                       inputChanged(before.time, before.timeSet, after.time, after.timeSet) ||
                       inputChanged(before.x, before.xSet, after.x, after.xSet) ||
                       inputChanged(before.y, before.ySet, after.y, after.ySet);
  // Only a difference reported by inputChanged reaches the workspace, so re-entering the same
  // value leaves the dial unchanged.
  if (changed) ws_.fieldChanged(false, markStale(ws_.state().lastCommand));
}

bool SurveyTable::fitHeight() const {
  return ws_.state().fitGnomonHeight;
}

void SurveyTable::setFitHeight(bool fit) {
  DialState& s = ws_.state();
  if (s.fitGnomonHeight == fit) return;
  s.fitGnomonHeight = fit;
  // The check box makes the last fit stale only when there are marks to fit.
  ws_.fieldChanged(true, markStale(s.lastCommand) && !s.furtherMarks.empty());
}

void SurveyTable::showMarks() {
  const DialState& s = ws_.state();
  typed_ = {};
  // Every text, refusal and pending text is discarded before the rows are built from the state.
  rows_.assign(s.furtherMarks.size(), Row{});
  setCurrent(rows_.empty() ? -1 : 0, Date);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const FurtherMark& m = s.furtherMarks[i];
    Row& r = rows_[i];
    // Fields that are not set stay blank.
    if (m.dateSet) r.texts[Date] = showDate(m.date, ws_.dial().catalog);
    if (m.timeSet) r.texts[Time] = showTime(m.time);
    if (m.xSet) r.texts[X] = showNumber(m.x);
    if (m.ySet) r.texts[Y] = showNumber(m.y);
  }
}

}  // namespace helvor
