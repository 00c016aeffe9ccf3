/*
 * Implements the Qt side of the host: each message box, file dialog, town search and print dialog
 * belongs to `boxParent()` and runs inside a `ModalScope`, so `modalDepth_` counts the open ones
 * and the keyboard returns to the owner when the last one closes. Free helpers translate the
 * engine's icons, buttons, filter strings and CR LF texts to Qt and back. `timerOf` maps the
 * engine's timer numbers to the three `QTimer`s, whose timeouts reach the subclass through
 * `timerTick`. The clock gives day numbers, either from the system clock or from a present fixed
 * by `setPresent`.
 */
#include "ui/qt/qt_host.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

#include "core/format.h"
#include "ui/qt/town_search.h"

namespace helvor::qt {

namespace {

// Turns milliseconds since midnight and offsets from Universal Time in seconds into fractions of a
// day.
constexpr double kSecondsPerDay = 86400.0;

// Counts the modal windows of the host while one is open; when the last one closes, the
// keyboard goes back to the window it belonged to (a window system without a window
// manager gives it to nobody).
class ModalScope {
 public:
  // `depth_` refers to the host's `modalDepth_`, so nested boxes each add one while they are open.
  ModalScope(int& depth, QWidget* owner) : depth_(depth), owner_(owner) { ++depth_; }
  ~ModalScope() {
    // Only the outermost scope reactivates the owner, when the depth falls back to 0; the
    // `QPointer` is null if the owner was destroyed while the box was open.
    if (--depth_ == 0 && owner_ && owner_->isVisible() && !owner_->isActiveWindow()) owner_->activateWindow();
  }
  // A copy would lower the shared depth twice when destroyed, so copying is forbidden.
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

 private:
  int& depth_;
  QPointer<QWidget> owner_;
};

// `MsgIcon::None` and any value outside the enum give a box without an icon.
QMessageBox::Icon boxIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Error:
      return QMessageBox::Critical;
    case MsgIcon::Warning:
      return QMessageBox::Warning;
    case MsgIcon::Information:
      return QMessageBox::Information;
    case MsgIcon::Confirmation:
      return QMessageBox::Question;
    case MsgIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// A value outside the enum falls back to a lone Ok button.
QMessageBox::StandardButtons boxButtons(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok:
      return QMessageBox::Ok;
    case MsgButtons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

// The answer of a box closed without a button (Esc or the window's close button).
MsgResult closedAnswer(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok:
      return MsgResult::Ok;
    case MsgButtons::YesNo:
      return MsgResult::No;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel:
      break;
  }
  return MsgResult::Cancel;
}

// The button whose answer a box closed without a button gives.
QMessageBox::StandardButton closedButton(MsgButtons buttons) {
  // Derived from `closedAnswer` so that the Esc button and the answer it gives always agree: YesNo
  // gives No, OkCancel and YesNoCancel give Cancel, Ok gives Ok.
  switch (closedAnswer(buttons)) {
    case MsgResult::Ok:
      return QMessageBox::Ok;
    case MsgResult::No:
      return QMessageBox::No;
    case MsgResult::Yes:
    case MsgResult::Cancel:
      break;
  }
  return QMessageBox::Cancel;
}

// A button outside the four, such as `NoButton` for a box closed without a click, gives the answer
// of a closed box.
MsgResult answerOf(QMessageBox::StandardButton button, MsgButtons buttons) {
  switch (button) {
    case QMessageBox::Ok:
      return MsgResult::Ok;
    case QMessageBox::Cancel:
      return MsgResult::Cancel;
    case QMessageBox::Yes:
      return MsgResult::Yes;
    case QMessageBox::No:
      return MsgResult::No;
    default:
      return closedAnswer(buttons);
  }
}

// The date's day number plus the fraction of the day elapsed: at 18:00, 64 800 000 ms / 86 400 000
// adds 0.75.
double dayNumberOf(const QDateTime& t) {
  const QDate d = t.date();
  const QTime clock = t.time();
  return dayNumber(d.year(), d.month(), d.day()) + clock.msecsSinceStartOfDay() / (kSecondsPerDay * 1000.0);
}

}  // namespace

// Parts are read in pairs, label then patterns, and a trailing unpaired part is dropped. A label's
// own parenthesised text is replaced by the cleaned patterns, so "Texte (*.txt)|*.txt; ;*.hvd"
// gives "Texte (*.txt *.hvd)"; a label that starts with "(" is kept whole.
QStringList nameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString label = parts[i].trimmed();
    const qsizetype open = label.indexOf(QLatin1Char('('));
    if (open > 0) label = label.left(open).trimmed();
    const QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList cleaned;
    for (const QString& p : patterns)
      if (!p.trimmed().isEmpty()) cleaned << p.trimmed();
    filters << QStringLiteral("%1 (%2)").arg(label, cleaned.join(QLatin1Char(' ')));
  }
  return filters;
}

// Uses the last parentheses and the first pattern within them: "Images (*.png *.jpg)" gives "png",
// while "*.*" or "*.s?g" give an empty string.
QString filterExtension(const QString& filter) {
  const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
  const qsizetype close = filter.lastIndexOf(QLatin1Char(')'));
  if (open < 0 || close < open) return {};
  const QString first =
      filter.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0);
  if (!first.startsWith(QStringLiteral("*."))) return {};
  const QString extension = first.mid(2);
  if (extension.isEmpty() || extension.contains(QLatin1Char('*')) || extension.contains(QLatin1Char('?')))
    return {};
  return extension;
}

// CR LF is replaced before a lone CR; in the other order each CR LF would become two line breaks.
QString toQt(const std::string& text) {
  QString s = QString::fromStdString(text);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

std::string fromQt(const QString& text) {
  QString s = text;
  s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return s.toStdString();
}

// Each timeout calls `timerTick` with its timer's number; only `dragPause_` is single-shot, so
// `clock_` and `startup_` keep firing until `stopTimer`.
QtHost::QtHost() {
  QObject::connect(&clock_, &QTimer::timeout, [this] { timerTick(kDesktopClockTimer); });
  QObject::connect(&startup_, &QTimer::timeout, [this] { timerTick(kStartTickTimer); });
  dragPause_.setSingleShot(true);
  QObject::connect(&dragPause_, &QTimer::timeout, [this] { timerTick(kDragPauseTimer); });
}

QtHost::~QtHost() = default;

MsgResult QtHost::messageBox(const std::string& caption, const std::string& text, MsgIcon icon,
                             MsgButtons buttons, int helpContext) {
  QWidget* owner = boxParent();
  ModalScope scope(modalDepth_, owner);
  QMessageBox box(boxIcon(icon), toQt(caption), toQt(text), boxButtons(buttons), owner);
  box.setProperty(kHelpContextProperty, helpContext);
  // A help button is added only when `helpAvailable` says the page exists; otherwise `help` stays
  // null.
  QPushButton* help = helpAvailable(helpContext) ? box.addButton(QMessageBox::Help) : nullptr;
  if (help) help->setText(helpButtonText());
  // Esc and the title bar's close button give the answer of a box closed without a button.
  box.setEscapeButton(box.button(closedButton(buttons)));
  // The help button shows the page of the box's context and leaves the box open.
  while (true) {
    box.exec();
    // `exec` also returns after Help, which shows the page and reopens the box. The null test
    // matters: with no help button, a box closed without a click has a null clicked button equal
    // to `help`, and the loop would never end.
    if (box.clickedButton() != help || help == nullptr) break;
    showHelp(helpContext);
  }
  return answerOf(box.standardButton(box.clickedButton()), buttons);
}

void QtHost::showMessage(const std::string& text) {
  QWidget* owner = boxParent();
  ModalScope scope(modalDepth_, owner);
  // A plain message has no icon and uses the application's display name as its caption.
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), toQt(text), QMessageBox::Ok,
                  owner);
  box.exec();
}

// Open and save share this dialog; only the accept and file modes differ.
std::optional<std::string> QtHost::runFileDialog(const FileDialogRequest& request, bool save) {
  QWidget* owner = boxParent();
  ModalScope scope(modalDepth_, owner);
  QFileDialog dialog(owner, toQt(request.title), QString::fromStdString(request.initialFolder));
  dialog.setNameFilters(nameFilters(request.filter));
  QString suffix = QString::fromStdString(request.defaultExtension);
  // A leading dot is removed because the dialog's default suffix is written without one: ".hvd"
  // becomes "hvd".
  if (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
  dialog.setDefaultSuffix(suffix);
  // A name typed without an extension takes the one of the file type chosen.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
    const QString chosen = filterExtension(filter);
    if (!chosen.isEmpty()) dialog.setDefaultSuffix(chosen);
  });
  if (save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The file commands ask before replacing a file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // An open dialog accepts only a file that exists.
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  if (!request.proposedName.empty()) dialog.selectFile(QString::fromStdString(request.proposedName));
  // A cancelled dialog, or one that returns no file, gives no path; otherwise only the first
  // selected file is returned.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst().toStdString();
}

std::optional<std::string> QtHost::openFileDialog(const FileDialogRequest& request) {
  return runFileDialog(request, false);
}

std::optional<std::string> QtHost::saveFileDialog(const FileDialogRequest& request) {
  return runFileDialog(request, true);
}

QPrinter& QtHost::printer() {
  // Created on first use and kept, so every later print dialog edits and returns the same printer
  // with its settings.
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

std::optional<Town> QtHost::townSearchDialog(const std::string& title, const TownFinder& find) {
  QWidget* owner = boxParent();
  ModalScope scope(modalDepth_, owner);
  TownSearch box(owner, title, find);
  // A rejected search gives no town; an accepted one gives whatever the search box picked.
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.picked();
}

bool QtHost::printDialog() {
  QWidget* owner = boxParent();
  ModalScope scope(modalDepth_, owner);
  QPrintDialog dialog(&printer(), owner);
  return dialog.exec() == QDialog::Accepted;
}

// An unknown timer number gives null, so `startTimer` and `stopTimer` then do nothing.
QTimer* QtHost::timerOf(int timer) {
  if (timer == kDesktopClockTimer) return &clock_;
  if (timer == kStartTickTimer) return &startup_;
  if (timer == kDragPauseTimer) return &dragPause_;
  return nullptr;
}

void QtHost::startTimer(int timer, int milliseconds) {
  // Starting a timer that is already running restarts it with the new interval.
  if (QTimer* t = timerOf(timer)) t->start(milliseconds);
}

void QtHost::stopTimer(int timer) {
  if (QTimer* t = timerOf(timer)) t->stop();
}

bool QtHost::timerActive(int timer) const {
  if (timer == kDesktopClockTimer) return clock_.isActive();
  if (timer == kStartTickTimer) return startup_.isActive();
  if (timer == kDragPauseTimer) return dragPause_.isActive();
  return false;
}

double QtHost::nowLocal() {
  // A fixed present overrides the system clock until `setPresent` is called with an empty value.
  if (present_) return *present_;
  return dayNumberOf(QDateTime::currentDateTime());
}

double QtHost::nowUtc() {
  const QDateTime now = QDateTime::currentDateTime();
  // The fixed present is shifted by the system's current offset: an offset of 3600 s subtracts
  // 3600 / 86400 ≈ 0.0417 day.
  if (present_) return *present_ - now.offsetFromUtc() / kSecondsPerDay;
  return dayNumberOf(now.toUTC());
}

std::string QtHost::documentsFolder() {
  // Qt gives an empty path when the documents folder cannot be determined.
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

bool QtHost::openDocument(const std::string& path) {
  // Returns false when the desktop could not open the file.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

}  // namespace helvor::qt
