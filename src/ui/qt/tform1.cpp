/*
 * Builds the main window: a client area holding the drawing view, the report and comments memos,
 * two labels and a context menu. Window, mouse, drag-and-drop and text events are passed on to a
 * `MainWindowEvents` object, which decides what they do. The drawing view paints the image from
 * its `source_` callback, fills the rest in the window's colour, and records the size it last
 * painted whole so that `drawingChanged` can repaint just the image. Reports are shown with
 * non-breaking hyphens that copying turns back into plain ones, and the comments memo reports the
 * user's edits but not those made by `showComments`.
 */
#include "ui/qt/tform1.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocumentFragment>
#include <QUrl>
#include <QWheelEvent>

namespace helvor::qt {

namespace {

// The report memo shows its hyphens as non-breaking ones, so that its lines wrap at spaces
// only and never inside a number or an end such as "-L"; a copy gives the hyphens back.
constexpr char16_t kNonBreakingHyphen = u'\u2011';

// Copying or dragging from the report gives plain text with its hyphens restored; Qt takes
// ownership of the returned data.
class ReportMemo final : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  QMimeData* createMimeDataFromSelection() const override {
    auto* data = new QMimeData;
    data->setText(
        textCursor().selection().toPlainText().replace(QChar(kNonBreakingHyphen), QLatin1Char('-')));
    return data;
  }
};

// The client area: reports its size as the window's layout needs it.
class ClientArea final : public QWidget {
 public:
  ClientArea(QWidget* parent, MainWindowEvents& events) : QWidget(parent), events_(events) {}

 protected:
  void resizeEvent(QResizeEvent*) override { events_.clientResized(width(), height()); }

 private:
  MainWindowEvents& events_;
};

}  // namespace

DrawingView::DrawingView(QWidget* parent, MainWindowEvents& events) : QWidget(parent), events_(events) {
  setObjectName(QStringLiteral("Drawing"));
  // Qt does not clear the background before painting, so `paintEvent` must fill every pixel
  // outside the image itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The drawing takes the keyboard when the model gives it the focus, never by Tab alone.
  setFocusPolicy(Qt::ClickFocus);
}

void DrawingView::mousePressEvent(QMouseEvent* event) {
  events_.drawingPressed(event->button(), event->modifiers(), event->position().toPoint());
}

void DrawingView::mouseMoveEvent(QMouseEvent* event) {
  events_.drawingMoved(event->position().toPoint());
}

void DrawingView::mouseReleaseEvent(QMouseEvent*) {
  events_.drawingReleased();
}

void DrawingView::wheelEvent(QWheelEvent* event) {
  // Wheel steps are summed until they make whole notches: three steps of 40 give one notch, and
  // -130 gives one notch back with -10 kept, since integer division rounds toward zero.
  constexpr int kNotch = 120;  // eighths of a degree
  wheelEighths_ += event->angleDelta().y();
  const int notches = wheelEighths_ / kNotch;
  wheelEighths_ -= notches * kNotch;
  if (notches != 0) events_.drawingWheeled(notches, event->position().toPoint());
  event->accept();
}

void DrawingView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // With no source the whole view is filled in the window's colour; a null image gives an empty
  // `drawn` rectangle, with the same result.
  const QImage* image = source_ ? &source_() : nullptr;
  const QRect drawn = image ? QRect(QPoint(0, 0), image->size()) : QRect();
  const QRegion rest = QRegion(rect()).subtracted(drawn);
  for (const QRect& r : rest) painter.fillRect(r, palette().window());
  if (image && !image->isNull()) {
    painter.drawImage(0, 0, *image);
    // Counts only the paints that drew an image.
    ++paints_;
  }
  // The rest of the view is in the window's colour around a drawing of this size only once
  // all of it has been painted.
  if (QRegion(rect()).subtracted(event->region()).isEmpty()) paintedSize_ = drawn.size();
  // `painted` runs after every paint, whether or not an image was drawn.
  if (painted) painted();
}

// At the size last painted whole, only the image area is repainted, since its surroundings are
// already filled; any other size repaints the whole view so the margin is filled again.
void DrawingView::drawingChanged(QSize size) {
  if (size == paintedSize_)
    update(QRect(QPoint(0, 0), size));
  else
    update();
}

TForm1::TForm1(MainWindowEvents& events) : events_(events) {
  setObjectName(QStringLiteral("Form1"));
  client_ = new ClientArea(this, events_);
  setCentralWidget(client_);
  drawing_ = new DrawingView(client_, events_);
  memo1_ = new ReportMemo(client_);
  memo1_->setWordWrapMode(QTextOption::WordWrap);
  memo1_->setObjectName(QStringLiteral("Memo1"));
  memo1_->setReadOnly(true);
  memo1_->setTabChangesFocus(true);
  memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo2_ = new QPlainTextEdit(client_);
  memo2_->setObjectName(QStringLiteral("Memo2"));
  memo2_->setTabChangesFocus(true);
  memo2_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  label1_ = new QLabel(client_);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setAlignment(Qt::AlignRight | Qt::AlignTop);
  label1_->setWordWrap(true);
  label2_ = new QLabel(client_);
  label2_->setObjectName(QStringLiteral("Label2"));
  label2_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  menCont_ = new QMenu(this);
  menCont_->setObjectName(QStringLiteral("MenCont"));
  // `settingComments_` keeps text set by `showComments` from being reported as an edit.
  connect(memo2_, &QPlainTextEdit::textChanged, this, [this] {
    if (!settingComments_) events_.commentsEdited(memo2_->toPlainText());
  });
}

void TForm1::showReport(const QString& text) {
  QString shown = text;
  shown.replace(QLatin1Char('-'), QChar(kNonBreakingHyphen));
  // The text is set only when it differs, so a report shown again does not reset the memo's cursor
  // and scroll position.
  if (memo1_->toPlainText() != shown) memo1_->setPlainText(shown);
}

void TForm1::showComments(const QString& text) {
  // `setPlainText` emits `textChanged`; the flag set around it silences the handler connected in
  // the constructor.
  if (memo2_->toPlainText() == text) return;
  settingComments_ = true;
  memo2_->setPlainText(text);
  settingComments_ = false;
}

void TForm1::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  events_.boundsChanged();
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  events_.boundsChanged();
}

void TForm1::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) events_.windowStateChanged();
}

void TForm1::closeEvent(QCloseEvent* event) {
  // The window closes only when `closeRequested` agrees; otherwise the close is ignored and the
  // window stays open.
  if (events_.closeRequested())
    event->accept();
  else
    event->ignore();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  // Any drag carrying URLs is accepted here; the drop keeps only local files.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  std::vector<std::string> names;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) names.push_back(url.toLocalFile().toStdString());
  // A drop without any local file is not accepted and reports nothing.
  if (names.empty()) return;
  event->acceptProposedAction();
  events_.filesDropped(names);
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
  events_.contextMenuRequested(event->globalPos());
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  events_.windowShown();
}

}  // namespace helvor::qt
