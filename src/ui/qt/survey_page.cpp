#include "ui/qt/survey_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "ui/model/survey_table.h"

namespace helvor::qt {

namespace {

template <class W>
W* named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QString toQt(const std::string& text) {
  return QString::fromStdString(text);
}

// The cell editor passes each typed text to the model at once, so that a command run before
// the cell is left (its menu key) reads it.
class TypingDelegate final : public QStyledItemDelegate {
 public:
  TypingDelegate(SurveyTable& table, QObject* parent) : QStyledItemDelegate(parent), table_(table) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      const int row = index.row();
      const int column = index.column();
      QObject::connect(line, &QLineEdit::textEdited, line, [this, row, column](const QString& text) {
        table_.typeCell(row, column, text.toStdString());
      });
    }
    return editor;
  }
  // An editor closed without its text read (Esc) leaves nothing for a command to read.
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
    table_.forgetTyped();
    QStyledItemDelegate::destroyEditor(editor, index);
  }

 private:
  SurveyTable& table_;
};

// The widest texts of the columns: a date, a clock time, a length of the dial, a residual.
constexpr const char* kWidestTexts[SurveyTable::ColumnCount] = {"00/00/0000", "00:00:00", "-0000.000",
                                                                "-0000.000", "000.00"};
constexpr const char* kWidestRowHeading = "Point 30";
constexpr int kCellMargin = 16;  // pixels around a cell's text

}  // namespace

QWidget* surveyPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto* note = named(new QLabel, "LabelReleves");
  note->setWordWrap(true);
  v->addWidget(note);
  auto* view = named(new QTableView, "Releves");
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setSelectionBehavior(QAbstractItemView::SelectItems);
  // Tab leaves the table unless a cell is being typed in; in a cell, it goes to the next.
  view->setTabKeyNavigation(false);
  view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  view->horizontalHeader()->setStretchLastSection(true);
  v->addWidget(view, 1);
  // The report's line of each flagged mark, in red below the table.
  auto* flagged = named(new QLabel, "RelevesDouteux");
  flagged->setStyleSheet(QStringLiteral("color: red;"));
  flagged->setWordWrap(true);
  v->addWidget(flagged);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(named(new QPushButton, "AjoutReleve"));
  buttons->addWidget(named(new QPushButton, "RetraitReleve"));
  buttons->addStretch();
  v->addLayout(buttons);
  v->addWidget(named(new QCheckBox, "AjustHaut"));
  return page;
}

SurveyTableBinding::SurveyTableBinding(QTableView& view, SurveyTable& table, std::function<void()> edited,
                                       std::function<void()> moved)
    : QAbstractTableModel(&view),
      view_(view),
      table_(table),
      edited_(std::move(edited)),
      moved_(std::move(moved)),
      rows_(table.rowCount()) {
  view_.setItemDelegate(new TypingDelegate(table_, &view_));
  view_.setModel(this);
  fitColumns();
  QObject::connect(view_.selectionModel(), &QItemSelectionModel::currentChanged, this,
                   [this](const QModelIndex& current) {
                     if (current.row() == table_.currentRow() && current.column() == table_.currentColumn())
                       return;
                     table_.setCurrent(current.row(), current.column());
                     moved_();
                   });
  showCurrentCell();
}

void SurveyTableBinding::refresh() {
  if (rows_ != table_.rowCount()) {
    beginResetModel();
    rows_ = table_.rowCount();
    endResetModel();
  } else if (rows_ > 0) {
    emit dataChanged(index(0, 0), index(rows_ - 1, SurveyTable::ColumnCount - 1));
    emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
  }
  emit headerDataChanged(Qt::Horizontal, 0, SurveyTable::ColumnCount - 1);
  fitColumns();
  showCurrentCell();
}

// Each column as wide as its heading or its widest text, and the table wide enough for all
// of them with a scroll bar: the dialog widens rather than hide a column.
void SurveyTableBinding::fitColumns() {
  const QFontMetrics text(view_.font());
  const QFontMetrics heading(view_.horizontalHeader()->font());
  int width = 0;
  for (int c = 0; c < SurveyTable::ColumnCount; ++c) {
    const int wanted = kCellMargin + std::max(text.horizontalAdvance(QString::fromLatin1(kWidestTexts[c])),
                                              heading.horizontalAdvance(toQt(table_.heading(c))));
    if (c + 1 < SurveyTable::ColumnCount && view_.columnWidth(c) != wanted) view_.setColumnWidth(c, wanted);
    width += wanted;
  }
  width += kCellMargin + heading.horizontalAdvance(QString::fromLatin1(kWidestRowHeading));
  width += view_.style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * view_.frameWidth();
  if (view_.minimumWidth() != width) view_.setMinimumWidth(width);
}

void SurveyTableBinding::showCurrentCell() {
  const QModelIndex wanted = index(table_.currentRow(), table_.currentColumn());
  if (view_.currentIndex() == wanted) return;
  // The model already has this cell as its current one: the view's move passes nothing on.
  view_.selectionModel()->setCurrentIndex(wanted, QItemSelectionModel::ClearAndSelect);
  if (wanted.isValid()) view_.scrollTo(wanted);
}

int SurveyTableBinding::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int SurveyTableBinding::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : SurveyTable::ColumnCount;
}

// A cell shows its text; an entry cell that refused a text says so in its place.
QVariant SurveyTableBinding::shownText(int row, int column) const {
  const std::string text = table_.cell(row, column);
  if (column == SurveyTable::Residual) return toQt(text);
  return toQt(text.empty() ? table_.refusal(row, column) : text);
}

QVariant SurveyTableBinding::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_) return {};
  const int row = index.row();
  const int column = index.column();
  const bool refused = column != SurveyTable::Residual && !table_.refusal(row, column).empty();
  const bool flagged = column == SurveyTable::Residual && table_.flagged(row);
  switch (role) {
    case Qt::DisplayRole:
      return shownText(row, column);
    case Qt::EditRole:
      return toQt(table_.cell(row, column));
    case Qt::ForegroundRole:
      if (refused || flagged) return QColor(Qt::red);
      return {};
    case Qt::ToolTipRole:
      if (refused) return toQt(table_.refusal(row, column));
      if (flagged) return toQt(table_.flagNote(row));
      return {};
    case Qt::TextAlignmentRole:
      if (column == SurveyTable::X || column == SurveyTable::Y || column == SurveyTable::Residual)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    default:
      return {};
  }
}

bool SurveyTableBinding::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || index.row() >= rows_) return false;
  table_.enterCell(index.row(), index.column(), value.toString().toStdString());
  emit dataChanged(index, index);
  edited_();
  return true;
}

Qt::ItemFlags SurveyTableBinding::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const Qt::ItemFlags shown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  return index.column() == SurveyTable::Residual ? shown : shown | Qt::ItemIsEditable;
}

QVariant SurveyTableBinding::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  return toQt(orientation == Qt::Horizontal ? table_.heading(section) : table_.rowHeading(section));
}

}  // namespace helvor::qt
