/*
 * Tests how dial millimetres map to bitmap pixels: the size of a bitmap fitted into the room left
 * beside the memos, the scale taken from that size and the margin, and how coordinates round to
 * whole pixels. Each ViewMapping is set up in one order before any point is mapped: margin, then
 * bitmap size, then computeScale. Rows grow downwards, so the dial's largest y lands on the top
 * margin row.
 */
#include "drawing/view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace helvor {
namespace {

TEST(ViewMapping, FitsA100MillimetreDialBesideTheMemos) {
  DialState s;
  s.setSquare(100);
  // Report memo's left edge at column 400, comment memo's top at row 300, margin 20:
  // k = min(351, 251) / 100 = 2.51 pixels per millimetre.
  ASSERT_TRUE(canFitDrawing(s));
  const BitmapSize size = fittedBitmapSize(s, availableForDial(400, 20), availableForDial(300, 20), 20);
  // The side is the 251 pixels between the margins, plus two margins of 20, plus one pixel: 251 +
  // 40 + 1 = 292. The last dial column is therefore width − 1 − margin, as the next test checks.
  EXPECT_EQ(size, (BitmapSize{292, 292}));

  ViewMapping view(s);
  view.setMarginPx(20);
  view.setBitmapSize(size.width, size.height);
  view.computeScale();
  // The scale is in millimetres per pixel: the 100 mm dial spread over the 251 pixel steps from
  // column 20 to column 271.
  EXPECT_DOUBLE_EQ(view.scaleX(), 100.0 / 251);
  EXPECT_DOUBLE_EQ(view.scaleY(), 100.0 / 251);
}

TEST(ViewMapping, DialEdgesFallOnTheMarginPixelsWhateverTheScale) {
  struct Case {
    double width, height;
    int bitmapW, bitmapH, margin;
  };
  // The cases cover a square, an oblong dial in a bitmap of another shape, a dial of a tenth of a
  // millimetre, and one 100 m by 40 m.
  const Case cases[] = {{100, 100, 292, 292, 20},
                        {200, 80, 800, 600, 19},
                        {0.1, 0.1, 101, 57, 20},
                        {100000, 40000, 1000, 700, 25}};
  for (const Case& c : cases) {
    DialState s;
    s.setWidth(c.width);
    s.setHeight(c.height);
    ViewMapping view(s);
    view.setMarginPx(c.margin);
    view.setBitmapSize(c.bitmapW, c.bitmapH);
    view.computeScale();
    // x runs left to right and y is reversed, so dialYMax is on the top margin row and dialYMin on
    // the bottom one, whatever the dial's proportions.
    EXPECT_EQ(view.mapX(s.dialXMin), c.margin);
    EXPECT_EQ(view.mapX(s.dialXMax), c.bitmapW - 1 - c.margin);
    EXPECT_EQ(view.mapY(s.dialYMax), c.margin);
    EXPECT_EQ(view.mapY(s.dialYMin), c.bitmapH - 1 - c.margin);
    // The frame rectangle covers the whole bitmap.
    const ClipRect frame = view.frameRect();
    EXPECT_EQ(view.mapX(frame.xMin), 0);
    EXPECT_EQ(view.mapX(frame.xMax), c.bitmapW - 1);
    EXPECT_EQ(view.mapY(frame.yMax), 0);
    EXPECT_EQ(view.mapY(frame.yMin), c.bitmapH - 1);
  }
}

TEST(ViewMapping, RowsGrowDownwardsAndHalvesRoundToEven) {
  DialState s;
  s.setSquare(100);
  ViewMapping view(s);
  view.setMarginPx(20);
  // 141 = 100 + 2 × 20 + 1, so the scale is exactly 1 and each millimetre is one pixel step.
  view.setBitmapSize(141, 141);  // one pixel per millimetre
  view.computeScale();
  // x = 0 is the dial's centre: 20 + 50 = 70.
  EXPECT_EQ(view.mapX(0), 70);
  // y = 10 is 10 mm above the centre row 70, and rows grow downwards, so it maps to row 60.
  EXPECT_EQ(view.mapY(10), 60);
  // −49.5 mm lies 0.5 mm inside the edge at −50, giving 20.5, which rounds to the even 20; −48.5
  // gives 21.5, which rounds to 22.
  EXPECT_EQ(view.mapX(-49.5), 20);  // 0.5 px from the edge: to even
  EXPECT_EQ(view.mapX(-48.5), 22);
  // nearestPixel rounds halves to the even integer on both sides of zero: 2.5 gives 2 and −3.5
  // gives −4.
  EXPECT_EQ(nearestPixel(2.5), 2);
  EXPECT_EQ(nearestPixel(-3.5), -4);
}

// A 0.1 mm dial in 800 pixels has a very large pixel count per millimetre, so 1e12 mm or 1e300 mm
// lie far beyond the int range. They must still land outside the bitmap on their own side, and NaN
// must give 0.
TEST(ViewMapping, PointsFarOffTheDialNeverWrapOntoTheBitmap) {
  DialState s;
  s.setSquare(0.1);
  ViewMapping view(s);
  view.setBitmapSize(800, 800);
  view.computeScale();
  EXPECT_GT(view.mapX(1e12), 800);
  EXPECT_LT(view.mapX(-1e12), 0);
  EXPECT_LT(view.mapY(1e300), 0);
  EXPECT_EQ(nearestPixel(std::numeric_limits<double>::quiet_NaN()), 0);
}

// canFitDrawing goes by the widthSet and heightSet flags, not by whether sizes hold values. The
// width left by setSquare does not count until widthSet is set.
TEST(ViewMapping, RectangleWithOneSideIsNotFitted) {
  DialState s;
  s.setSquare(100);
  s.setHeight(80);  // width still from the old square, not entered
  s.heightSet = true;
  EXPECT_FALSE(canFitDrawing(s));
  s.widthSet = true;
  EXPECT_TRUE(canFitDrawing(s));
}

// Negative room, or a dial of size zero, leaves only the two margins and one pixel: 2 × 20 + 1 =
// 41.
TEST(ViewMapping, NoRoomLeavesOnlyTheMargins) {
  DialState s;
  s.setSquare(100);
  EXPECT_EQ(fittedBitmapSize(s, -30, 200, 20), (BitmapSize{41, 41}));
  DialState empty;
  empty.setSquare(0);
  EXPECT_EQ(fittedBitmapSize(empty, 300, 200, 20), (BitmapSize{41, 41}));
}

}  // namespace
}  // namespace helvor
