/*
 * Builds and draws the paper scale check in millimetres. scaleCheckOf takes the texts and the
 * gnomon's length from the drawing, scaleCheckSize gives the room to reserve for it, and drawRuler
 * and drawGnomonBar draw its two rows from the same top-left corner. The gnomon row exists only
 * when its text is set, and becomes a bar only when hasBar allows.
 */
#include "drawing/vector/scale_check.h"

#include <QPen>
#include <algorithm>
#include <cmath>

#include "core/catalog.h"
#include "core/format.h"

namespace helvor {

namespace {

constexpr double kBarPenMm = 0.3;
constexpr double kTickPenMm = 0.12;
constexpr double kMillimetreTickMm = 1.5;
constexpr double kFiveTickMm = 2.5;
constexpr double kTenTickMm = 3.5;
constexpr double kTextGapMm = 4;  // between a bar's end and its words
constexpr double kRowMm = 10;     // from the ruler's bar to the gnomon's
constexpr double kTextHeightMm = 3.5;

// Flat caps end each stroke exactly at its end points, so a tick or bar is as long on paper as its
// coordinates.
void usePen(QPainter& painter, double width) {
  QPen pen(Qt::black, width);
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
}

// A text whose left end is at x, centred on y.
void leftText(VectorCanvas& canvas, const std::string& text, double x, double y) {
  // pageText centres the text on its point; moving right by half its width puts the left end at x.
  canvas.pageText(text, QPointF(x + canvas.pageTextWidth(text) / 2, y));
}

bool hasBar(const ScaleCheck& check) {
  // Positive and at most kLongestBarMm; a longer gnomon keeps only its text, which then starts at
  // the row's left end.
  return check.gnomonMm > 0 && check.gnomonMm <= ScaleCheck::kLongestBarMm;
}

}  // namespace

ScaleCheck scaleCheckOf(const DialDrawing& drawing) {
  const Dial& dial = drawing.dial();
  ScaleCheck check;
  check.rulerText = dial.catalog.message(Msg::RulerText);
  const double height = drawing.casterHeight();
  // A non-finite or non-positive height leaves the text empty and the length 0, so only the ruler
  // is drawn.
  if (std::isfinite(height) && height > 0) {
    check.gnomonText = formatMessage(dial.catalog.message(Msg::GnomonHeightText), showRounded(height, 10));
    check.gnomonMm = height;
  }
  return check;
}

QSizeF scaleCheckSize(VectorCanvas& canvas, const ScaleCheck& check) {
  double width = ScaleCheck::kRulerMm + kTextGapMm + canvas.pageTextWidth(check.rulerText);
  // Ruler alone: 6 + 3.5 + 1.75 = 11.25 mm, half a text height below the longest tick; with the
  // gnomon row, 6 + 10 + 3.5 = 19.5 mm.
  double height = ScaleCheck::kGapMm + kTenTickMm + kTextHeightMm / 2;
  if (!check.gnomonText.empty()) {
    const double bar = hasBar(check) ? check.gnomonMm + kTextGapMm : 0;
    width = std::max(width, bar + canvas.pageTextWidth(check.gnomonText));
    height = ScaleCheck::kGapMm + kRowMm + kTenTickMm;
  }
  return {width, height};
}

void drawRuler(QPainter& painter, VectorCanvas& canvas, const ScaleCheck& check, QPointF topLeft) {
  const double x0 = topLeft.x();
  const double y = topLeft.y() + ScaleCheck::kGapMm;
  usePen(painter, kTickPenMm);
  for (int mm = 0; mm <= static_cast<int>(ScaleCheck::kRulerMm); ++mm) {
    // 101 ticks from 0 to 100 mm hang below the bar: 3.5 mm at each tenth, 2.5 mm at each fifth,
    // 1.5 mm otherwise.
    const double tick = mm % 10 == 0 ? kTenTickMm : mm % 5 == 0 ? kFiveTickMm : kMillimetreTickMm;
    painter.drawLine(QPointF(x0 + mm, y), QPointF(x0 + mm, y + tick));
  }
  usePen(painter, kBarPenMm);
  painter.drawLine(QPointF(x0, y), QPointF(x0 + ScaleCheck::kRulerMm, y));
  leftText(canvas, check.rulerText, x0 + ScaleCheck::kRulerMm + kTextGapMm, y + kFiveTickMm / 2);
}

void drawGnomonBar(QPainter& painter, VectorCanvas& canvas, const ScaleCheck& check, QPointF topLeft) {
  if (check.gnomonText.empty()) return;
  const double x0 = topLeft.x();
  const double row = topLeft.y() + ScaleCheck::kGapMm + kRowMm;
  double textLeft = x0;
  if (hasBar(check)) {
    usePen(painter, kBarPenMm);
    // The bar, with a stop at each end.
    const double end = x0 + check.gnomonMm;
    painter.drawLine(QPointF(x0, row), QPointF(end, row));
    usePen(painter, kTickPenMm);
    for (const double x : {x0, end})
      painter.drawLine(QPointF(x, row - kFiveTickMm), QPointF(x, row + kFiveTickMm));
    textLeft = end + kTextGapMm;
  }
  leftText(canvas, check.gnomonText, textLeft, row);
}

void drawScaleCheck(QPainter& painter, VectorCanvas& canvas, const ScaleCheck& check, QPointF topLeft) {
  drawRuler(painter, canvas, check, topLeft);
  drawGnomonBar(painter, canvas, check, topLeft);
}

}  // namespace helvor
