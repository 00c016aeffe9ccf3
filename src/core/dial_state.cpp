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

ClockInstant onStandardClock(double date, double dayFraction, double shift) {
  if (shift == 0) return {date, dayFraction};
  // A summer-time clock shortly after midnight reads the previous day on the standard clock.
  const double time = dayFraction - shift / 24;
  const double days = std::floor(time);
  return {date + days, time - days};
}

ClockInstant DialState::markOnStandardClock(int i) const {
  const auto k = static_cast<std::size_t>(i);
  return onStandardClock(instantDate[k], instantTime[k], markClockShift[k]);
}

}  // namespace helvor
