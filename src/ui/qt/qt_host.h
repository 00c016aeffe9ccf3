#pragma once
// The host of the desktop program, the part that needs no knowledge of its windows: modal
// message boxes with a help button, the file and print dialogs, the two timers of the
// event loop and the clock.  The program with its two windows completes it (showing the
// dialog, focus, title, repaints, refreshes, help pages, quitting).

#include <QPrinter>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "core/host.h"
#include "place/loader/loaded_places.h"

class QWidget;

namespace helvor::qt {

// A filter of the file commands, "Label (*.ext)|*.ext|...", as Qt's name filters: one per
// label, its patterns taken from the pattern part ("*.hvd;*.txt" gives "*.hvd *.txt").
QStringList nameFilters(const std::string& filter);

// The extension of a Qt name filter's first pattern ("Graphique Helvor (*.svg)" gives
// "svg"); empty for a pattern that is not "*.ext".
QString filterExtension(const QString& filter);

// A text of the engine, with CR LF line breaks, as Qt shows it.
QString toQt(const std::string& text);
// A text typed in a widget as the engine keeps it: line breaks become CR LF.
std::string fromQt(const QString& text);

// The property that tells the help key which help context a window (a message box) has.
inline constexpr const char* kHelpContextProperty = "helvorHelpContext";

class QtHost : public Host {
 public:
  QtHost();
  ~QtHost() override;

  MsgResult messageBox(const std::string& caption, const std::string& text, MsgIcon icon, MsgButtons buttons,
                       int helpContext) override;
  void showMessage(const std::string& text) override;
  std::optional<std::string> openFileDialog(const FileDialogRequest& request) override;
  std::optional<std::string> saveFileDialog(const FileDialogRequest& request) override;
  bool printDialog() override;
  void startTimer(int timer, int milliseconds) override;
  void stopTimer(int timer) override;
  double nowLocal() override;
  double nowUtc() override;
  std::string documentsFolder() override;
  bool openDocument(const std::string& path) override;
  const PlaceServices* places() override { return &places_; }
  std::optional<Town> townSearchDialog(const std::string& title, const TownFinder& find) override;

  // A timer ticked: 1 the desktop-dial clock, 2 the start-up tick.
  virtual void timerTick(int timer) = 0;
  // The help page of a help context (a box's help button).
  virtual void showHelp(int helpContext) = 0;
  // The help page of a help context is there to be shown (else a box has no help button).
  virtual bool helpAvailable(int helpContext) = 0;
  // The window that message boxes and file dialogs belong to.
  virtual QWidget* boxParent() = 0;
  // The text of the message boxes' help button, in the chosen language.
  virtual QString helpButtonText() = 0;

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

  QTimer clock_;      // 1: the desktop-dial clock
  QTimer startup_;    // 2: the start-up tick
  QTimer dragPause_;  // 3: a drag has paused
  std::optional<double> present_;
  int modalDepth_ = 0;
  std::unique_ptr<QPrinter> printer_;
  LoadedPlaces places_;
};

}  // namespace helvor::qt
