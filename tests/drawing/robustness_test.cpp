// Extreme but valid dials: everything draws, every pixel handed to the canvas lies on the
// bitmap, and the report holds no stray number.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "drawing/dial_fixture.h"

namespace helvor {
namespace {

using test::CanvasCall;
using test::DialFixture;
using test::Plane;

struct Extreme {
  const char* name;
  Plane plane;
  double side;
  double height;
  Point2 foot;
};

const Extreme kExtremes[] = {
    {"0.1 mm dial", {45, 0, 0, 0}, 0.1, 0.05, {0, 0}},
    {"100 m dial", {45, 20, 70, 10}, 100000, 20000, {0, 0}},
    {"foot on a corner", {45, 0, 0, 0}, 200, 30, {100, 100}},
    {"foot on a corner of a wall", {50, -30, 90, 0}, 200, 30, {-100, -100}},
    // The pole 0.015 degrees above the plane: the centre lies almost 2 km away.
    {"nearly polar", {45, 0, 45.015, 0}, 1000, 500, {0, 0}},
    {"nearly equatorial", {45, 180, 45.001, 0}, 200, 30, {0, 0}},
    {"polar night", {80, 0, 0, 0}, 200, 30, {0, 0}},
    {"pole-facing wall", {45, 180, 90, 30}, 200, 30, {0, 0}},
};

bool hasStrayNumber(const std::string& text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
}

void drawEveryVariant(const Extreme& e) {
  for (int variant = 0; variant < 4; ++variant) {
    DialFixture f;
    DialState& s = f.state();
    s.options.Hautf.checked = e.foot.x != 0 || e.foot.y != 0;
    s.finalGnomonX = e.foot.x;
    s.finalGnomonY = e.foot.y;
    f.setUp(e.plane, e.side, e.height, 400);
    const bool gnomon = variant % 2 == 1;
    f.everyOption(gnomon);
    s.display.LhLim.checked = variant >= 2;
    s.display.Lighor1.checked = variant != 3;
    s.gridSide = e.side / 7;
    f.drawing.drawDial(true, true, variant == 1);
    SCOPED_TRACE(std::string(e.name) + " variant " + std::to_string(variant));
    EXPECT_FALSE(hasStrayNumber(f.memo)) << f.memo;
    for (const CanvasCall& c : f.canvas.calls) {
      for (const Pixel& p : c.pixels) {
        ASSERT_GE(p.x, 0);
        ASSERT_GE(p.y, 0);
        ASSERT_LT(p.x, 400);
        ASSERT_LT(p.y, 400);
      }
      for (const Point2& p : c.points) {
        ASSERT_TRUE(std::isfinite(p.x));
        ASSERT_TRUE(std::isfinite(p.y));
      }
    }
  }
}

TEST(ExtremeDials, DrawOnTheBitmapWithAPlainReport) {
  for (const Extreme& e : kExtremes) drawEveryVariant(e);
}

TEST(ExtremeDials, BitmapTooSmallForItsMargins) {
  DialFixture f;
  f.setUp({45, 0, 0, 0});
  f.everyOption();
  f.drawing.resizeBitmap(12, 7);
  f.drawing.drawDial(true, true, false);
  EXPECT_FALSE(hasStrayNumber(f.memo));
  f.drawing.resizeBitmap(0, 0);
  f.drawing.drawDial(true, true, false);
  EXPECT_FALSE(hasStrayNumber(f.memo));
}

// Every millimetre position handed to the canvas is a finite number.
void expectFiniteElements(const test::RecordingCanvas& canvas) {
  for (const CanvasCall& c : canvas.calls)
    for (const Point2& p : c.points) {
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y))
          << "element " << static_cast<int>(c.kind) << " " << c.text;
    }
}

// A dial whose drawn width or height rounds to no pixel at all (a tiny desktop window, or a
// dial a million times taller than wide): its scale is infinite and the hour labels have
// no place, so they are left out; nothing else reaches the canvas at an infinite position.
TEST(ExtremeDials, ADialOfNoPixelDrawsNothingAtInfinity) {
  struct Case {
    const char* name;
    double width, height;
    int bitmapWidth, bitmapHeight;
  };
  // The margin is 20 pixels: a bitmap 41 pixels across leaves none for the dial.
  for (const Case& c :
       {Case{"no pixel either way", 200, 200, 41, 41}, Case{"no pixel across", 400, 1e6, 41, 600},
        Case{"no pixel down", 1e6, 400, 600, 41}}) {
    for (const bool gnomon : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (gnomon ? " gnomon" : " style"));
      DialFixture f;
      f.setUp({45, 0, 0, 0});
      f.state().setWidth(c.width);
      f.state().setHeight(c.height);
      f.everyOption(gnomon);
      f.drawing.resizeBitmap(c.bitmapWidth, c.bitmapHeight);
      f.drawing.drawDial(true, true, false);
      EXPECT_FALSE(hasStrayNumber(f.memo));
      EXPECT_TRUE(f.canvas.of(CanvasCall::Kind::Label).empty());
      expectFiniteElements(f.canvas);
    }
  }
}

TEST(ExtremeDials, BrokenLitHoursAndGridDrawNothingEndless) {
  DialFixture f;
  f.setUp({45, 0, 0, 0});
  f.state().litHourFrom = -1e300;
  f.state().litHourTo = 1e300;
  f.state().display.Carreaux1.checked = true;
  f.state().gridSide = 1e-9;
  f.state().display.hourDivisions = 0;
  f.drawing.drawDial(true, false, false);
  EXPECT_TRUE(f.canvas.of(CanvasCall::Kind::Line, colours::kSilver).empty());
}

}  // namespace
}  // namespace helvor
