/*
 * Builds a modeless dialog that stacks a text label, a read-only table and a word-wrapped text
 * label, and fills them from an advice table each time it is shown. The advice supplies the title,
 * both texts, the column headings and the cell strings, and a part that is empty is hidden.
 */
#include "ui/qt/advice_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/qt/qt_host.h"

namespace helvor::qt {

AdviceWindow::AdviceWindow(QWidget* owner)
    : QDialog(owner), above_(new QLabel(this)), table_(new QTableWidget(this)), below_(new QLabel(this)) {
  setObjectName(QStringLiteral("Conseil"));
  setModal(false);
  above_->setObjectName(QStringLiteral("ConseilPremierPoint"));
  below_->setObjectName(QStringLiteral("ConseilSecondPoint"));
  table_->setObjectName(QStringLiteral("ConseilTable"));
  below_->setWordWrap(true);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setStretchLastSection(true);
  // The table sizes itself to its contents with no scroll bars, so the adjustSize at the end of
  // showAdvice shows every row and column at once.
  table_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(above_);
  layout->addWidget(table_);
  layout->addWidget(below_);
}

void AdviceWindow::showAdvice(const AdviceTable& advice) {
  setWindowTitle(toQt(advice.title));
  above_->setText(toQt(advice.above));
  below_->setText(toQt(advice.below));
  below_->setVisible(!advice.below.empty());
  table_->setVisible(!advice.rows.empty());
  table_->clear();
  table_->setColumnCount(static_cast<int>(advice.columns.size()));
  table_->setRowCount(static_cast<int>(advice.rows.size()));
  QStringList headings;
  for (const std::string& column : advice.columns) headings << toQt(column);
  table_->setHorizontalHeaderLabels(headings);
  // Cells are read up to the column count, so every row of the advice must hold at least as many
  // strings as there are columns.
  for (int row = 0; row < table_->rowCount(); ++row)
    for (int column = 0; column < table_->columnCount(); ++column)
      table_->setItem(row, column, new QTableWidgetItem(toQt(advice.rows[row][column])));
  table_->resizeColumnsToContents();
  // The window grows or shrinks to the new texts and table, which differ from one advice to the
  // next.
  adjustSize();
}

}  // namespace helvor::qt
