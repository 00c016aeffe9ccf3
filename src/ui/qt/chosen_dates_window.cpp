/*
 * Shows the chosen-dates form as a dialog of kRows numbered rows, each with a date cell and a name
 * cell, filled from the form and copied back to it on OK. The form judges the texts: when it
 * refuses them, the dialog stays open with the refused cell selected, and Cancel closes it without
 * touching the form's texts.
 */
#include "ui/qt/chosen_dates_window.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "ui/qt/qt_host.h"

namespace helvor::qt {

namespace {

// The names the cells carry: "DateChoisie1" .. "DateChoisie6", "NomChoisi1" .. "NomChoisi6".
QString cellName(int row, ChosenDatesForm::Column column) {
  return (column == ChosenDatesForm::Date ? QStringLiteral("DateChoisie%1") : QStringLiteral("NomChoisi%1"))
      .arg(row + 1);
}

}  // namespace

ChosenDatesWindow::ChosenDatesWindow(QWidget* owner, ChosenDatesForm& form, std::function<void()> help)
    : QDialog(owner), form_(form) {
  setObjectName(QStringLiteral("DatesChoisies"));
  setWindowTitle(toQt(form_.title()));
  auto* grid = new QGridLayout;
  // Row 0 holds the column headings and column 0 the row numbers 1 to kRows, so the cell of row r
  // and column c sits at grid position r + 1, c + 1.
  for (int column = 0; column < ChosenDatesForm::ColumnCount; ++column)
    grid->addWidget(new QLabel(toQt(form_.heading(static_cast<ChosenDatesForm::Column>(column))), this), 0,
                    column + 1);
  QFontMetrics metrics(font());
  for (int row = 0; row < ChosenDatesForm::kRows; ++row) {
    grid->addWidget(new QLabel(QString::number(row + 1), this), row + 1, 0);
    for (int column = 0; column < ChosenDatesForm::ColumnCount; ++column) {
      const auto c = static_cast<ChosenDatesForm::Column>(column);
      auto* edit = new QLineEdit(toQt(form_.text(row, c)), this);
      edit->setObjectName(cellName(row, c));
      // Room for "31/12", and for a name of twenty characters.
      edit->setMinimumWidth(metrics.horizontalAdvance(c == ChosenDatesForm::Date ? QStringLiteral("00/00000")
                                                                                 : QString(24, QChar('M'))));
      cells_[static_cast<std::size_t>(row)][c] = edit;
      grid->addWidget(edit, row + 1, column + 1);
    }
  }
  // Grid column 2, the second column of cells, takes any extra width.
  grid->setColumnStretch(2, 1);
  auto* buttons =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &ChosenDatesWindow::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &ChosenDatesWindow::reject);
  // An empty help function makes the Help button do nothing.
  connect(buttons, &QDialogButtonBox::helpRequested, this, [help = std::move(help)] {
    if (help) help();
  });
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);
}

QLineEdit* ChosenDatesWindow::cell(int row, ChosenDatesForm::Column column) const {
  if (row < 0 || row >= ChosenDatesForm::kRows) return nullptr;
  return cells_[static_cast<std::size_t>(row)][column];
}

// Every cell is copied into the form before it judges them, so the form sees all edits even when
// it refuses them.
void ChosenDatesWindow::accept() {
  for (int row = 0; row < ChosenDatesForm::kRows; ++row)
    for (int column = 0; column < ChosenDatesForm::ColumnCount; ++column) {
      const auto c = static_cast<ChosenDatesForm::Column>(column);
      form_.setText(row, c, cell(row, c)->text().toStdString());
    }
  if (form_.accept()) {
    QDialog::accept();
    return;
  }
  // On refusal the dialog stays open; when the form names the refused cell, that cell gets the
  // focus with its text selected for retyping.
  if (const auto& refused = form_.refusedCell()) {
    QLineEdit* edit = cell(refused->row, refused->column);
    edit->setFocus();
    edit->selectAll();
  }
}

}  // namespace helvor::qt
