#include "core/dial.h"

#include <cstdlib>

namespace helvor {

namespace {
bool readNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end && *end == '\0';
}
}  // namespace

void DirectShadowFields::setShadowPosition(int point, const std::string& xText, const std::string& yText) {
  if (point < 1 || point > 2) return;
  double x = 0, y = 0;
  state_.shadowXSet[point] = readNumber(xText, x);
  state_.shadowYSet[point] = readNumber(yText, y);
  state_.shadowX[point] = x;
  state_.shadowY[point] = y;
}

}  // namespace helvor
