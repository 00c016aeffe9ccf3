#include "core/dial.h"

#include "core/numbers.h"

namespace helvor {

// A point outside 1 and 2 is ignored. An empty or unreadable text clears that coordinate's flag
// and stores 0.
void DirectShadowFields::setShadowPosition(int point, const std::string& xText, const std::string& yText) {
  if (point < 1 || point > 2) return;
  const auto x = readDecimalNumber(xText);
  const auto y = readDecimalNumber(yText);
  state_.shadowXSet[point] = x.has_value();
  state_.shadowYSet[point] = y.has_value();
  state_.shadowX[point] = x.value_or(0);
  state_.shadowY[point] = y.value_or(0);
}

}  // namespace helvor
