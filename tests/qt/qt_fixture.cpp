/*
 * Creates a single QApplication on the offscreen platform (unless another platform is set) before
 * any test runs, answers the modal dialogs the program opens, and drives the program's windows as
 * a user does. BoxWatcher polls the active modal widget every 5 ms from its own timer. File and
 * print dialogs get the paths set in its fields, or are rejected when those are empty. Message
 * boxes get the chosen button, other dialogs are rejected, and the texts and counts are kept for
 * the tests. QtProgramTest owns a program built on its temporary folder, and its typing helpers
 * make the field's page current before typing.
 */
#include "qt_fixture.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace helvor::test {

namespace {

class WidgetsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // A QApplication that already exists is kept, since only one may exist per process.
    if (QApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv, so they must outlive it; statics do.
    static int argc = 1;
    static char name[] = "qt_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
  }
};

[[maybe_unused]] const auto* const kWidgetsEnvironment =
    ::testing::AddGlobalTestEnvironment(new WidgetsEnvironment);

}  // namespace

BoxWatcher::BoxWatcher(QMessageBox::StandardButton answer) : answer_(answer) {
  QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
  // The watcher only acts while the event loop runs, as inside a dialog's exec or a QTest wait.
  timer_.start(5);
}

BoxWatcher::~BoxWatcher() {
  timer_.stop();
}

void BoxWatcher::look() {
  QWidget* modal = QApplication::activeModalWidget();
  if (auto* files = qobject_cast<QFileDialog*>(modal); files && files->isVisible()) {
    ++fileDialogs;
    if (fileAnswer.empty()) {
      files->reject();
      return;
    }
    files->selectFile(QString::fromStdString(fileAnswer));
    static_cast<QDialog*>(files)->accept();
    return;
  }
  if (auto* print = qobject_cast<QPrintDialog*>(modal); print && print->isVisible()) {
    ++printDialogs;
    if (printAnswer.empty()) {
      print->reject();
      return;
    }
    // The printer writes a PDF file to printAnswer instead of a device, so the test can read what
    // was printed.
    print->printer()->setOutputFormat(QPrinter::PdfFormat);
    print->printer()->setOutputFileName(QString::fromStdString(printAnswer));
    print->done(QDialog::Accepted);
    return;
  }
  auto* box = qobject_cast<QMessageBox*>(modal);
  if (!box) {
    // Any other dialog (the town search) is cancelled.
    if (auto* other = qobject_cast<QDialog*>(modal); other && other->isVisible()) {
      ++otherDialogs;
      other->reject();
    }
    return;
  }
  // A box found before it is shown is left for the next tick.
  if (!box->isVisible()) return;
  texts.push_back(box->text().toStdString());
  captions.push_back(box->windowTitle().toStdString());
  if (onBox) onBox(*box);
  // Falls back to Ok, then Cancel, and else rejects the box, so a box without the chosen button
  // still closes; for example, an Ok-only box under BoxWatcher(Cancel) gets Ok.
  QAbstractButton* button = box->button(answer_);
  if (!button) button = box->button(QMessageBox::Ok);
  if (!button) button = box->button(QMessageBox::Cancel);
  if (button)
    button->click();
  else
    box->reject();
}

std::string QtProgramTest::horizontalDialFileCopy() {
  const std::string copy = folder.path("horizontal45.hvd");
  writeFile(copy, readFile(std::string(HELVOR_SOURCE_DIR) + "/tests/cli/fixtures/horizontal45.hvd"));
  return copy;
}

QtProgramTest::QtProgramTest() {
  program_ = std::make_unique<qt::Program>(folder.folder());
}

QtProgramTest::~QtProgramTest() {
  // Nothing may ask about unsaved changes on the way out.
  program_.reset();
}

void QtProgramTest::start(const std::vector<std::string>& arguments) {
  program_->start(arguments);
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&form1()));
}

void QtProgramTest::restart(const std::vector<std::string>& arguments) {
  // The old program is destroyed before the new one is built on the same folder, so the two never
  // exist at once.
  program_.reset();
  program_ = std::make_unique<qt::Program>(folder.folder());
  start(arguments);
}

void QtProgramTest::bringUpDialog(int page) {
  if (page >= 0) model().dialog().selectPage(page);
  model().Saisies1Click();
  program().refreshAll();
  EXPECT_TRUE(waitActive(form2()));
}

void QtProgramTest::typeOnly(const char* name, const std::string& text) {
  QLineEdit* edit = field(name);
  ASSERT_NE(edit, nullptr) << name;
  // Climbs from the field to the ancestor that is a page of the tab widget (indexOf gives -1 for
  // any other widget) and makes that page current, so the field can take the focus.
  for (QWidget* w = edit; w; w = w->parentWidget()) {
    const int page = form2().pages()->indexOf(w);
    if (page < 0) continue;
    if (form2().pages()->currentIndex() != page) form2().pages()->setCurrentIndex(page);
    break;
  }
  edit->setFocus(Qt::MouseFocusReason);
  edit->selectAll();
  // An empty text cannot be typed, so the selected contents are deleted instead.
  if (text.empty())
    QTest::keyClick(edit, Qt::Key_Delete);
  else
    QTest::keyClicks(edit, QString::fromStdString(text));
}

void QtProgramTest::typeAndLeave(const char* name, const std::string& text) {
  typeOnly(name, text);
  QTest::keyClick(field(name), Qt::Key_Tab);
}

bool QtProgramTest::somethingDrawn() {
  const QImage& image = program().canvas().image();
  // Skips a 2-pixel border on each side so the frame is not counted; an image 4 pixels wide or
  // less has no inner pixels and returns false.
  for (int y = 2; y < image.height() - 2; ++y)
    for (int x = 2; x < image.width() - 2; ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
  return false;
}

}  // namespace helvor::test
