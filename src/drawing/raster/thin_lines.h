#pragma once
// One-pixel lines rasterised straight into a 32-bit bitmap: every step of the major axis
// sets the pixel nearest to the exact line, the end pixel excluded (a polyline or the
// caller sets it).  Only the pixels inside the bitmap are visited, so a line reaching far
// outside costs no more than one crossing the bitmap.

#include <cstddef>
#include <cstdint>

#include "drawing/canvas.h"

namespace helvor {

struct PixelBuffer {
  std::uint32_t* bits = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;  // pixels from one row to the next

  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  void set(int x, int y, std::uint32_t value) {
    if (contains(x, y)) bits[y * stride + x] = value;
  }
};

// A dotted line sets one pixel in kDotPeriod, counted along the line from its start.
inline constexpr int kDotPeriod = 3;

// The pixels from a to b, b excluded.  `phase` is the number of steps already drawn by the
// previous pieces of a polyline (it keeps the dots regular across vertices); the result is
// the phase after this line.
long long drawThinLine(PixelBuffer& buffer, Pixel a, Pixel b, std::uint32_t value, bool dotted,
                       long long phase = 0);

}  // namespace helvor
