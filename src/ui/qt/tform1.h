#pragma once
// The main window: the menu bar, the drawing at the top left of the client area, the
// report memo `Memo1` at the right, the comments memo `Memo2` at the bottom with its label
// `Label1` and the "Map" label `Label2`, and the desktop dial's popup menu `MenCont`.
// It places its memos where the model's layout says, paints the drawing bitmap and hands
// every event to the program; it holds no rule.

#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <functional>
#include <string>
#include <vector>

namespace helvor::qt {

// What the main window tells the program.
class MainWindowEvents {
 public:
  virtual ~MainWindowEvents() = default;
  // The client area (below the menu bar) has this size.
  virtual void clientResized(int width, int height) = 0;
  // The window moved or was resized by the user or the window manager.
  virtual void boundsChanged() = 0;
  virtual void windowStateChanged() = 0;
  // True when the window may close.
  virtual bool closeRequested() = 0;
  virtual void filesDropped(const std::vector<std::string>& names) = 0;
  virtual void commentsEdited(const QString& text) = 0;
  virtual void contextMenuRequested(const QPoint& globalPos) = 0;
  virtual void windowShown() = 0;
  // The mouse on the drawing, in pixels of the client area (which are the bitmap's).
  virtual void drawingPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) = 0;
  virtual void drawingMoved(QPoint at) = 0;
  virtual void drawingReleased() = 0;
  // Whole notches of the wheel, up positive.
  virtual void drawingWheeled(int notches, QPoint at) = 0;
};

// The drawing: the bitmap painted at the top left, the rest in the window's colour.  It
// covers the client area behind the memos and hands its mouse and wheel to the program.
class DrawingView final : public QWidget {
 public:
  DrawingView(QWidget* parent, MainWindowEvents& events);
  // The image to paint (owned by the canvas); called once.
  void setSource(std::function<const QImage&()> source) { source_ = std::move(source); }
  // The drawing changed, now of `size` pixels: only the drawing is painted again, and the
  // rest of the view only when the drawing's size changed (the memos above the view are
  // then left alone).
  void drawingChanged(QSize size);
  // Paints so far with a drawing on them.
  int paintCount() const { return paints_; }
  // Called after each paint.
  std::function<void()> painted;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  MainWindowEvents& events_;
  std::function<const QImage&()> source_;
  int paints_ = 0;
  QSize paintedSize_;     // the size of the drawing last painted
  int wheelEighths_ = 0;  // the part of a notch not yet handed on (fine-grained wheels)
};

class TForm1 final : public QMainWindow {
  Q_OBJECT
 public:
  explicit TForm1(MainWindowEvents& events);

  DrawingView* drawing() const { return drawing_; }
  QPlainTextEdit* reportMemo() const { return memo1_; }
  QPlainTextEdit* commentsMemo() const { return memo2_; }
  QLabel* commentsLabel() const { return label1_; }
  QLabel* mapLabel() const { return label2_; }
  QMenu* popupMenu() const { return menCont_; }
  QWidget* clientArea() const { return client_; }

  // Sets the comments memo's text without telling the program.
  // The report, its lines wrapped at spaces only.
  void showReport(const QString& text);
  void showComments(const QString& text);

 protected:
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  MainWindowEvents& events_;
  QWidget* client_ = nullptr;
  DrawingView* drawing_ = nullptr;
  QPlainTextEdit* memo1_ = nullptr;
  QPlainTextEdit* memo2_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QMenu* menCont_ = nullptr;
  bool settingComments_ = false;
};

}  // namespace helvor::qt
