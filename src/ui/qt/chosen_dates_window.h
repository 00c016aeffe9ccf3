#pragma once
// The window of "Dates &choisies...": six rows of a date (day and month) and a name, with
// "OK", "Annuler" and "Aide".  It shows the model's form (ui/model/chosen_dates_form.h) and
// holds no rule: "OK" hands the texts to the form, which takes them or says which cell it
// refused; the window then stays open with the focus in that cell.

#include <QDialog>
#include <array>
#include <functional>

#include "ui/model/chosen_dates_form.h"

class QLineEdit;

namespace helvor::qt {

class ChosenDatesWindow : public QDialog {
 public:
  // `help` opens the help page of the chosen dates.
  ChosenDatesWindow(QWidget* owner, ChosenDatesForm& form, std::function<void()> help);

  QLineEdit* cell(int row, ChosenDatesForm::Column column) const;

  void accept() override;

 private:
  ChosenDatesForm& form_;
  std::array<std::array<QLineEdit*, ChosenDatesForm::ColumnCount>, ChosenDatesForm::kRows> cells_{};
};

}  // namespace helvor::qt
