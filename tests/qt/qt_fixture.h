#pragma once
// The desktop program with its real windows on the offscreen platform, started in a
// program folder of its own; a watcher that answers the message boxes the program puts
// up; and helpers that type, leave fields and press keys as a user does.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "ui/qt/program.h"

namespace helvor::test {

// Answers every message box that comes up with `answer` (or its only button), and keeps
// their texts.
class BoxWatcher {
 public:
  explicit BoxWatcher(QMessageBox::StandardButton answer = QMessageBox::Ok);
  ~BoxWatcher();
  BoxWatcher(const BoxWatcher&) = delete;
  BoxWatcher& operator=(const BoxWatcher&) = delete;

  std::vector<std::string> texts;
  std::vector<std::string> captions;
  // Called with each box before it is answered (a screenshot, for instance).
  std::function<void(QMessageBox&)> onBox;
  // A file dialog is answered with this path (cancelled when empty); a print dialog is
  // accepted with its printer writing this PDF file (cancelled when empty).
  std::string fileAnswer;
  std::string printAnswer;
  int fileDialogs = 0;
  int printDialogs = 0;
  int otherDialogs = 0;  // cancelled

 private:
  void look();
  QMessageBox::StandardButton answer_;
  QTimer timer_;
};

class QtProgramTest : public ::testing::Test {
 protected:
  QtProgramTest();
  ~QtProgramTest() override;

  // Starts the program with these command-line arguments and waits for the main window.
  void start(const std::vector<std::string>& arguments = {});

  // Ends the program and starts it again, as a new run.
  void restart(const std::vector<std::string>& arguments);

  qt::Program& program() { return *program_; }
  Model& model() { return program_->model(); }
  DialState& state() { return program_->model().state(); }
  qt::TForm1& form1() { return program_->mainWindow(); }
  qt::TForm2& form2() { return program_->dialog(); }
  template <class W = QWidget>
  W* widget(const char* name) {
    auto* w = form2().findChild<W*>(QString::fromLatin1(name));
    if (!w) w = form1().findChild<W*>(QString::fromLatin1(name));
    return w;
  }
  QLineEdit* field(const char* name) { return widget<QLineEdit>(name); }
  // A copy in the test's folder of a horizontal dial at 45 degrees north that opens drawn.
  std::string horizontalDialFileCopy();
  // Shows the dialog on a page as "&Saisies" does, and waits until it is the active window.
  void bringUpDialog(int page = -1);
  // Puts the focus in a field, types a text and leaves the field with Tab.
  void typeAndLeave(const char* name, const std::string& text);
  // Puts the focus in a field and types a text without leaving it.
  void typeOnly(const char* name, const std::string& text);
  // Waits until `window` is the active window (activation comes through the event loop).
  static bool waitActive(QWidget& window) {
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 3000);
  }
  // The component name of the widget holding the keyboard focus.
  std::string focusName() const {
    const QWidget* w = QApplication::focusWidget();
    return w ? w->objectName().toStdString() : std::string("(none)");
  }
  // A pixel of the drawing bitmap that is neither white nor the frame: something drawn.
  bool somethingDrawn();

  TempFolder folder;

 private:
  std::unique_ptr<qt::Program> program_;
};

}  // namespace helvor::test
