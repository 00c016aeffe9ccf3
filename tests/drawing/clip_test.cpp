#include "drawing/clip.h"

#include <gtest/gtest.h>

#include <string>

#include "core/dial.h"
#include "drawing/dial_drawing.h"
#include "support/every_option.h"
#include "support/recording_host.h"

namespace helvor {
namespace {

const ClipRect kDial{-50, 50, -50, 50};

void expectEnds(const ClipEnds& e, Point2 a, Point2 b) {
  EXPECT_DOUBLE_EQ(e.end1.x, a.x);
  EXPECT_DOUBLE_EQ(e.end1.y, a.y);
  EXPECT_DOUBLE_EQ(e.end2.x, b.x);
  EXPECT_DOUBLE_EQ(e.end2.y, b.y);
}

TEST(ClipLine, CrossingsInTheOrderLeftBottomRightTop) {
  ClipEnds e;
  ASSERT_TRUE(clipLine(kDial, 0, 10, 1, 0, e));
  expectEnds(e, {-50, 10}, {50, 10});
  ASSERT_TRUE(clipLine(kDial, 10, 0, 0, -3, e));
  expectEnds(e, {10, -50}, {10, 50});
  // A slanting line: enters at the left edge, leaves at the top.
  ASSERT_TRUE(clipLine(kDial, 0, 0, 2, 1, e));
  expectEnds(e, {-50, -25}, {50, 25});
  EXPECT_FALSE(clipLine(kDial, 0, 60, 1, 0, e));
}

TEST(ClipLine, CornerIsStoredTwice) {
  ClipEnds e;
  // Through the lower left corner: found on the left side, then again on the bottom.
  ASSERT_TRUE(clipLine(kDial, -50, -50, 1, 1, e));
  expectEnds(e, {-50, -50}, {-50, -50});
}

TEST(ClipRay, FromInsideTheStartThenTheExit) {
  ClipEnds e;
  ASSERT_TRUE(clipRay(kDial, 0, 0, 1, 2, e));
  expectEnds(e, {0, 0}, {25, 50});
  ASSERT_TRUE(clipRay(kDial, 10, -20, -1, 0, e));
  expectEnds(e, {10, -20}, {-50, -20});
}

TEST(ClipRay, FromOutsideTheEntryThenTheExit) {
  ClipEnds e;
  ASSERT_TRUE(clipRay(kDial, -80, 0, 1, 0, e));
  expectEnds(e, {-50, 0}, {50, 0});
  ASSERT_TRUE(clipRay(kDial, 0, 80, 0, -1, e));
  expectEnds(e, {0, 50}, {0, -50});
  EXPECT_FALSE(clipRay(kDial, -80, 0, -1, 0, e));  // pointing away
  EXPECT_FALSE(clipRay(kDial, -80, 0, 1, 2, e));   // passing above the corner
}

TEST(ClipSegment, VisiblePartRunsFromAToB) {
  ClipEnds e;
  ASSERT_TRUE(clipSegment(kDial, -10, 0, 20, 5, e));  // inside
  expectEnds(e, {-10, 0}, {10, 5});
  ASSERT_TRUE(clipSegment(kDial, 80, 0, -60, 0, e));  // from outside to inside
  expectEnds(e, {50, 0}, {20, 0});
  ASSERT_TRUE(clipSegment(kDial, -80, 0, 160, 0, e));  // across
  expectEnds(e, {-50, 0}, {50, 0});
  ASSERT_TRUE(clipSegment(kDial, 0, 0, 0, 100, e));  // from inside out
  expectEnds(e, {0, 0}, {0, 50});
  EXPECT_FALSE(clipSegment(kDial, 60, 0, 30, 0, e));
  EXPECT_FALSE(clipSegment(kDial, -80, 0, 20, 0, e));  // stops short of the dial
}

TEST(ClipSegment, StartOnTheLeftEdgeLeavingLeftGivesTheStartTwice) {
  ClipEnds e;
  ASSERT_TRUE(clipSegment(kDial, -50, 10, -20, 5, e));
  expectEnds(e, {-50, 10}, {-50, 10});
  // The same on the right edge leaving right.
  ASSERT_TRUE(clipSegment(kDial, 50, -5, 7, 1, e));
  expectEnds(e, {50, -5}, {50, -5});
}

// A dial wider than high, like the 300 x 200 mm polar example: every side has its own
// bound, so a crossing found with the bound of the other axis lands off the edge.
TEST(ClipRectangle, LinesLeaveAWideDialThroughTheEdgeTheyMeet) {
  const ClipRect wide{-150, 150, -100, 100};
  ClipEnds e;
  // A shallow line (slope 1/3) runs from the left edge to the right edge.
  ASSERT_TRUE(clipLine(wide, 0, 0, 3, 1, e));
  expectEnds(e, {-150, -50}, {150, 50});
  // A steep one (slope 2) from the bottom to the top.
  ASSERT_TRUE(clipLine(wide, 0, 0, 1, 2, e));
  expectEnds(e, {-50, -100}, {50, 100});
  // A ray from the foot: out through the right edge at x = 150, or the top at y = 100.
  ASSERT_TRUE(clipRay(wide, 0, 0, 3, 1, e));
  expectEnds(e, {0, 0}, {150, 50});
  ASSERT_TRUE(clipRay(wide, 0, 0, 1, 1, e));
  expectEnds(e, {0, 0}, {100, 100});
  // From beyond the right edge, in through it and out through the left one.
  ASSERT_TRUE(clipRay(wide, 200, 20, -1, 0, e));
  expectEnds(e, {150, 20}, {-150, 20});
  // Segments cut at the right and at the top edge.
  ASSERT_TRUE(clipSegment(wide, 120, 0, 60, 12, e));
  expectEnds(e, {120, 0}, {150, 6});
  ASSERT_TRUE(clipSegment(wide, 0, 80, 40, 40, e));
  expectEnds(e, {0, 80}, {20, 100});
  // A point at x = 120 is on this dial, though beyond its height.
  ASSERT_TRUE(clipSegment(wide, 120, -120, 0, 240, e));
  expectEnds(e, {120, -100}, {120, 100});
  EXPECT_FALSE(clipSegment(wide, 160, -50, 0, 100, e));  // beyond the right edge
}

TEST(ClipRectangle, TheDrawingClipsToTheDialItShows) {
  test::RecordingHost host;
  Dial dial(host);
  test::NullCanvas canvas;
  std::string memo;
  DialDrawing drawing(dial, canvas, memo);
  dial.state.setHeight(200);
  dial.state.setWidth(300);
  drawing.resizeBitmap(341, 241);
  ASSERT_TRUE(drawing.clipRay(0, 0, 5, 1));
  EXPECT_EQ(drawing.clipEnd2(), (Point2{150, 30}));
  ASSERT_TRUE(drawing.clipLine(0, 0, 0, 1));
  EXPECT_EQ(drawing.clipEnd1(), (Point2{0, -100}));
  EXPECT_EQ(drawing.clipEnd2(), (Point2{0, 100}));
}

}  // namespace
}  // namespace helvor
