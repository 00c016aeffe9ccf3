/*
 * Gives the application's style standard icons whose engine asks the base style for the real icon
 * only when the icon is first painted, sized or queried. Every engine call goes through icon(),
 * which makes the QIcon once and keeps it. An icon asked for with a style option is made at once.
 * useLazyIconStyle installs the style.
 */
#include "ui/qt/lazy_icon_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <optional>

namespace helvor::qt {

namespace {

// An icon of the style made at its first use.
class LazyIconEngine final : public QIconEngine {
 public:
  LazyIconEngine(QPointer<QStyle> style, QStyle::StandardPixmap which)
      : style_(std::move(style)), which_(which) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    // The scale goes to QIcon's overload that takes a device pixel ratio.
    return icon().pixmap(size, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  bool isNull() override { return icon().isNull(); }
  QString key() const override { return QStringLiteral("helvor-lazy"); }
  // The copy also takes the icon already made, so it does not ask the style again.
  QIconEngine* clone() const override { return new LazyIconEngine(*this); }

 private:
  const QIcon& icon() {
    // If the style is gone, the QPointer reads null and an empty icon is kept, which isNull then
    // reports.
    if (!icon_) icon_ = style_ ? style_->standardIcon(which_) : QIcon();
    return *icon_;
  }

  QPointer<QStyle> style_;
  QStyle::StandardPixmap which_;
  std::optional<QIcon> icon_;
};

}  // namespace

QIcon LazyIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                  const QWidget* widget) const {
  // An icon for a particular option is made at once, as the style makes it.
  if (option != nullptr) return QProxyStyle::standardIcon(icon, option, widget);
  // A QPointer is used because the engine can outlive the base style.
  return QIcon(new LazyIconEngine(QPointer<QStyle>(baseStyle()), icon));
}

void useLazyIconStyle() {
  // Calling this twice keeps the first LazyIconStyle instead of wrapping it in another.
  if (qobject_cast<LazyIconStyle*>(QApplication::style()) == nullptr)
    QApplication::setStyle(new LazyIconStyle);
}

}  // namespace helvor::qt
