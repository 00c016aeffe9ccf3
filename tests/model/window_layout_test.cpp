// The main window's size at start, the memos along its edges, and the drawing fitted into
// the area they leave.

#include "ui/model/window_layout.h"

#include <gtest/gtest.h>

#include <climits>

#include "program_fixture.h"

namespace helvor {
namespace {

using test::Program;

TEST(WindowLayout, TheFirstWindowGrowsByTheReportWidthWhenTheScreenHasRoom) {
  // Minimum: 112 + 510 + 5 = 627 wide, 627 - 200 + 33 + 24 = 484 high.
  struct Case {
    int screenWidth, screenHeight;
    WindowBounds bounds;
  };
  for (const Case& c : {Case{1920, 1080, {543, 194, 834, 691}},
                        // 627 + 200 + 35 = 862 is not less than 862: no room.
                        Case{862, 1080, {117, 298, 627, 484}}, Case{863, 720, {14, 14, 834, 691}},
                        Case{863, 719, {118, 117, 627, 484}},
                        // A screen smaller than the window: centred all the same.
                        Case{600, 400, {-13, -42, 627, 484}}}) {
    SCOPED_TRACE(c.screenWidth);
    const StartWindow start = startWindow(c.screenWidth, c.screenHeight);
    EXPECT_EQ(start.bounds, c.bounds);
    EXPECT_EQ(start.minWidth, 627);
    EXPECT_EQ(start.minHeight, 484);
  }
}

TEST(WindowLayout, TheMemosKeepToTheRightAndBottomEdges) {
  const WindowLayout wide = arrangeNormalLayout(WindowLayout{}, 834, 667);
  EXPECT_EQ(wide.report, (MemoBox{629, 0, 200, 662}));
  EXPECT_EQ(wide.comments, (MemoBox{112, 629, 510, 33}));
  // "Mes commentaires :" in the 100 pixels left of the memo, on its height.
  EXPECT_EQ(wide.commentsLabel, (MemoBox{6, 629, 100, 33}));
  // 833 - 200 - 510 - 112 = 11: the memos would meet, the report stops above the comments.
  // The drawing's square is 628 wide: the comments take the pixel of height it leaves.
  const WindowLayout narrow = arrangeNormalLayout(WindowLayout{}, 833, 667);
  EXPECT_EQ(narrow.report, (MemoBox{628, 0, 200, 667 - 46}));
  EXPECT_EQ(narrow.comments, (MemoBox{112, 628, 510, 34}));
}

// Maximized or enlarged, the drawing's square stays at the top left; the report memo takes
// the width it leaves, the comments memo the height.
TEST(WindowLayout, TheMemosTakeWhatTheSquareDrawingAreaLeaves) {
  struct Case {
    int width, clientHeight;
    MemoBox report, comments;
  };
  for (const Case& c : {
           // A wide window (1280 x 1024 maximized): a 962-pixel square, a 313-pixel report.
           Case{1280, 1000, {962, 0, 313, 995}, {112, 962, 510, 33}},
           // A tall one: a 629-pixel square, the comments 366 pixels high under it.
           Case{834, 1000, {629, 0, 200, 995}, {112, 629, 510, 366}},
           // Both ways: a 1500-pixel square.
           Case{1705, 1538, {1500, 0, 200, 1533}, {112, 1500, 510, 33}},
       }) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.clientHeight));
    const WindowLayout l = arrangeNormalLayout(WindowLayout{}, c.width, c.clientHeight);
    EXPECT_EQ(l.report, c.report);
    EXPECT_EQ(l.comments, c.comments);
    EXPECT_EQ(l.report.left, l.comments.top);  // the drawing's area is square
    EXPECT_EQ(l.commentsLabel.top, l.comments.top);
    EXPECT_EQ(l.commentsLabel.height, l.comments.height);
  }
}

// "Map" stands at the left of the first line of "Mes commentaires :", which takes two lines
// in the 100 pixels left of the memo, or below a text that holds on one line ("My
// comments:"); a window resized afterwards keeps the texts' room.
TEST(WindowLayout, TheMapLabelStandsBesideOrBelowTheCommentsLabel) {
  struct Case {
    int commentsWidth;
    int mapTop;
  };
  for (const Case c : {Case{121, 629}, Case{101, 629}, Case{100, 629 + 15}, Case{72, 629 + 15}}) {
    SCOPED_TRACE(c.commentsWidth);
    const WindowLayout l =
        withLabelText(arrangeNormalLayout(WindowLayout{}, 834, 667), {c.commentsWidth, 15, 17});
    EXPECT_EQ(l.mapLabel, (MemoBox{6, c.mapTop, 100, 17}));
    const WindowLayout resized = arrangeNormalLayout(l, 1280, 1000);
    EXPECT_EQ(resized.mapLabel, (MemoBox{6, c.mapTop - 629 + 962, 100, 17}));
  }
}

TEST(WindowLayout, TheMinimumWindowLeavesASquareDrawingArea) {
  const WindowLayout minimum = arrangeNormalLayout(WindowLayout{}, 627, 484 - WindowLayout::kMenuBarHeight);
  EXPECT_EQ(minimum.report.left, minimum.comments.top);
  const WindowLayout start = startLayout(1920, 1080);
  EXPECT_EQ(start.report.left, 629);
  EXPECT_EQ(start.comments.top, 629);
}

TEST(WindowLayout, AWindowIsMadeForAGivenDrawingArea) {
  // 400 + 200 + 5 wide, 300 + 33 + 5 high client area.
  const WindowLayout area = layoutForDrawingArea(400, 300);
  EXPECT_EQ(area.width, 605);
  EXPECT_EQ(area.clientHeight, 338);
  EXPECT_EQ(area.report.left, 400);
  EXPECT_EQ(area.comments.top, 300);
  EXPECT_EQ(layoutForDrawingArea(629, 629), startLayout(1920, 1080));
}

TEST(WindowLayout, WindowBoundsAreKeptOnTheScreen) {
  // A desktop of two screens side by side, 3840 x 1080, its origin at (0, 0).
  const WindowBounds desktop{0, 0, 3840, 1080};
  struct Case {
    const char* what;
    WindowBounds bounds;
    WindowBounds kept;
  };
  const Case cases[] = {
      {"inside stays", {100, 200, 300, 400}, {100, 200, 300, 400}},
      {"on the second screen stays", {2500, 100, 300, 300}, {2500, 100, 300, 300}},
      {"past the right and bottom edges", {50000, 40000, 300, 300}, {3540, 780, 300, 300}},
      {"past the left and top edges", {-9000, -20, 300, 300}, {0, 0, 300, 300}},
      {"half out on the right", {3700, 100, 300, 300}, {3540, 100, 300, 300}},
      {"no size takes the minimum", {100, 100, 0, 0}, {100, 100, 126, 140}},
      {"a negative size takes the minimum", {100, 100, -50, -80}, {100, 100, 126, 140}},
      {"larger than the desktop", {-10, -10, 5000, 2000}, {0, 0, 3840, 1080}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(keepOnScreen(c.bounds, desktop, 126, 140), c.kept);
  }
  // Without a minimum a window keeps one pixel.
  EXPECT_EQ(keepOnScreen({10, 10, 0, -5}, desktop, 0, 0), (WindowBounds{10, 10, 1, 1}));
}

TEST(WindowLayout, ASizeNoWindowCanHaveIsTakenAsTheNearestOneItCan) {
  const WindowLayout designed;
  EXPECT_EQ(arrangeNormalLayout(designed, INT_MIN, INT_MIN), arrangeNormalLayout(designed, 0, 0));
  EXPECT_EQ(arrangeNormalLayout(designed, -1, 600), arrangeNormalLayout(designed, 0, 600));
  const WindowLayout huge = arrangeNormalLayout(designed, INT_MAX, INT_MAX);
  EXPECT_EQ(huge, arrangeNormalLayout(designed, 1 << 20, 1 << 20));
  EXPECT_EQ(huge.report.left, (1 << 20) - designed.report.width - 5);
}

// The drawing of the model, fitted into the free area of the layout.
class Fitting : public ::testing::Test {
 protected:
  Program p;
  void SetUp() override {
    p.start();
    p.model->layout().report.left = 400;
    p.model->layout().comments.top = 300;
  }
};

TEST_F(Fitting, AHundredMillimetreSquareGetsTheLargestScaleThatFits) {
  // Margin 2 * 7 + 6 = 20: k = min(400 - 9 - 40, 300 - 9 - 40) / 100 = 2.51.
  ASSERT_EQ(p.model->drawing().view().marginPx(), 20);
  p.type("Cote", "100");
  p.model->fitDrawing();
  EXPECT_EQ(p.canvas.width, 292);
  EXPECT_EQ(p.canvas.height, 292);
  EXPECT_DOUBLE_EQ(p.model->drawing().view().scaleX(), 100.0 / 251);
  EXPECT_DOUBLE_EQ(p.model->drawing().view().scaleY(), 100.0 / 251);
}

TEST_F(Fitting, WithoutASolutionTheFittedBitmapIsWhite) {
  p.canvas.forget();
  const int repaints = p.host.repaints;
  p.model->fitDrawing();
  EXPECT_EQ(p.canvas.clears, 1);
  EXPECT_EQ(p.canvas.lines, 0);
  EXPECT_GT(p.host.repaints, repaints);
}

TEST_F(Fitting, ARectangleWithOneSideKnownKeepsTheBitmap) {
  p.model->fitDrawing();
  const int width = p.canvas.width, height = p.canvas.height;
  p.dialog().click("Rectg");
  p.type("Coteh", "80");
  p.model->fitDrawing();
  EXPECT_EQ(p.canvas.width, width);
  EXPECT_EQ(p.canvas.height, height);
  // Both sides known: 200 x 80 mm in 351 x 251 pixels, k = min(351 / 200, 251 / 80) = 1.755.
  p.type("Cotel", "200");
  EXPECT_EQ(p.canvas.width, 41 + 351);
  EXPECT_EQ(p.canvas.height, 41 + 140);
}

TEST_F(Fitting, ResizingTheWindowRedrawsADrawnDialInTheNewArea) {
  p.typeHorizontalDial("100");
  p.dialog().Button1Click();
  ASSERT_TRUE(p.state().solutionValid);
  p.canvas.forget();
  // 1000 x 800: a 762-pixel square, the report memo takes the 233 pixels it leaves.
  p.model->FormResize(1000, 800);
  EXPECT_EQ(p.model->layout().report.left, 762);
  EXPECT_EQ(p.model->layout().report.width, 233);
  EXPECT_EQ(p.model->layout().comments.top, 762);
  EXPECT_EQ(p.canvas.width, 41 + 713);
  EXPECT_EQ(p.canvas.height, 41 + 713);
  EXPECT_EQ(p.canvas.drawings, 1);
  EXPECT_GT(p.canvas.blackLines, 0);
  EXPECT_TRUE(p.state().solutionValid);
}

}  // namespace
}  // namespace helvor
