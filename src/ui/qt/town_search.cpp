/*
 * Lays out a search line, a result list and OK/Cancel buttons, and calls the finder on each edit
 * of the line. The finder's choices are kept in the same order as the list rows, so picked() can
 * map the current row back to a town. An event filter on the line forwards the arrow and paging
 * keys to the list, so the selection moves while the user goes on typing.
 */
#include "ui/qt/town_search.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace helvor::qt {

TownSearch::TownSearch(QWidget* parent, const std::string& title, TownFinder find)
    : QDialog(parent), find_(std::move(find)), text_(new QLineEdit), list_(new QListWidget) {
  setWindowTitle(QString::fromStdString(title));
  text_->setObjectName(QStringLiteral("TownText"));
  list_->setObjectName(QStringLiteral("TownList"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addWidget(list_);
  layout->addWidget(buttons);
  resize(480, 360);
  text_->installEventFilter(this);
  // Each text change refills the list at once; there is no delay or minimum length before the
  // finder runs.
  connect(text_, &QLineEdit::textChanged, this, &TownSearch::search);
  connect(list_, &QListWidget::itemActivated, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Enter in the text picks the town selected in the list.
  connect(text_, &QLineEdit::returnPressed, this, [this] {
    if (list_->currentRow() >= 0) accept();
  });
}

// The text is trimmed before the finder sees it. Row i of the list shows choices_[i].row, and
// picked() depends on that order. Selecting row 0 lets Enter pick the first match straight away.
void TownSearch::search(const QString& text) {
  choices_ = find_(text.trimmed().toStdString());
  list_->clear();
  for (const TownChoice& choice : choices_) list_->addItem(QString::fromStdString(choice.row));
  if (!choices_.empty()) list_->setCurrentRow(0);
}

// Up, Down, Page Up and Page Down typed in the line move the selection in the list.
bool TownSearch::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text_ && event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        // The key event goes to the list as it is; returning true keeps the line from handling the
        // same key as well.
        QCoreApplication::sendEvent(list_, event);
        return true;
      default:
        break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

std::optional<Town> TownSearch::picked() const {
  const int row = list_->currentRow();
  // The bounds check covers both no selection (row -1) and a row beyond the stored choices, which
  // gives no town.
  if (row < 0 || static_cast<std::size_t>(row) >= choices_.size()) return std::nullopt;
  return choices_[static_cast<std::size_t>(row)].town;
}

}  // namespace helvor::qt
