#include "drawing/raster/thin_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace helvor {
namespace {

constexpr std::uint32_t kInk = 0xff000000u;

struct Bitmap {
  Bitmap(int w, int h) : pixels(static_cast<std::size_t>(w) * h, 0), buffer{pixels.data(), w, h, w} {}
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * buffer.width + x]; }
  int count() const {
    int n = 0;
    for (auto p : pixels) n += p != 0;
    return n;
  }
  std::vector<std::uint32_t> pixels;
  PixelBuffer buffer;
};

const Pixel kLines[][2] = {{{5, 5}, {60, 20}},  {{60, 20}, {5, 5}},  {{10, 70}, {12, 3}}, {{40, 40}, {0, 0}},
                           {{3, 50}, {70, 50}}, {{30, 2}, {30, 77}}, {{7, 64}, {71, 1}},  {{0, 0}, {1, 79}}};

TEST(ThinLine, OnePixelPerStepNearestTheExactLineEndExcluded) {
  for (const auto& line : kLines) {
    const Pixel a = line[0];
    const Pixel b = line[1];
    Bitmap bitmap(80, 80);
    drawThinLine(bitmap.buffer, a, b, kInk, false);
    const int dx = b.x - a.x;
    const int dy = b.y - a.y;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int steps = std::max(std::abs(dx), std::abs(dy));
    EXPECT_EQ(bitmap.count(), steps);
    EXPECT_EQ(bitmap.at(a.x, a.y), kInk);
    EXPECT_EQ(bitmap.at(b.x, b.y), 0u);
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 80; ++x) {
        if (!bitmap.at(x, y)) continue;
        // Within half a pixel of the exact line, across the major axis.
        const double exact = xMajor ? a.y + static_cast<double>(x - a.x) * dy / dx
                                    : a.x + static_cast<double>(y - a.y) * dx / dy;
        EXPECT_LE(std::fabs((xMajor ? y : x) - exact), 0.5) << x << "," << y;
      }
  }
}

TEST(ThinLine, ClippedToTheBitmapLikeTheSameLineOnALargerOne) {
  for (const auto& line : kLines) {
    // The same line shifted by (-30, -30) on a 20 x 20 bitmap: what falls on it matches.
    Bitmap large(80, 80), small(20, 20);
    drawThinLine(large.buffer, line[0], line[1], kInk, false);
    drawThinLine(small.buffer, {line[0].x - 30, line[0].y - 30}, {line[1].x - 30, line[1].y - 30}, kInk,
                 false);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) EXPECT_EQ(small.at(x, y), large.at(x + 30, y + 30));
  }
}

// A solid line is walked on its own path; its pixels are those of the three dotted lines
// of the same ends started at the three phases, halves and lines entering from outside
// the bitmap included.
TEST(ThinLine, SolidIsTheThreeDottedPhasesTogether) {
  const Pixel lines[][2] = {{{0, 0}, {10, 5}},    {{10, 5}, {0, 0}},    {{-40, 13}, {70, 66}},
                            {{5, 95}, {77, -30}}, {{-9, -9}, {90, 90}}, {{79, 2}, {-200, 61}},
                            {{3, 3}, {3, 3}},     {{6, -50}, {33, 200}}};
  for (const auto& line : lines) {
    Bitmap solid(80, 80), dotted(80, 80);
    drawThinLine(solid.buffer, line[0], line[1], kInk, false);
    for (long long phase = 0; phase < kDotPeriod; ++phase)
      drawThinLine(dotted.buffer, line[0], line[1], kInk, true, phase);
    EXPECT_EQ(solid.pixels, dotted.pixels)
        << line[0].x << "," << line[0].y << " to " << line[1].x << "," << line[1].y;
  }
}

TEST(ThinLine, DottedSetsEveryThirdPixelAcrossPolylineVertices) {
  Bitmap solid(80, 80), dotted(80, 80);
  long long phase = 0;
  phase = drawThinLine(dotted.buffer, {5, 5}, {40, 10}, kInk, true, phase);
  EXPECT_EQ(phase, 35);
  drawThinLine(dotted.buffer, {40, 10}, {70, 60}, kInk, true, phase);
  drawThinLine(solid.buffer, {5, 5}, {40, 10}, kInk, false);
  drawThinLine(solid.buffer, {40, 10}, {70, 60}, kInk, false);
  EXPECT_EQ(dotted.count(), (35 + 50 + 2) / 3);
  for (std::size_t i = 0; i < dotted.pixels.size(); ++i) {
    if (dotted.pixels[i]) {
      EXPECT_EQ(solid.pixels[i], kInk);
    }
  }
  EXPECT_EQ(dotted.at(5, 5), kInk);
  EXPECT_EQ(dotted.at(6, 5), 0u);
}

TEST(ThinLine, FarOutsideWritesNothing) {
  Bitmap bitmap(20, 20);
  drawThinLine(bitmap.buffer, {-1000000000, -5}, {1000000000, -3}, kInk, false);
  drawThinLine(bitmap.buffer, {25, -2000000000}, {26, 2000000000}, kInk, false);
  EXPECT_EQ(bitmap.count(), 0);
  // The widest line there is: the anti-diagonal through the corner pixel (0, 0).
  drawThinLine(bitmap.buffer, {-2147483647 - 1, 2147483647}, {2147483647, -2147483647 - 1}, kInk, false);
  EXPECT_LE(bitmap.count(), 1);
  drawThinLine(bitmap.buffer, {5, 5}, {5, 5}, kInk, false);  // nothing: its end is excluded
  EXPECT_EQ(bitmap.at(5, 5), 0u);
}

}  // namespace
}  // namespace helvor
