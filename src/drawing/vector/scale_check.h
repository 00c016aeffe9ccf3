#pragma once
// The scale check printed with every true-size drawing, outside the dial's frame: a ruler
// of 100 mm with a tick at every millimetre and the words "100 mm — vérifiez l'échelle",
// and below it the gnomon's height as a bar of its true length ("hauteur du gnomon :
// 60 mm"), so that the maker can measure the paper before building and cut the rod
// against it.  Drawn with a painter that works in millimetres of paper.

#include <QPainter>
#include <QPointF>
#include <QSizeF>
#include <string>

#include "drawing/dial_drawing.h"
#include "drawing/vector/vector_canvas.h"

namespace helvor {

struct ScaleCheck {
  static constexpr double kRulerMm = 100;
  static constexpr double kGapMm = 6;  // between the frame and the ruler
  // A gnomon's bar longer than this is only written: it would not fit any paper.
  static constexpr double kLongestBarMm = 1000;

  std::string rulerText;   // "100 mm — vérifiez l'échelle"
  std::string gnomonText;  // "hauteur du gnomon : 60 mm"; empty without a gnomon
  double gnomonMm = 0;     // the bar's length; 0 for none
};

// The texts and the gnomon of the dial drawn (its final height), in the current language.
ScaleCheck scaleCheckOf(const DialDrawing& drawing);

// The room the scale check takes, in mm, the gap above it included.
QSizeF scaleCheckSize(VectorCanvas& canvas, const ScaleCheck& check);

// Draws it below `topLeft` (mm of the page), in black: the ruler (its bar is its longest
// line) and the gnomon's bar, each alone or both.
void drawRuler(QPainter& painter, VectorCanvas& canvas, const ScaleCheck& check, QPointF topLeft);
void drawGnomonBar(QPainter& painter, VectorCanvas& canvas, const ScaleCheck& check, QPointF topLeft);
void drawScaleCheck(QPainter& painter, VectorCanvas& canvas, const ScaleCheck& check, QPointF topLeft);

}  // namespace helvor
