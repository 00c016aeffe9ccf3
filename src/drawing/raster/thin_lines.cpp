#include "drawing/raster/thin_lines.h"

#include <algorithm>
#include <cstdlib>

namespace helvor {

namespace {
// Pixel coordinates beyond this only come from broken input; keeping them here keeps the
// exact arithmetic below within 64 bits.
constexpr int kCoordinateLimit = 1 << 30;
Pixel bounded(Pixel p) {
  return {std::clamp(p.x, -kCoordinateLimit, kCoordinateLimit),
          std::clamp(p.y, -kCoordinateLimit, kCoordinateLimit)};
}
}  // namespace

long long drawThinLine(PixelBuffer& buffer, Pixel from, Pixel to, std::uint32_t value, bool dotted,
                       long long phase) {
  const Pixel a = bounded(from);
  const Pixel b = bounded(to);
  const long long dx = static_cast<long long>(b.x) - a.x;
  const long long dy = static_cast<long long>(b.y) - a.y;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  // Steps along the major axis; the minor coordinate at step k is the nearest integer to
  // k * minor / steps (halves rounded away from the start).
  const long long steps = xMajor ? std::llabs(dx) : std::llabs(dy);
  if (steps == 0) return phase;
  const long long majorStart = xMajor ? a.x : a.y;
  const long long minorStart = xMajor ? a.y : a.x;
  const int majorSign = (xMajor ? dx : dy) > 0 ? 1 : -1;
  const long long minorDelta = xMajor ? dy : dx;
  const int minorSign = minorDelta >= 0 ? 1 : -1;
  const auto rise = static_cast<unsigned long long>(std::llabs(minorDelta));
  const auto run = static_cast<unsigned long long>(steps);

  // Only the steps whose major coordinate lies on the bitmap.
  const long long majorLimit = (xMajor ? buffer.width : buffer.height) - 1;
  long long first = 0;
  long long last = steps - 1;
  if (majorSign > 0) {
    first = std::max(first, -majorStart);
    last = std::min(last, majorLimit - majorStart);
  } else {
    first = std::max(first, majorStart - majorLimit);
    last = std::min(last, majorStart);
  }
  if (first <= last) {
    // The nearest minor offset q and its remainder, kept exactly from step to step.
    unsigned long long q = 0;
    unsigned long long r = run;  // at the start of the line
    if (first > 0) {
      const unsigned long long numerator = 2 * static_cast<unsigned long long>(first) * rise + run;
      q = numerator / (2 * run);
      r = numerator % (2 * run);
    }
    // The pixel as an offset into the bitmap, moved by one step along the major axis and
    // now and then one across; only the minor coordinate needs checking, the steps were
    // limited to the bitmap's extent along the major axis.
    const std::ptrdiff_t stride = buffer.stride;
    const std::ptrdiff_t majorDelta = xMajor ? majorSign : majorSign * stride;
    const std::ptrdiff_t minorDelta = xMajor ? minorSign * stride : minorSign;
    long long minor = minorStart + minorSign * static_cast<long long>(q);
    const long long major = majorStart + majorSign * first;
    std::ptrdiff_t offset = xMajor ? minor * stride + major : major * stride + minor;
    const auto minorLimit = static_cast<unsigned long long>(xMajor ? buffer.height : buffer.width);
    std::uint32_t* const bits = buffer.bits;
    if (!dotted) {
      // A solid line sets a pixel at every step and moves across at most once a step
      // (rise <= run).
      const unsigned long long riseStep = 2 * rise;
      const unsigned long long runStep = 2 * run;
      for (long long k = first; k <= last; ++k) {
        if (static_cast<unsigned long long>(minor) < minorLimit) bits[offset] = value;
        offset += majorDelta;
        r += riseStep;
        if (r >= runStep) {
          r -= runStep;
          minor += minorSign;
          offset += minorDelta;
        }
      }
      return phase + steps;
    }
    // A dotted line is walked from one set pixel to the next, kDotPeriod steps apart.
    const long long period = kDotPeriod;
    const long long toFirstDot = (period - (phase + first) % period) % period;
    const unsigned long long runStep = 2 * run;
    const auto advance = [&](long long count) {
      offset += count * majorDelta;
      // At most `count` steps across; no branch, they come at irregular intervals.
      r += static_cast<unsigned long long>(count) * 2 * rise;
      const long long across =
          (r >= runStep ? 1 : 0) + (r >= 2 * runStep ? 1 : 0) + (r >= 3 * runStep ? 1 : 0);
      r -= static_cast<unsigned long long>(across) * runStep;
      minor += across * minorSign;
      offset += across * minorDelta;
    };
    if (toFirstDot > 0) advance(toFirstDot);
    for (long long k = first + toFirstDot; k <= last; k += period) {
      if (static_cast<unsigned long long>(minor) < minorLimit) bits[offset] = value;
      advance(period);
    }
  }
  return phase + steps;
}

}  // namespace helvor
