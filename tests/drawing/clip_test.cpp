#include "drawing/clip.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/dial.h"
#include "drawing/dial_drawing.h"
#include "support/every_option.h"
#include "support/recording_host.h"

namespace helvor {
namespace {

const ClipRect kDial{-50, 50, -50, 50};

void expectEnds(const std::optional<Segment>& e, Point2 a, Point2 b) {
  ASSERT_TRUE(e);
  EXPECT_DOUBLE_EQ(e->end1.x, a.x);
  EXPECT_DOUBLE_EQ(e->end1.y, a.y);
  EXPECT_DOUBLE_EQ(e->end2.x, b.x);
  EXPECT_DOUBLE_EQ(e->end2.y, b.y);
}

TEST(ClipLine, CrossingsInTheOrderLeftBottomRightTop) {
  std::optional<Segment> e;
  ASSERT_TRUE((e = clipLine(kDial, 0, 10, 1, 0)));
  expectEnds(e, {-50, 10}, {50, 10});
  ASSERT_TRUE((e = clipLine(kDial, 10, 0, 0, -3)));
  expectEnds(e, {10, -50}, {10, 50});
  // A slanting line: enters at the left edge, leaves at the top.
  ASSERT_TRUE((e = clipLine(kDial, 0, 0, 2, 1)));
  expectEnds(e, {-50, -25}, {50, 25});
  EXPECT_FALSE(clipLine(kDial, 0, 60, 1, 0));
}

TEST(ClipLine, CornerIsStoredTwice) {
  std::optional<Segment> e;
  // Through the lower left corner: found on the left side, then again on the bottom.
  ASSERT_TRUE((e = clipLine(kDial, -50, -50, 1, 1)));
  expectEnds(e, {-50, -50}, {-50, -50});
}

TEST(ClipRay, FromInsideTheStartThenTheExit) {
  std::optional<Segment> e;
  ASSERT_TRUE((e = clipRay(kDial, 0, 0, 1, 2)));
  expectEnds(e, {0, 0}, {25, 50});
  ASSERT_TRUE((e = clipRay(kDial, 10, -20, -1, 0)));
  expectEnds(e, {10, -20}, {-50, -20});
}

TEST(ClipRay, FromOutsideTheEntryThenTheExit) {
  std::optional<Segment> e;
  ASSERT_TRUE((e = clipRay(kDial, -80, 0, 1, 0)));
  expectEnds(e, {-50, 0}, {50, 0});
  ASSERT_TRUE((e = clipRay(kDial, 0, 80, 0, -1)));
  expectEnds(e, {0, 50}, {0, -50});
  EXPECT_FALSE(clipRay(kDial, -80, 0, -1, 0));  // pointing away
  EXPECT_FALSE(clipRay(kDial, -80, 0, 1, 2));   // passing above the corner
}

TEST(ClipSegment, VisiblePartRunsFromAToB) {
  std::optional<Segment> e;
  ASSERT_TRUE((e = clipSegment(kDial, -10, 0, 20, 5)));  // inside
  expectEnds(e, {-10, 0}, {10, 5});
  ASSERT_TRUE((e = clipSegment(kDial, 80, 0, -60, 0)));  // from outside to inside
  expectEnds(e, {50, 0}, {20, 0});
  ASSERT_TRUE((e = clipSegment(kDial, -80, 0, 160, 0)));  // across
  expectEnds(e, {-50, 0}, {50, 0});
  ASSERT_TRUE((e = clipSegment(kDial, 0, 0, 0, 100)));  // from inside out
  expectEnds(e, {0, 0}, {0, 50});
  EXPECT_FALSE(clipSegment(kDial, 60, 0, 30, 0));
  EXPECT_FALSE(clipSegment(kDial, -80, 0, 20, 0));  // stops short of the dial
}

TEST(ClipSegment, StartOnTheLeftEdgeLeavingLeftGivesTheStartTwice) {
  std::optional<Segment> e;
  ASSERT_TRUE((e = clipSegment(kDial, -50, 10, -20, 5)));
  expectEnds(e, {-50, 10}, {-50, 10});
  // The same on the right edge leaving right.
  ASSERT_TRUE((e = clipSegment(kDial, 50, -5, 7, 1)));
  expectEnds(e, {50, -5}, {50, -5});
}

// A dial wider than high, like the 300 x 200 mm polar example: every side has its own
// bound, so a crossing found with the bound of the other axis lands off the edge.
TEST(ClipRectangle, LinesLeaveAWideDialThroughTheEdgeTheyMeet) {
  const ClipRect wide{-150, 150, -100, 100};
  std::optional<Segment> e;
  // A shallow line (slope 1/3) runs from the left edge to the right edge.
  ASSERT_TRUE((e = clipLine(wide, 0, 0, 3, 1)));
  expectEnds(e, {-150, -50}, {150, 50});
  // A steep one (slope 2) from the bottom to the top.
  ASSERT_TRUE((e = clipLine(wide, 0, 0, 1, 2)));
  expectEnds(e, {-50, -100}, {50, 100});
  // A ray from the foot: out through the right edge at x = 150, or the top at y = 100.
  ASSERT_TRUE((e = clipRay(wide, 0, 0, 3, 1)));
  expectEnds(e, {0, 0}, {150, 50});
  ASSERT_TRUE((e = clipRay(wide, 0, 0, 1, 1)));
  expectEnds(e, {0, 0}, {100, 100});
  // From beyond the right edge, in through it and out through the left one.
  ASSERT_TRUE((e = clipRay(wide, 200, 20, -1, 0)));
  expectEnds(e, {150, 20}, {-150, 20});
  // Segments cut at the right and at the top edge.
  ASSERT_TRUE((e = clipSegment(wide, 120, 0, 60, 12)));
  expectEnds(e, {120, 0}, {150, 6});
  ASSERT_TRUE((e = clipSegment(wide, 0, 80, 40, 40)));
  expectEnds(e, {0, 80}, {20, 100});
  // A point at x = 120 is on this dial, though beyond its height.
  ASSERT_TRUE((e = clipSegment(wide, 120, -120, 0, 240)));
  expectEnds(e, {120, -100}, {120, 100});
  EXPECT_FALSE(clipSegment(wide, 160, -50, 0, 100));  // beyond the right edge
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
  const std::optional<Segment> ray = drawing.clipRay(0, 0, 5, 1);
  ASSERT_TRUE(ray);
  EXPECT_EQ(ray->end2, (Point2{150, 30}));
  const std::optional<Segment> line = drawing.clipLine(0, 0, 0, 1);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->end1, (Point2{0, -100}));
  EXPECT_EQ(line->end2, (Point2{0, 100}));
}

}  // namespace
}  // namespace helvor
