#pragma once
// The host of the desktop program: modal message boxes with a help button, the file and
// print dialogs, the two timers of the event loop and the clock.  What concerns the two
// windows (showing the dialog, focus, title, repaints, refreshes, help pages, quitting)
// goes to the windows' side.

#include <QPrinter>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "core/host.h"

class QWidget;

namespace helvor::qt {

// What the host asks of the two windows.
class HostWindows {
 public:
  virtual ~HostWindows() = default;
  virtual void showDialog(int page) = 0;
  virtual void focusControl(const std::string& controlName) = 0;
  virtual void setTitle(const std::string& title) = 0;
  virtual void repaintDrawing() = 0;
  virtual void refreshMemos() = 0;
  virtual void refreshControls() = 0;
  // A timer ticked: 1 the desktop-dial clock, 2 the start-up tick.
  virtual void timerTick(int timer) = 0;
  // The help page of a help context.
  virtual void showHelp(int helpContext) = 0;
  // The window that message boxes and file dialogs belong to.
  virtual QWidget* boxParent() = 0;
  virtual void quit() = 0;
};

// A filter of the file commands, "Label (*.ext)|*.ext|...", as Qt's name filters: one per
// label, its patterns taken from the pattern part ("*.hvd;*.txt" gives "*.hvd *.txt").
QStringList nameFilters(const std::string& filter);

// A text of the engine, with CR LF line breaks, as Qt shows it.
QString toQt(const std::string& text);
// A text typed in a widget as the engine keeps it: line breaks become CR LF.
std::string fromQt(const QString& text);

// The property that tells the help key which help context a window (a message box) has.
inline constexpr const char* kHelpContextProperty = "helvorHelpContext";

class QtHost final : public Host {
 public:
  explicit QtHost(HostWindows& windows);
  ~QtHost() override;

  MsgResult messageBox(const std::string& caption, const std::string& text, MsgIcon icon, MsgButtons buttons,
                       int helpContext) override;
  void showMessage(const std::string& text) override;
  std::optional<std::string> openFileDialog(const FileDialogRequest& request) override;
  std::optional<std::string> saveFileDialog(const FileDialogRequest& request) override;
  bool printDialog() override;
  void showDialog(int page) override { windows_.showDialog(page); }
  void focusControl(const std::string& name) override { windows_.focusControl(name); }
  void setTitle(const std::string& title) override { windows_.setTitle(title); }
  void repaintDrawing() override { windows_.repaintDrawing(); }
  void refreshMemos() override { windows_.refreshMemos(); }
  void refreshControls() override { windows_.refreshControls(); }
  void startTimer(int timer, int milliseconds) override;
  void stopTimer(int timer) override;
  double nowLocal() override;
  double nowUtc() override;
  bool openDocument(const std::string& path) override;
  void quit() override { windows_.quit(); }

  // A fixed present instead of the system clock (local day number; Universal Time is the
  // same instant shifted by the system's offset); nothing gives the clock back.
  void setPresent(std::optional<double> localDayNumber) { present_ = localDayNumber; }
  // A modal box or file dialog of the host is open.
  bool modalOpen() const { return modalDepth_ > 0; }
  // The printer the print dialog sets up.
  QPrinter& printer();
  bool timerActive(int timer) const;

 private:
  QTimer* timerOf(int timer);
  std::optional<std::string> runFileDialog(const FileDialogRequest& request, bool save);

  HostWindows& windows_;
  QTimer clock_;    // 1: the desktop-dial clock
  QTimer startup_;  // 2: the start-up tick
  std::optional<double> present_;
  int modalDepth_ = 0;
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace helvor::qt
