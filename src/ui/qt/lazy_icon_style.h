#pragma once
// The application's style with its standard icons made when they are first painted, not
// when a widget asks for them.  Making such an icon reads an image file of the style, and
// reading an image makes Qt load every image-format plugin it has; the menu bar asks for
// its extension button's icon as it is built, which would load them all before the first
// paint of the main window.  The icons look exactly as the style's own.

#include <QProxyStyle>

namespace helvor::qt {

class LazyIconStyle final : public QProxyStyle {
  Q_OBJECT

 public:
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
};

// Makes the application's style a LazyIconStyle, unless it already is one.
void useLazyIconStyle();

}  // namespace helvor::qt
