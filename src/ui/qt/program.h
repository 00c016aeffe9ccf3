#pragma once
// The desktop program: the model of the whole program on the Qt host, drawing on the
// raster canvas, shown in the main window `TForm1` and the data-entry dialog `TForm2`.
// It starts as the program starts (main window, then dialog, then the file named on the
// command line), keeps the windows showing what the model says, and hands the keys both
// windows share to the model.
//
//   Program program(QCoreApplication::applicationDirPath().toStdString());
//   program.start({"FILE.hvd"});
//   return QApplication::exec();

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTranslator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing/raster/raster_canvas.h"
#include "print/printing.h"
#include "ui/model/model.h"
#include "ui/qt/advice_window.h"
#include "ui/qt/binder.h"
#include "ui/qt/chosen_dates_window.h"
#include "ui/qt/qt_host.h"
#include "ui/qt/tform1.h"
#include "ui/qt/tform2.h"

namespace helvor::qt {

class Program final : public QObject, public QtHost, public MainWindowEvents {
 public:
  // `programFolder` holds "Helvor.ini", the language files, the help pages and
  // "Mes cadrans".
  explicit Program(const std::string& programFolder);
  ~Program() override;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The start-up: both windows created, the command line read (`arguments` after the
  // program's name), the main window shown.
  void start(const std::vector<std::string>& arguments);

  Model& model() { return model_; }
  QtHost& host() { return *this; }
  RasterCanvas& canvas() { return canvas_; }
  TForm1& mainWindow() { return *form1_; }
  // The dialog window, built when it is first needed: with a file named on the command
  // line, only the main window comes up and the dialog waits until it is shown.
  TForm2& dialog();
  bool dialogBuilt() const { return form2_ != nullptr; }
  // The window of "Co&nseil de marquage", once the advice has been given.
  AdviceWindow* adviceWindow() { return adviceWindow_; }
  // The window of "Dates &choisies..." while it is open.
  ChosenDatesWindow* chosenDatesWindow() { return chosenDatesWindow_; }
  MenuBinder& menus() { return *menus_; }
  PrintCommands& printCommands() { return printing_->commands(); }
  // Brings every widget of both windows in line with the model.
  void refreshAll();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Installs the translation of Qt's own texts for the language the configuration chose.
  void applyQtTexts();
  // The dialog comes back where the user left it at the last run, if that is on a screen.
  void restoreDialogPlace();
  // The program ends: the configuration keeps where the dialog was left.
  void keepDialogPlace();
  // The advice "Co&nseil de marquage" has given, in its window.
  void showAdvice();
  // "Dates &choisies...": the model's form in its modal window; the windows follow the
  // model once it closes.
  void showChosenDates();
  // Host: the windows' side
  void showDialog(int page) override;
  void focusControl(const std::string& controlName) override;
  void setTitle(const std::string& title) override;
  void repaintDrawing() override;
  void refreshMemos() override;
  void refreshControls() override;
  void refreshFieldValues() override;
  void quit() override;
  // QtHost
  void timerTick(int timer) override;
  void showHelp(int helpContext) override;
  bool helpAvailable(int helpContext) override;
  QString helpButtonText() override;
  QWidget* boxParent() override;
  // MainWindowEvents
  void clientResized(int width, int height) override;
  void boundsChanged() override;
  void windowStateChanged() override;
  bool closeRequested() override;
  void filesDropped(const std::vector<std::string>& names) override;
  void commentsEdited(const QString& text) override;
  void contextMenuRequested(const QPoint& globalPos) override;
  void windowShown() override;
  void drawingPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) override;
  void drawingMoved(QPoint at) override;
  void drawingReleased() override;
  void drawingWheeled(int notches, QPoint at) override;
  WindowShow mainWindowShow() const;
  // The screen cursor over the drawing tells the drag's mode.
  void showCursor();

  // The main window's frame, memos and labels as the model has them.
  void applyFrame();
  void placeMemos();
  void refreshMainLabels();
  // Hides the dialog, remembering where it stood.
  void hideDialog();
  // Builds the dialog window and binds it to the model, once.
  void buildDialog();
  // The window in front as the model has it, once every window shown is on the screen.
  void applyActiveWindow();
  // The dialog while the model has it active, else the main window.
  QWidget& frontWindow() const;
  // Before a window is shown: only the window in front takes the keyboard as it comes up.
  void showsInFront(QWidget& window);
  void putInFront(QWidget& window);
  // A window has the keyboard: the model hears of it unless the window system activated it
  // on its own while the program puts the model's window in front.
  void windowActivated(QWidget& window);
  // A window shown that the window system has not yet put on the screen.
  bool windowComing() const;
  // Tells Qt again which window has the keyboard after a window came back.
  void settleActivation();
  bool handleKey(QWidget* window, QKeyEvent* key);
  // A press of the mouse on a memo or a label of the main window.
  bool onMemoOrLabel(QObject* watched) const;

  AdviceWindow* adviceWindow_ = nullptr;           // owned by the main window, made at the first advice
  QPointer<ChosenDatesWindow> chosenDatesWindow_;  // owned by the main window, deleted when closed
  QTranslator qtTexts_;                            // Qt's own buttons and dialogs in the chosen language
  RasterCanvas canvas_;
  Model model_;
  std::unique_ptr<Printing> printing_;  // the print commands on the host's printer
  std::unique_ptr<TForm1> form1_;
  std::unique_ptr<TForm2> form2_;
  DialogBinder* dialogBinder_ = nullptr;   // owned by the dialog
  MenuBinder* menus_ = nullptr;            // owned by the main window
  std::optional<WindowFrame> applied_;     // the frame as last shown, none before the first
  std::optional<QPoint> dialogPlace_;      // where the hidden dialog stood
  std::optional<std::string> focusAsked_;  // the control to focus once the dialog is built
  int frontApplied_ = 0;                   // the model's last request for a window in front
  bool settling_ = false;                  // that window is asked to the front, not yet there
  int frontRetries_ = 0;                   // times it was asked again
  bool started_ = false;
  bool shownOnce_ = false;
  bool quitting_ = false;
};

}  // namespace helvor::qt
