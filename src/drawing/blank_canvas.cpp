#include "drawing/blank_canvas.h"

#include <cmath>

namespace helvor {

namespace {
constexpr double kPixelsPerPoint = 96.0 / 72.0;
// The advance of a figure in the drawing font, in ems.
constexpr double kFigureAdvanceEm = 1139.0 / 2048.0;
}  // namespace

TextExtent BlankCanvas::textExtent(const std::string& text) {
  const double em = points_ * kPixelsPerPoint;
  return {static_cast<int>(std::lround(static_cast<double>(text.size()) * kFigureAdvanceEm * em)),
          static_cast<int>(std::ceil(em))};
}

}  // namespace helvor
