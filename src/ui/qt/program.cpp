#include "ui/qt/program.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <utility>

#include "ui/model/command_keys.h"
#include "ui/qt/lazy_icon_style.h"

namespace helvor::qt {

namespace {

constexpr int kTitleBarGrip = 20;  // pixels into a window's frame: a point of its title bar

// The keyboard is in the editor of a cell of a table: Esc abandons the typing there.
bool typingInCell(const QWidget* focus) {
  for (const QWidget* w = focus ? focus->parentWidget() : nullptr; w; w = w->parentWidget())
    if (qobject_cast<const QAbstractItemView*>(w)) return true;
  return false;
}

KeyStroke strokeOf(const QKeyEvent& key) {
  const bool ctrl = key.modifiers().testFlag(Qt::ControlModifier);
  switch (key.key()) {
    case Qt::Key_Escape:
      return {SharedKey::Escape, 0, ctrl};
    case Qt::Key_Tab:
      return {SharedKey::Tab, 0, ctrl};
    default:
      break;
  }
  if (key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z)
    return {SharedKey::Letter, static_cast<char>('A' + (key.key() - Qt::Key_A)), ctrl};
  return {SharedKey::Other, 0, ctrl};
}

// The area of the desktop, across its screens, that windows may use.
WindowBounds desktopArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {0, 0, kDefaultScreenWidth, kDefaultScreenHeight};
  const QRect r = screen->availableVirtualGeometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

// The drawing's key of a key event; the digits of the numeric keypad act as the cursor keys
// printed on them.
DrawingKey drawingKeyOf(const QKeyEvent& key) {
  if (key.modifiers().testFlag(Qt::KeypadModifier) && key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9)
    return keypadKey(key.key() - Qt::Key_0);
  switch (key.key()) {
    case Qt::Key_Tab:
      return DrawingKey::Tab;
    case Qt::Key_Left:
      return DrawingKey::Left;
    case Qt::Key_Right:
      return DrawingKey::Right;
    case Qt::Key_Up:
      return DrawingKey::Up;
    case Qt::Key_Down:
      return DrawingKey::Down;
    case Qt::Key_PageUp:
      return DrawingKey::PageUp;
    case Qt::Key_PageDown:
      return DrawingKey::PageDown;
    case Qt::Key_Home:
      return DrawingKey::Home;
    case Qt::Key_End:
      return DrawingKey::End;
    case Qt::Key_Space:
      return DrawingKey::Space;
    case Qt::Key_Backspace:
      return DrawingKey::Backspace;
    default:
      return DrawingKey::Other;
  }
}

KeyModifiers modifiersOf(Qt::KeyboardModifiers modifiers) {
  return {modifiers.testFlag(Qt::ControlModifier), modifiers.testFlag(Qt::ShiftModifier),
          modifiers.testFlag(Qt::AltModifier)};
}

}  // namespace

Program::Program(const std::string& programFolder) : model_(*this, canvas_, programFolder) {
  // No image plugin is loaded before the first paint.
  useLazyIconStyle();
  printing_ = std::make_unique<Printing>(model_, canvas_, [this]() -> QPrinter& { return printer(); });
  form1_ = std::make_unique<TForm1>(*this);
  form1_->drawing()->setSource([this]() -> const QImage& { return canvas_.image(); });
  menus_ = new MenuBinder(
      model_,
      menuCommands(model_, printing_->commands(), {[this] { showAdvice(); }, [this] { showChosenDates(); }}),
      *form1_->menuBar(), *form1_->popupMenu(), *form1_, [this] { refreshAll(); });
  qApp->installEventFilter(this);
}

void Program::buildDialog() {
  if (form2_) return;
  // The dialog is a window of its own, not one kept above the main window.
  form2_ = std::make_unique<TForm2>();
  dialogBinder_ = new DialogBinder(
      *form2_, model_.dialog(), [this] { refreshAll(); }, [this] { return !modalOpen(); });
  connect(form2_.get(), &TForm2::closedByUser, this, [this] {
    model_.dialog().hide();
    refreshAll();
  });
  dialogBinder_->refresh();
  if (focusAsked_) dialogBinder_->focusControl(*std::exchange(focusAsked_, std::nullopt));
}

TForm2& Program::dialog() {
  buildDialog();
  return *form2_;
}

Program::~Program() {
  qApp->removeEventFilter(this);
  QCoreApplication::removeTranslator(&qtTexts_);
  // Closing windows move the focus: nothing is committed any more.
  delete dialogBinder_;
  dialogBinder_ = nullptr;
  stopTimer(kDesktopClockTimer);
  stopTimer(kStartTickTimer);
  stopTimer(kDragPauseTimer);
  form2_.reset();
  form1_.reset();
}

void Program::start(const std::vector<std::string>& arguments) {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    model_.setScreenSize(area.width(), area.height());
  }
  model_.start(arguments);
  applyQtTexts();
  restoreDialogPlace();
  started_ = true;
  // The main window is shown: the model's frame follows.
  model_.frame().visible = true;
  refreshAll();
  if (!form1_->isVisible()) form1_->show();
  // The file named on the command line opens in the shown window; a box about a file that
  // cannot be read stands in front of it.
  model_.openStartFile();
  refreshAll();
}

void Program::applyQtTexts() {
  // Qt's own buttons ("Oui", "Annuler") and file dialogs speak the chosen language,
  // whatever the system's; English is Qt's own.
  QCoreApplication::removeTranslator(&qtTexts_);
  const QLocale language(QString::fromStdString(model_.qtTextsLanguage()));
  if (language.language() != QLocale::English &&
      qtTexts_.load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&qtTexts_);
}

void Program::restoreDialogPlace() {
  const auto& place = model_.configuration().dialogPlace;
  if (!place) return;
  // Only where the dialog's title bar is on one of today's screens.
  const QPoint at(place->first, place->second);
  if (QGuiApplication::screenAt(at + QPoint(kTitleBarGrip, kTitleBarGrip))) dialogPlace_ = at;
}

void Program::keepDialogPlace() {
  if (dialogPlace_) model_.keepDialogPlace(dialogPlace_->x(), dialogPlace_->y());
}

void Program::showAdvice() {
  if (!adviceWindow_) adviceWindow_ = new AdviceWindow(form1_.get());
  adviceWindow_->showAdvice(model_.advice());
  adviceWindow_->show();
  adviceWindow_->raise();
  adviceWindow_->activateWindow();
}

void Program::showChosenDates() {
  if (chosenDatesWindow_) {
    chosenDatesWindow_->raise();
    chosenDatesWindow_->activateWindow();
    return;
  }
  model_.DatesChoisies1Click();
  chosenDatesWindow_ = new ChosenDatesWindow(form1_.get(), model_.chosenDates(),
                                             [this] { model_.FormHelp(ChosenDatesForm::kHelpContext); });
  chosenDatesWindow_->setAttribute(Qt::WA_DeleteOnClose);
  connect(chosenDatesWindow_, &QDialog::finished, this, [this] { refreshAll(); });
  chosenDatesWindow_->open();
}

void Program::refreshAll() {
  refreshControls();
  refreshMemos();
}

// --- Host: the windows' side ---

void Program::hideDialog() {
  if (!form2_ || !form2_->isVisible()) return;
  dialogPlace_ = form2_->pos();
  form2_->hide();
}

void Program::showDialog(int) {
  if (!menus_) return;
  buildDialog();
  dialogBinder_->refresh();
  // The dialog comes back where the user left it, whatever the main window did meanwhile.
  if (dialogPlace_ && !form2_->isVisible()) form2_->move(*dialogPlace_);
  showsInFront(*form2_);
  form2_->show();
  applyActiveWindow();
  settleActivation();
}

void Program::focusControl(const std::string& controlName) {
  if (dialogBinder_)
    dialogBinder_->focusControl(controlName);
  else
    focusAsked_ = controlName;
}

void Program::setTitle(const std::string& title) {
  form1_->setWindowTitle(QString::fromStdString(title));
}

void Program::repaintDrawing() {
  form1_->drawing()->drawingChanged(canvas_.image().size());
}

void Program::refreshMemos() {
  form1_->showReport(toQt(model_.reportMemo()));
  form1_->showComments(toQt(model_.comments()));
}

void Program::refreshMainLabels() {
  QLabel& comments = *form1_->commentsLabel();
  comments.setText(QString::fromStdString(model_.commentsLabel()));
  form1_->mapLabel()->setText(QString::fromStdString(model_.mapLabel()));
  const QFontMetrics metrics = comments.fontMetrics();
  const LabelText room{metrics.horizontalAdvance(comments.text()), metrics.lineSpacing(),
                       form1_->mapLabel()->sizeHint().height()};
  if (room == model_.layout().labelText) return;
  model_.measureLabels(room);
  placeMemos();
}

void Program::refreshFieldValues() {
  if (dialogBinder_) dialogBinder_->refresh();
}

void Program::refreshControls() {
  // The windows closed for the end of the program stay closed.
  if (!menus_ || quitting_) return;
  if (dialogBinder_) dialogBinder_->refresh();
  menus_->refresh();
  refreshMainLabels();
  // The memos give the keys up to the drawing while it has the keyboard.
  const bool memosEnabled = model_.interaction().memosEnabled();
  form1_->reportMemo()->setEnabled(memosEnabled);
  form1_->commentsMemo()->setEnabled(memosEnabled);
  showCursor();
  applyFrame();
  if (!model_.dialog().visible() && form2_ && form2_->isVisible()) {
    // The main window takes over the keyboard from a hidden dialog.
    const bool dialogHadKeyboard = form2_->isActiveWindow();
    hideDialog();
    if (dialogHadKeyboard && form1_->isVisible()) form1_->activateWindow();
  }
  applyActiveWindow();
  settleActivation();
}

void Program::timerTick(int timer) {
  if (timer == kDragPauseTimer) {
    // Only the report memo changes.
    model_.interaction().dragPaused();
    return;
  }
  if (timer == kDesktopClockTimer)
    model_.Timer1Timer();
  else
    model_.Timer2Timer();
  refreshAll();
}

void Program::showHelp(int helpContext) {
  model_.FormHelp(helpContext);
}

QString Program::helpButtonText() {
  return QString::fromStdString(model_.dial().catalog.message(Msg::HelpButton));
}

bool Program::helpAvailable(int helpContext) {
  return model_.helpPageExists(helpContext);
}

QWidget* Program::boxParent() {
  // The box belongs to the window the model has in front, even while its activation is
  // still on its way.
  const DialogModel& d = model_.dialog();
  if (d.visible() && d.active() && form2_ && form2_->isVisible()) return form2_.get();
  return form1_.get();
}

void Program::quit() {
  quitting_ = true;
  hideDialog();
  keepDialogPlace();
  form1_->hide();
  QCoreApplication::quit();
}

// --- The main window's frame ---

void Program::applyFrame() {
  if (!started_) return;
  const WindowFrame f = model_.frame();
  const bool first = !applied_;
  const WindowFrame was = applied_.value_or(f);
  applied_ = f;
  TForm1& w = *form1_;
  if (first || f.compact != was.compact || f.stayOnTop != was.stayOnTop) {
    Qt::WindowFlags flags = f.compact ? Qt::Tool : Qt::Window;
    if (f.stayOnTop) flags |= Qt::WindowStaysOnTopHint;
    const bool onTop = w.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (w.windowType() != (f.compact ? Qt::Tool : Qt::Window) || onTop != f.stayOnTop) {
      w.setWindowFlags(flags);
      // The window was made anew: the window in front is put there again.
      frontApplied_ = -1;
    }
    w.menuBar()->setVisible(!f.compact);
    for (QWidget* part : {static_cast<QWidget*>(w.reportMemo()), static_cast<QWidget*>(w.commentsMemo()),
                          static_cast<QWidget*>(w.commentsLabel()), static_cast<QWidget*>(w.mapLabel())})
      part->setVisible(!f.compact);
  }
  if (first || f.minWidth != was.minWidth || f.minHeight != was.minHeight)
    w.setMinimumSize(f.minWidth, f.minHeight);
  if (!f.maximized && w.isMaximized()) w.showNormal();
  if (first || f.bounds != was.bounds) {
    // Bounds read from a file may lie off every screen or have no size.
    const WindowBounds b = keepOnScreen(f.bounds, desktopArea(), f.minWidth, f.minHeight);
    model_.frame().bounds = applied_->bounds = b;
    w.setGeometry(b.left, b.top, b.width, b.height);
  }
  w.setAcceptDrops(f.acceptsDroppedFiles);
  if (f.visible) {
    showsInFront(w);
    if (f.maximized && !w.isMaximized())
      w.showMaximized();
    else if (!w.isVisible())
      w.show();
  } else if (w.isVisible()) {
    w.hide();
  }
}

void Program::placeMemos() {
  const WindowLayout& l = model_.layout();
  TForm1& w = *form1_;
  const auto place = [](QWidget* widget, const MemoBox& box) {
    widget->setGeometry(box.left, box.top, box.width, box.height);
  };
  place(w.reportMemo(), l.report);
  place(w.commentsMemo(), l.comments);
  place(w.commentsLabel(), l.commentsLabel);
  place(w.mapLabel(), l.mapLabel);
  w.drawing()->setGeometry(w.clientArea()->rect());
  w.drawing()->lower();
}

QWidget& Program::frontWindow() const {
  const DialogModel& d = model_.dialog();
  if (d.visible() && d.active() && form2_) return *form2_;
  return *form1_;
}

void Program::showsInFront(QWidget& window) {
  // A window mapped behind the other one does not take the keyboard from it.
  if (!window.isVisible()) window.setAttribute(Qt::WA_ShowWithoutActivating, &window != &frontWindow());
}

bool Program::windowComing() const {
  for (const QWidget* w :
       {static_cast<const QWidget*>(form1_.get()), static_cast<const QWidget*>(form2_.get())})
    if (w && w->isVisible() && !w->isMinimized() && !w->testAttribute(Qt::WA_Mapped)) return true;
  return false;
}

void Program::applyActiveWindow() {
  if (!started_) return;
  const DialogModel& d = model_.dialog();
  if (d.frontRequests() == frontApplied_) return;
  // The window manager gives the keyboard to a window it maps, whatever was asked before:
  // the window in front is put there once every window shown is on the screen.
  if (windowComing()) return;
  frontApplied_ = d.frontRequests();
  frontRetries_ = 0;
  QWidget& front = frontWindow();
  if (!front.isVisible()) return;
  settling_ = QApplication::activeWindow() != &front;
  putInFront(front);
}

void Program::putInFront(QWidget& window) {
  window.raise();
  window.activateWindow();
}

void Program::windowActivated(QWidget& window) {
  const bool front = &window == &frontWindow();
  if (model_.dialog().frontRequests() != frontApplied_) {
    // The windows the program is bringing up take the keyboard as the window system maps
    // them: the model's window in front is put there once they are on the screen.
    if (!front) return;
  } else if (settling_ && !front) {
    // The window system's own activation of a window mapped late: the window asked for is
    // put in front again, a few times at most, after which the user's choice is taken.
    constexpr int kRetries = 3;
    if (frontRetries_++ < kRetries) {
      QMetaObject::invokeMethod(
          this, [this] { putInFront(frontWindow()); }, Qt::QueuedConnection);
      return;
    }
  }
  if (front) settling_ = false;
  model_.windowActivated(&window == form2_.get() ? Window::Dialog : Window::Main);
}

void Program::settleActivation() {
  // A window hidden and shown again before the window system has told that the keyboard
  // left it keeps the keyboard for the window system, but Qt forgot, on hiding it, that it
  // was the active window: that is said again here.
  const QWindow* keyboard = QGuiApplication::focusWindow();
  for (QWidget* w : {static_cast<QWidget*>(form1_.get()), static_cast<QWidget*>(form2_.get())})
    if (w && w->isVisible() && keyboard && w->windowHandle() == keyboard && QApplication::activeWindow() != w)
      QApplication::setActiveWindow(w);
}

// --- MainWindowEvents ---

void Program::clientResized(int width, int height) {
  model_.FormResize(width, height);
  placeMemos();
}

// How the window system shows the main window now.
WindowShow Program::mainWindowShow() const {
  if (form1_->isMinimized()) return WindowShow::Minimized;
  if (form1_->isFullScreen()) return WindowShow::FullScreen;
  if (form1_->isMaximized()) return WindowShow::Maximized;
  return WindowShow::Normal;
}

void Program::boundsChanged() {
  if (!started_ || !form1_->isVisible()) return;
  const QRect g = form1_->geometry();
  model_.FormMove({g.x(), g.y(), g.width(), g.height()}, mainWindowShow());
  // The bounds the window has are no change to show.
  if (applied_) applied_->bounds = model_.frame().bounds;
}

void Program::windowStateChanged() {
  model_.FormWindowStateChange(mainWindowShow());
}

bool Program::closeRequested() {
  if (quitting_) return true;
  if (!model_.FormClose()) return false;
  hideDialog();
  keepDialogPlace();
  return true;
}

void Program::filesDropped(const std::vector<std::string>& names) {
  // The model ignores a drop on the desktop dial.
  model_.FormDropFiles(names);
  refreshAll();
}

void Program::commentsEdited(const QString& text) {
  model_.Memo2Change(fromQt(text));
}

void Program::contextMenuRequested(const QPoint& globalPos) {
  if (model_.popsUpMenu()) form1_->popupMenu()->exec(globalPos);
}

void Program::windowShown() {
  if (shownOnce_) return;
  shownOnce_ = true;
  // The missing-language warning comes once the window is on the screen.
  QTimer::singleShot(0, this, [this] {
    model_.FormShow();
    refreshAll();
  });
}

// --- Keys and activation ---

bool Program::handleKey(QWidget* window, QKeyEvent* key) {
  const QWidget* focus = QApplication::focusWidget();
  const MainFocus mainFocus = focus == form1_->reportMemo()     ? MainFocus::ReportMemo
                              : focus == form1_->commentsMemo() ? MainFocus::CommentsMemo
                                                                : MainFocus::Elsewhere;
  if (key->key() == Qt::Key_Escape && typingInCell(focus)) return false;
  if (key->key() == Qt::Key_F1) {
    model_.FormHelp(window == form2_.get() ? model_.dialog().helpContext()
                                           : mainWindowHelpContext(mainFocus));
    return true;
  }
  KeyOutcome outcome = commandShortcut(model_, strokeOf(*key), window == form1_.get(), mainFocus);
  // The keys of the drawing: the Tab cycle with a drawn dial, the steps of the dial.
  if (outcome == KeyOutcome::NotHandled)
    outcome = model_.interaction().keyDown(drawingKeyOf(*key), modifiersOf(key->modifiers()), mainFocus);
  switch (outcome) {
    case KeyOutcome::NotHandled:
      return false;
    case KeyOutcome::FocusReport:
      form1_->reportMemo()->setFocus(Qt::TabFocusReason);
      break;
    case KeyOutcome::FocusComments:
      form1_->commentsMemo()->setFocus(Qt::TabFocusReason);
      break;
    case KeyOutcome::Handled:
      if (model_.interaction().drawingFocused()) form1_->drawing()->setFocus(Qt::TabFocusReason);
      break;
  }
  refreshAll();
  return true;
}

bool Program::onMemoOrLabel(QObject* watched) const {
  for (QObject* o = watched; o; o = o->parent()) {
    if (o == form1_->reportMemo() || o == form1_->commentsMemo() || o == form1_->commentsLabel() ||
        o == form1_->mapLabel())
      return true;
    if (o == form1_.get()) return false;
  }
  return false;
}

// --- The mouse and the wheel on the drawing ---

void Program::drawingPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) {
  const MouseButton b = button == Qt::LeftButton    ? MouseButton::Left
                        : button == Qt::RightButton ? MouseButton::Right
                                                    : MouseButton::Middle;
  model_.interaction().mouseDown(b, modifiersOf(modifiers), at.x(), at.y());
  if (model_.interaction().drawingFocused()) form1_->drawing()->setFocus(Qt::MouseFocusReason);
  refreshAll();
}

void Program::drawingMoved(QPoint at) {
  model_.interaction().mouseMove(at.x(), at.y());
}

void Program::drawingReleased() {
  model_.interaction().mouseUp();
  refreshAll();
}

void Program::drawingWheeled(int notches, QPoint at) {
  for (int i = 0; i < std::abs(notches); ++i) model_.interaction().wheel(notches > 0, at.x(), at.y());
  refreshAll();
}

void Program::showCursor() {
  switch (model_.interaction().cursor()) {
    case CursorShape::Default:
      form1_->drawing()->unsetCursor();
      break;
    case CursorShape::SizeAll:
      form1_->drawing()->setCursor(Qt::SizeAllCursor);
      break;
    case CursorShape::SizeWestEast:
      form1_->drawing()->setCursor(Qt::SizeHorCursor);
      break;
    case CursorShape::SizeNorthSouth:
      form1_->drawing()->setCursor(Qt::SizeVerCursor);
      break;
  }
}

bool Program::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowActivate:
      // Only the activations of the two windows tell which one is in front: a message box
      // or another program taking the keyboard leaves the order as it was.
      if (watched == form1_.get() || watched == form2_.get())
        windowActivated(*static_cast<QWidget*>(watched));
      break;
    case QEvent::Expose:
      // A window has come on the screen: the window in front may now be put there.
      if (watched == form1_->windowHandle() || (form2_ && watched == form2_->windowHandle()))
        QMetaObject::invokeMethod(
            this,
            [this] {
              applyActiveWindow();
              settleActivation();
            },
            Qt::QueuedConnection);
      break;
    case QEvent::MouseButtonPress:
      // Greyed widgets get no press of their own: the press is seen on its way to them.
      if (onMemoOrLabel(watched) && model_.interaction().drawingFocused()) {
        model_.interaction().pressOutsideDrawing();
        refreshAll();
      }
      break;
    case QEvent::KeyRelease:
      // Ctrl or Shift let go in mid-drag change the drag's mode.
      if (watched == form1_->drawing())
        model_.interaction().keyUp(modifiersOf(static_cast<QKeyEvent*>(event)->modifiers()));
      break;
    case QEvent::KeyPress: {
      if (!watched->isWidgetType()) break;
      QWidget* window = static_cast<QWidget*>(watched)->window();
      auto* key = static_cast<QKeyEvent*>(event);
      if (window == form1_.get() || window == form2_.get()) return handleKey(window, key);
      // The help key on an open menu shows the page of that menu.
      if (key->key() == Qt::Key_F1 && qobject_cast<QMenu*>(window) && window->parentWidget()) {
        model_.FormHelp(model_.menus().openMenuHelpContext(window->objectName().toStdString()));
        return true;
      }
      // The help key on a message box shows the page of its help context.
      const QVariant help = window->property(kHelpContextProperty);
      if (key->key() == Qt::Key_F1 && help.isValid()) {
        model_.FormHelp(help.toInt());
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace helvor::qt
