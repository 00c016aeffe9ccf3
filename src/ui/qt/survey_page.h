#pragma once
// The page "Relevés" of the data-entry dialog: a note, the table "Releves" of the further
// shadow marks, the buttons "AjoutReleve" and "RetraitReleve" and the check box
// "AjustHaut".  The buttons and the check box are bound as the dialog's others are; the
// table is bound to the model's survey table by `SurveyTableBinding`, which shows what the
// model says of each cell and passes on what the user types.  No rule lives here.

#include <QAbstractTableModel>
#include <functional>

class QTableView;
class QWidget;

namespace helvor {
class SurveyTable;
}

namespace helvor::qt {

// The page, its controls named; the table is empty until a binding is made.
QWidget* surveyPage();

class SurveyTableBinding final : public QAbstractTableModel {
 public:
  // `edited` runs after a cell was read (both windows show the model again); `moved` after
  // the user moved to another cell (the page's buttons follow).
  SurveyTableBinding(QTableView& view, SurveyTable& table, std::function<void()> edited,
                     std::function<void()> moved);

  // Shows the model's rows, texts, residuals and current cell.
  void refresh();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QVariant shownText(int row, int column) const;
  void showCurrentCell();
  void fitColumns();

  QTableView& view_;
  SurveyTable& table_;
  std::function<void()> edited_;
  std::function<void()> moved_;
  int rows_ = 0;  // the rows the view knows of
};

}  // namespace helvor::qt
