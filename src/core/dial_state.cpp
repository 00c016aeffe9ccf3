#include "core/dial_state.h"

#include "core/zone_clock.h"

#include <cmath>

namespace helvor {

namespace {
constexpr double kHalf = 2.0;  // the rectangle is centred on the gnomon foot
}

void DialState::setSquare(double side) {
  dialXMin = dialYMin = -side / kHalf;
  dialXMax = dialYMax = side / kHalf;
}

void DialState::setHeight(double height) {
  dialYMin = -height / kHalf;
  dialYMax = height / kHalf;
}

void DialState::setWidth(double width) {
  dialXMin = -width / kHalf;
  dialXMax = width / kHalf;
}

ClockInstant DialState::markOnStandardClock(int i) const {
  const auto k = static_cast<std::size_t>(i);
  return onStandardClock(instantDate[k], instantTime[k], markClockShift[k]);
}

}  // namespace helvor
