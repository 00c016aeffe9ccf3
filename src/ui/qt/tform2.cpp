#include "ui/qt/tform2.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <iterator>

#include "ui/qt/survey_page.h"

namespace helvor::qt {

namespace {

constexpr int kFieldWidth = 110;

template <class W>
W* named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QLineEdit* field(const char* name) {
  auto* e = named(new QLineEdit, name);
  e->setFixedWidth(kFieldWidth);
  return e;
}

// A label named after its component ("Label1"), its text given by the binder.
QLabel* label(const char* name) {
  return named(new QLabel, name);
}

// The label beside an edit field that has no component name of its own.
QLabel* captionOf(const char* fieldName) {
  auto* l = new QLabel;
  l->setProperty(kCaptionOfProperty, QString::fromLatin1(fieldName));
  return l;
}

// Where a field without a companion label says, in red, which text it refused.
QLabel* refusalOf(const QWidget* edit) {
  auto* l = new QLabel;
  l->setProperty(kRefusalOfProperty, edit->objectName());
  l->setStyleSheet(QStringLiteral("color: red;"));
  return l;
}

constexpr const char* kCompanionProperty = "companion";

bool isCompanion(const QWidget* widget) {
  return widget && widget->property(kCompanionProperty).toBool();
}

// A unit ("mm", "°"): not translated, never changes.
QLabel* unit(const char* text) {
  return new QLabel(QString::fromUtf8(text));
}

// A companion label: how the program understood the neighbouring field.
QLabel* companion(const char* name) {
  auto* l = named(new QLabel, name);
  l->setProperty(kCompanionProperty, true);
  l->setStyleSheet(QStringLiteral("color: purple;"));
  l->setMinimumWidth(150);
  return l;
}

QCheckBox* check(const char* name) {
  return named(new QCheckBox, name);
}

QPushButton* button(const char* name) {
  return named(new QPushButton, name);
}

// A pair of radio buttons that exclude each other, side by side.
QWidget* radioPair(const char* first, const char* second) {
  auto* box = new QWidget;
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  auto* group = new QButtonGroup(box);
  for (const char* name : {first, second}) {
    auto* r = named(new QRadioButton, name);
    group->addButton(r);
    row->addWidget(r);
  }
  row->addStretch();
  return box;
}

// One row of a grid: label, field, unit or companion, and the refusal when the field has
// no companion label to say it.
void addRow(QGridLayout* grid, QWidget* caption, QWidget* edit, QWidget* after = nullptr) {
  const int row = grid->rowCount();
  grid->addWidget(caption, row, 0);
  grid->addWidget(edit, row, 1);
  if (after) grid->addWidget(after, row, 2);
  if (!isCompanion(after)) grid->addWidget(refusalOf(edit), row, 3);
}

// An angle in degrees and, below it, the radio pair that gives its side (north or south,
// east or west).
void addSidedAngle(QGridLayout* grid, QWidget* caption, const char* angle, const char* first,
                   const char* second) {
  addRow(grid, caption, field(angle), unit("°"));
  grid->addWidget(radioPair(first, second), grid->rowCount(), 1, 1, 2);
}

// Rows of label, field and what follows, the rest of the width left free.
QGridLayout* fieldGrid(QWidget* parent = nullptr) {
  auto* grid = new QGridLayout(parent);
  grid->setColumnStretch(4, 1);
  return grid;
}

QGroupBox* group(const char* name, QGridLayout*& grid) {
  auto* g = named(new QGroupBox, name);
  grid = fieldGrid(g);
  return g;
}

// The pages' tab widget, whose tab bar tells the choice of a page before the tab widget
// shows it.
class PageTabs final : public QTabWidget {
 public:
  explicit PageTabs(const std::function<void(int)>& chosen) {
    auto* bar = new QTabBar(this);
    QObject::connect(bar, &QTabBar::currentChanged, this, [&chosen](int page) {
      if (chosen) chosen(page);
    });
    setTabBar(bar);
  }
};

QVBoxLayout* pageLayout(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  return v;
}

}  // namespace

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form2"));
  // A window beside the main window, which either can cover, with a close button only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(false);
  auto* whole = new QVBoxLayout(this);
  // The dialog keeps the size its pages need: its frame offers no maximizing, even where
  // the window manager ignores the hints that ask for a close button only.
  whole->setSizeConstraint(QLayout::SetFixedSize);
  pages_ = named(new PageTabs(pageChosen_), "PageControl1");
  const char* const sheets[] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4",
                                "TabSheet5", "TabSheet6", "TabSheet7", "TabSheet8"};
  QWidget* const built[] = {dialPage(), pointPage(1), pointPage(2), placePage(),
                            miscPage(), optionPage(), testPage(),   surveyPage()};
  for (int i = 0; i < static_cast<int>(std::size(built)); ++i)
    pages_->addTab(named(built[i], sheets[i]), QString());
  whole->addWidget(pages_);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(label("Label15"));
  QLineEdit* carreau = field("Carreau");
  bottom->addWidget(carreau);
  bottom->addWidget(unit("mm"));
  bottom->addWidget(refusalOf(carreau));
  bottom->addStretch();
  QPushButton* compute = button("Button1");
  compute->setDefault(true);
  bottom->addWidget(compute);
  whole->addLayout(bottom);
}

void TForm2::reject() {
  emit closedByUser();
  QDialog::reject();
}

void TForm2::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // A window manager that offers minimizing a tool window: the dialog is put away as by
  // its close button, and comes back as it was.
  if (event->type() == QEvent::WindowStateChange && isMinimized()) {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    emit closedByUser();
  }
}

QWidget* TForm2::dialPage() {
  auto* page = new QWidget;
  QVBoxLayout* v = pageLayout(page);
  QGridLayout* top = fieldGrid();
  addRow(top, label("Label1"), field("Cote"), unit("mm"));
  v->addLayout(top);
  v->addWidget(check("Rectg"));
  QGridLayout* g5 = nullptr;
  QGroupBox* box5 = group("GroupBox5", g5);
  addRow(g5, label("Label5"), field("Coteh"), unit("mm"));
  addRow(g5, label("Label20"), field("Cotel"), unit("mm"));
  v->addWidget(box5);
  QGridLayout* gnomon = fieldGrid();
  addRow(gnomon, label("Label43"), field("Gnomon"), unit("mm"));
  v->addLayout(gnomon);
  v->addWidget(check("Hautf"));
  QGridLayout* g4 = nullptr;
  QGroupBox* box4 = group("GroupBox4", g4);
  addRow(g4, label("Label46"), field("Gnomf"), unit("mm"));
  addRow(g4, captionOf("Gnomx"), field("Gnomx"), unit("mm"));
  addRow(g4, captionOf("Gnomy"), field("Gnomy"), unit("mm"));
  v->addWidget(box4);
  v->addStretch();
  return page;
}

QWidget* TForm2::pointPage(int point) {
  const bool first = point == 1;
  auto* page = new QWidget;
  QVBoxLayout* v = pageLayout(page);
  QGridLayout* grid = fieldGrid();
  addRow(grid, label(first ? "Label7" : "Label21"), field(first ? "Date1" : "Date2"),
         companion(first ? "Adate1" : "Adate2"));
  addRow(grid, label(first ? "Label8" : "Label22"), field(first ? "Heure1" : "Heure2"),
         companion(first ? "Aheure1" : "Aheure2"));
  const char* x = first ? "Mesx1" : "Mesx2";
  const char* y = first ? "Mesy1" : "Mesy2";
  addRow(grid, captionOf(x), field(x), unit("mm"));
  addRow(grid, captionOf(y), field(y), unit("mm"));
  v->addLayout(grid);
  v->addStretch();
  return page;
}

QWidget* TForm2::placePage() {
  auto* page = new QWidget;
  QVBoxLayout* v = pageLayout(page);
  v->addWidget(check("Limite"));
  QGridLayout* g1 = nullptr;
  QGroupBox* box1 = group("GroupBox1", g1);
  addSidedAngle(g1, label("Label3"), "Lat", "Nord", "Sud");
  v->addWidget(box1);

  v->addWidget(check("Mijou"));
  QGridLayout* g2 = nullptr;
  QGroupBox* box2 = group("GroupBox2", g2);
  addRow(g2, label("Label4"), field("MiJour"), companion("Amijour"));
  v->addWidget(box2);

  v->addWidget(check("Locc"));
  QGridLayout* g3 = nullptr;
  QGroupBox* box3 = group("GroupBox3", g3);
  addSidedAngle(g3, label("Label25"), "Long", "Est", "Ouest");
  addRow(g3, label("Label35"), field("FusHor"), label("Label37"));
  addRow(g3, captionOf("Zone"), field("Zone"), companion("Azone"));
  auto* town = new QHBoxLayout;
  town->addWidget(button("Ville"));
  town->addStretch();
  g3->addLayout(town, g3->rowCount(), 0, 1, 4);
  v->addWidget(box3);
  v->addWidget(check("Hvrai"));
  v->addStretch();
  return page;
}

QWidget* TForm2::miscPage() {
  auto* page = new QWidget;
  QVBoxLayout* v = pageLayout(page);
  QGridLayout* grid = fieldGrid();
  addRow(grid, label("Label16"), field("Dadiur"), companion("Adadiur"));
  addRow(grid, new QLabel, field("Hediur"), companion("Ahediur"));
  auto* typeHeure = named(new QComboBox, "TypeHeure");
  typeHeure->addItems({QString(), QString(), QString()});
  grid->addWidget(typeHeure, grid->rowCount(), 1, 1, 3);
  v->addLayout(grid);
  auto* outil = new QHBoxLayout;
  outil->addWidget(button("Outil"));
  outil->addStretch();
  v->addLayout(outil);

  QGridLayout* g6 = nullptr;
  QGroupBox* box6 = group("GroupBox6", g6);
  addSidedAngle(g6, label("Label17"), "DecEd", "Dest", "Douest");
  addRow(g6, label("Label39"), field("IncEd"), unit("°"));
  addRow(g6, label("Label42"), field("RotEd"), unit("°"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(button("Caldir"));
  buttons->addWidget(button("Simul"));
  buttons->addStretch();
  g6->addLayout(buttons, g6->rowCount(), 0, 1, 4);
  v->addWidget(box6);
  v->addStretch();
  return page;
}

QWidget* TForm2::optionPage() {
  auto* page = new QWidget;
  QVBoxLayout* v = pageLayout(page);
  v->addWidget(check("Sequ"));
  auto* row = new QHBoxLayout;
  row->addWidget(named(new QLineEdit, "NomFic"));
  row->addStretch();
  v->addLayout(row);
  v->addStretch();
  return page;
}

QWidget* TForm2::testPage() {
  auto* page = new QWidget;
  QVBoxLayout* v = pageLayout(page);
  QGridLayout* grid = fieldGrid();
  for (const char* name : {"Edit20", "Edit21", "Edit22", "Edit23", "Edit24", "Edit25", "Edit26"})
    addRow(grid, captionOf(name), field(name));
  v->addLayout(grid);
  v->addWidget(check("Corref"));
  v->addWidget(check("Pta12h"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(button("Button2"));
  buttons->addWidget(button("Button3"));
  buttons->addStretch();
  v->addLayout(buttons);
  v->addStretch();
  return page;
}

}  // namespace helvor::qt
