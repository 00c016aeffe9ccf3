#pragma once
// What the raster and the vector canvases share on Qt's side: a drawing colour as a QColor.

#include <QColor>

#include "drawing/canvas.h"

namespace helvor {

inline QColor toQColor(Colour colour) {
  return QColor(redOf(colour), greenOf(colour), blueOf(colour));
}

}  // namespace helvor
