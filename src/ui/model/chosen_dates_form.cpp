/*
 * The form keeps one text per cell while the dialog is open: `open` fills the texts from the dial,
 * and `setText` edits them. `accept` reads the rows in order and replaces the dial's chosen dates
 * only when every non-blank row reads. Otherwise `refuse` records the cell to edit and shows the
 * error box.
 */
#include "ui/model/chosen_dates_form.h"

#include <vector>

#include "core/catalog.h"
#include "core/chosen_date.h"
#include "core/messages.h"

namespace helvor {

namespace {

// Lets `text` return a reference for cells outside the table.
const std::string kNoText;

bool blank(const std::string& text) {
  // Only spaces and tabs count as blank, so an empty text is blank too.
  return text.find_first_not_of(" \t") == std::string::npos;
}

// The day and month as "DD/MM", the name after it, as the dial file writes a chosen date.
std::string dayAndMonth(const ChosenDate& date) {
  // The name is passed empty, so only the day and month come back; the name fills its own column.
  return chosenDateText({date.day, date.month, ""});
}

}  // namespace

void ChosenDatesForm::open() {
  const auto& dates = dial_.state.chosenDates;
  for (int row = 0; row < kRows; ++row) {
    auto& texts = texts_[static_cast<std::size_t>(row)];
    const bool given = static_cast<std::size_t>(row) < dates.size();
    texts[Date] = given ? dayAndMonth(dates[static_cast<std::size_t>(row)]) : std::string();
    texts[Name] = given ? dates[static_cast<std::size_t>(row)].name : std::string();
  }
  refused_.reset();
}

std::string ChosenDatesForm::title() const {
  return dial_.msg(Msg::ChosenDatesTitle);
}

std::string ChosenDatesForm::heading(Column column) const {
  return dial_.msg(column == Date ? Msg::ChosenDateHeading : Msg::ChosenNameHeading);
}

const std::string& ChosenDatesForm::text(int row, Column column) const {
  if (row < 0 || row >= kRows || column < Date || column >= ColumnCount) return kNoText;
  return texts_[static_cast<std::size_t>(row)][column];
}

void ChosenDatesForm::setText(int row, Column column, std::string text) {
  if (row < 0 || row >= kRows || column < Date || column >= ColumnCount) return;
  texts_[static_cast<std::size_t>(row)][column] = std::move(text);
}

bool ChosenDatesForm::refuse(Cell cell, const std::string& message) {
  // Always returns false, so `accept` can return its result directly.
  refused_ = cell;
  dial_.errorBox(message, kHelpContext);
  return false;
}

bool ChosenDatesForm::accept() {
  refused_.reset();
  const Catalog& catalog = dial_.catalog;
  std::vector<ChosenDate> dates;
  for (int row = 0; row < kRows; ++row) {
    const std::string& date = texts_[static_cast<std::size_t>(row)][Date];
    const std::string& name = texts_[static_cast<std::size_t>(row)][Name];
    // Rows are numbered from 1 in the messages: row 0 gives "1".
    const std::string number = std::to_string(row + 1);
    if (blank(date)) {
      // A name without a date is refused on the date cell.
      if (blank(name)) continue;
      return refuse({row, Date}, formatMessage(catalog.message(Msg::ChosenNameWithoutDate), number));
    }
    // The date cell holds the day and month alone; the name has its own cell.
    ChosenDateFault fault = ChosenDateFault::None;
    // A date cell that already holds '=' is refused without reading it. Otherwise date "14/07" and
    // name "Party" are read together as "14/07=Party".
    const std::optional<ChosenDate> read =
        date.find('=') == std::string::npos ? readChosenDate(date + "=" + name, &fault) : std::nullopt;
    // A fault in the name sends the user to the name cell; any other fault goes to the date cell.
    if (!read && fault == ChosenDateFault::Name)
      return refuse({row, Name}, formatMessage(catalog.message(Msg::ChosenNameRefused), number));
    if (!read)
      return refuse({row, Date},
                    formatMessage(formatMessage(catalog.message(Msg::ChosenDateRefused), number), date));
    dates.push_back(*read);
  }
  // Because blank rows are skipped, rows 1 and 3 filled give two dates with no gap. An unchanged
  // list marks nothing and does not redraw.
  if (dates == dial_.state.chosenDates) return true;
  dial_.state.chosenDates = std::move(dates);
  actions_.markModified();
  actions_.computeAndDraw();
  return true;
}

}  // namespace helvor
