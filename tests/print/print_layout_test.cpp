// The geometry of the printed pages from plain numbers: the enlargement factor, the
// orientations, the sizes of the drawing bitmap, the sheets of the enlarged layouts with
// their shared column or row, the placement on the page, the listing's blank lines and
// page count, the job titles and the page header.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/model/print_layout.h"

namespace helvor {
namespace {

constexpr PageOrientation kPortrait = PageOrientation::Portrait;
constexpr PageOrientation kLandscape = PageOrientation::Landscape;

// A page of 2000 x 2800 printer pixels, a text height of 40 at 10 points, k = 2 and the
// screen's margin of 20 pixels.
constexpr PageSize kPortraitPage{2000, 2800};
constexpr PageSize kLandscapePage{2800, 2000};
constexpr int kL = 40;
constexpr int kK = 2;
constexpr int kMargin = 20;

TEST(EnlargementFactor, IsTheScalingTextHeightOverTheMarginToTheNearestAndAtLeastOne) {
  struct Case {
    int textHeight, margin, k;
  };
  const std::vector<Case> cases{
      {120, 20, 6},  // a 600-dpi printer at 14 points
      {50, 20, 2},   // 2.5: ties go to the even factor
      {70, 20, 4},   // 3.5
      {31, 20, 2},   // 1.55
      {10, 20, 1},   // half the margin
      {2, 20, 1},    // a printer of very low resolution would give 0
      {0, 20, 1},    // no text height at all
      {40, 0, 1},    // no margin measured
  };
  for (const Case& c : cases)
    EXPECT_EQ(enlargementFactor(c.textHeight, c.margin), c.k) << c.textHeight << " / " << c.margin;
}

TEST(LayoutOrientation, FollowsTheShapeOfWhatOneSheetHolds) {
  struct Case {
    DrawingLayout layout;
    double w, h;
    PageOrientation orientation;
  };
  const std::vector<Case> cases{
      {DrawingLayout::Half, 200, 100, kPortrait},
      {DrawingLayout::Half, 100, 100, kPortrait},
      {DrawingLayout::Half, 100, 200, kLandscape},
      {DrawingLayout::Page, 200, 100, kLandscape},
      {DrawingLayout::Page, 100, 100, kPortrait},
      {DrawingLayout::Page, 100, 200, kPortrait},
      {DrawingLayout::Four, 200, 100, kLandscape},
      {DrawingLayout::Four, 100, 200, kPortrait},
      // Two sheets side by side: a 200 x 100 dial gives two 100 x 100 tiles, portrait.
      {DrawingLayout::Two, 200, 100, kPortrait},
      {DrawingLayout::Two, 300, 100, kLandscape},
      {DrawingLayout::Two, 100, 100, kPortrait},
      // One above the other: a 100 x 150 dial gives 100 x 75 tiles, landscape.
      {DrawingLayout::Two, 100, 150, kLandscape},
      {DrawingLayout::Two, 100, 200, kPortrait},
      {DrawingLayout::Two, 100, 300, kPortrait},
  };
  for (const Case& c : cases)
    EXPECT_EQ(layoutOrientation(c.layout, c.w, c.h), c.orientation)
        << layoutSuffix(c.layout) << " " << c.w << " x " << c.h;
}

TEST(JobTitle, IsTheDialsFileNameWithTheLayoutsSuffix) {
  const std::string file = "/home/cadranier/Mes cadrans/cadran.hvd";
  EXPECT_EQ(jobTitle(file, ""), "cadran");
  EXPECT_EQ(jobTitle(file, layoutSuffix(DrawingLayout::Half)), "cadran_0");
  EXPECT_EQ(jobTitle(file, layoutSuffix(DrawingLayout::Page)), "cadran_1");
  EXPECT_EQ(jobTitle(file, layoutSuffix(DrawingLayout::Two)), "cadran_2");
  EXPECT_EQ(jobTitle(file, layoutSuffix(DrawingLayout::Four)), "cadran_4");
  EXPECT_EQ(jobTitle("", layoutSuffix(DrawingLayout::Half)), "_0");
  EXPECT_EQ(jobTitle("", ""), "");
  EXPECT_EQ(jobTitle("vieux.cadran.txt", "_1"), "vieux.cadran_1");
}

TEST(PageHeader, NamesTheFileAndThePageAndEndsThreeLettersBeforeItsColumn) {
  EXPECT_EQ(pageHeaderText("/home/cadranier/cadran.hvd", 2, 3), "cadran.hvd    2/3");
  EXPECT_EQ(pageHeaderText("", 1, 1), "    1/1");
  // A 300-pixel text with "X" 25 pixels wide ends 75 pixels before the page's edge, or
  // before its middle when the page has two columns.
  EXPECT_EQ(headerLeft(2800, 1, 25, 300), 2800 - 75 - 300);
  EXPECT_EQ(headerLeft(2800, 2, 25, 300), 1400 - 75 - 300);
}

TEST(DrawingPlan, TwoFormatsOfAWideDialArePortraitHalvesSharingTheMiddleColumn) {
  // 200 x 100 mm: s = min((2800 - 160) / 100 / 2, (2000 - 40) / 200) = 9.8 pixels per mm;
  // n = round(200 * 9.8 / 2) = 980 columns per sheet, the bitmap 2n - 1 = 1959 wide and
  // 2 * 490 - 1 = 979 high.
  const DrawingPlan plan = planDrawing(DrawingLayout::Two, 200, 100, kPortraitPage, kL, kK, kMargin);
  EXPECT_DOUBLE_EQ(plan.pixelsPerMm, 9.8);
  EXPECT_EQ(plan.bitmap, (BitmapSize{1959, 979}));
  ASSERT_EQ(plan.pages.size(), 2u);
  EXPECT_EQ(plan.pages[0].source, (BitmapPart{0, 0, 980, 979}));
  EXPECT_EQ(plan.pages[1].source, (BitmapPart{979, 0, 980, 979}));
  // Column 979 ends the left sheet and starts the right one.
  EXPECT_EQ(plan.pages[0].source.x + plan.pages[0].source.width - 1, plan.pages[1].source.x);
  // Each sheet: 1960 x 1958 printer pixels, centred below the 3-line header.
  for (const PrintedPart& sheet : plan.pages) EXPECT_EQ(sheet.target, (PageRect{20, 120 + 361, 1960, 1958}));
  EXPECT_EQ(plan.columns, 1);
}

TEST(DrawingPlan, TwoFormatsOfATallDialAreTopAndBottomSharingTheMiddleRow) {
  // 100 x 300 mm on a portrait page: s = min(2640 / 300, 1960 / 100 / 2) = 8.8.
  const DrawingPlan plan = planDrawing(DrawingLayout::Two, 100, 300, kPortraitPage, kL, kK, kMargin);
  EXPECT_EQ(plan.bitmap, (BitmapSize{879, 2639}));
  ASSERT_EQ(plan.pages.size(), 2u);
  EXPECT_EQ(plan.pages[0].source, (BitmapPart{0, 0, 879, 1320}));
  EXPECT_EQ(plan.pages[1].source, (BitmapPart{0, 1319, 879, 1320}));
}

TEST(DrawingPlan, HalfFormatOfATallDialIsCentredInTheLeftHalfOfALandscapePage) {
  // 100 x 200 mm, landscape: s = min((2000 - 160) / 200, (1400 - 40) / 100) = 9.2; the
  // bitmap is 460 x 920, 920 x 1840 printer pixels centred on x = 700, a quarter of 2800.
  const DrawingPlan plan = planDrawing(DrawingLayout::Half, 100, 200, kLandscapePage, kL, kK, kMargin);
  EXPECT_EQ(plan.bitmap, (BitmapSize{460, 920}));
  ASSERT_EQ(plan.pages.size(), 1u);
  EXPECT_EQ(plan.pages[0].source, (BitmapPart{0, 0, 460, 920}));
  EXPECT_EQ(plan.pages[0].target, (PageRect{240, 140, 920, 1840}));
  EXPECT_EQ(plan.pages[0].target.left + plan.pages[0].target.width / 2, kLandscapePage.width / 4);
  // The header ends at the middle of the page.
  EXPECT_EQ(plan.columns, 2);
}

TEST(DrawingPlan, HalfFormatOfAWideDialIsCentredInTheUpperHalfOfAPortraitPage) {
  // 200 x 100 mm: s = min((1400 - 160) / 100, 1960 / 200) = 9.8; 980 x 490 pixels.
  const DrawingPlan plan = planDrawing(DrawingLayout::Half, 200, 100, kPortraitPage, kL, kK, kMargin);
  EXPECT_EQ(plan.bitmap, (BitmapSize{980, 490}));
  EXPECT_EQ(plan.pages[0].target, (PageRect{20, 120 + 150, 1960, 980}));
  EXPECT_EQ(plan.columns, 1);
}

TEST(DrawingPlan, FullPageIsCentredBelowTheHeader) {
  // 100 x 100 mm on a portrait page: s = min(2640 / 100, 1960 / 100) = 19.6; 980 x 980.
  const DrawingPlan plan = planDrawing(DrawingLayout::Page, 100, 100, kPortraitPage, kL, kK, kMargin);
  EXPECT_EQ(plan.bitmap, (BitmapSize{980, 980}));
  EXPECT_EQ(plan.pages[0].target, (PageRect{20, 120 + 360, 1960, 1960}));
}

TEST(DrawingPlan, FourFormatsAreQuartersSharingTheMiddleColumnAndRow) {
  // 300 x 200 mm, landscape: s = min(1840 / 200, 2760 / 300) = 9.2; n = 1380 and 920.
  const DrawingPlan plan = planDrawing(DrawingLayout::Four, 300, 200, kLandscapePage, kL, kK, kMargin);
  EXPECT_EQ(plan.bitmap, (BitmapSize{2759, 1839}));
  ASSERT_EQ(plan.pages.size(), 4u);
  const std::vector<BitmapPart> quarters{
      {0, 0, 1380, 920}, {1379, 0, 1380, 920}, {0, 919, 1380, 920}, {1379, 919, 1380, 920}};
  for (std::size_t i = 0; i < quarters.size(); ++i) {
    EXPECT_EQ(plan.pages[i].source, quarters[i]) << "sheet " << i + 1;
    EXPECT_EQ(plan.pages[i].target, (PageRect{20, 140, 2760, 1840})) << "sheet " << i + 1;
  }
}

// Whatever the dial's proportions or the printer, the bitmap keeps the dial inside its
// margins, stays allocatable, and every sheet shows a part of it.
TEST(DrawingPlan, ExtremeDialsAndPrintersKeepABitmapThatHoldsTheDial) {
  struct Case {
    double w, h;
    PageSize page;
    int lineHeight, k;
  };
  const std::vector<Case> cases{
      {1000, 0.01, kPortraitPage, kL, kK},                                       // a thin strip
      {0.01, 1000, kPortraitPage, kL, kK}, {1e-9, 1e-9, kPortraitPage, kL, kK},  // a dot: s is huge
      {1e9, 1e9, kPortraitPage, kL, kK},                                         // s is tiny
      {100, 100, {50, 70}, 1, 1},           // a printer of very low resolution
      {100, 100, {10, 10}, 20, 1},          // a page smaller than its header
      {100, 100, {400000, 600000}, 40, 1},  // an absurdly large page
      {0, 100, kPortraitPage, kL, kK},      // no width
  };
  for (DrawingLayout layout :
       {DrawingLayout::Half, DrawingLayout::Page, DrawingLayout::Two, DrawingLayout::Four})
    for (const Case& c : cases) {
      const DrawingPlan plan = planDrawing(layout, c.w, c.h, c.page, c.lineHeight, c.k, kMargin);
      const std::string what = std::string(layoutSuffix(layout)) + " " + std::to_string(c.w) + " x " +
                               std::to_string(c.h) + " on " + std::to_string(c.page.width);
      EXPECT_GE(plan.bitmap.width, 2 * kMargin + 2) << what;
      EXPECT_GE(plan.bitmap.height, 2 * kMargin + 2) << what;
      EXPECT_LE(plan.bitmap.width, kMaxPrintBitmapSide) << what;
      EXPECT_LE(plan.bitmap.height, kMaxPrintBitmapSide) << what;
      for (const PrintedPart& sheet : plan.pages) {
        EXPECT_GT(sheet.source.width, 0) << what;
        EXPECT_GT(sheet.source.height, 0) << what;
        EXPECT_LE(sheet.source.x + sheet.source.width, plan.bitmap.width) << what;
        EXPECT_LE(sheet.source.y + sheet.source.height, plan.bitmap.height) << what;
      }
    }
}

TEST(DrawingPlan, AThinStripStaysOnThePage) {
  const DrawingPlan plan = planDrawing(DrawingLayout::Page, 1000, 0.01, kPortraitPage, kL, kK, kMargin);
  const PageRect& target = plan.pages[0].target;
  EXPECT_GE(target.left, 0);
  EXPECT_LE(target.left + target.width, kPortraitPage.width);
  EXPECT_GE(target.top, 3 * kL);
  EXPECT_LE(target.top + target.height, kPortraitPage.height);
}

// The listing beside a 100 x 100 mm drawing exactly 30 lines high: L = 100, k = 1, six "X"
// widths M6 = 60 and a page 6120 wide, so s = (6120 - 120) / 100 / 2 = 30 pixels per mm
// and the bitmap is 3000 pixels, 30 lines, high.
constexpr PageRect kListingDrawing{6120 - 3000 - 60, 400, 3000, 3000};

TEST(ListingPlan, TwentyValueLinesBesideADrawingThirtyLinesHighGetElevenEmptyLines) {
  const ListingPlan plan = planListing({21, 3, 40}, true, 100, 100, {6120, 5000}, 100, 60, 1, kMargin);
  EXPECT_EQ(plan.linesPerPage, 45);
  EXPECT_EQ(plan.bitmap, (BitmapSize{3000, 3000}));
  EXPECT_EQ(plan.drawLines, 30 - 21 + 2);
  // The drawing stands at the top right, level with the first text line.
  EXPECT_EQ(plan.image, kListingDrawing);
  // 21 + 11 + 3 + 40 = 75 lines on pages of 45.
  EXPECT_EQ(plan.pageCount, 2);
}

TEST(ListingPlan, BlankLinesAreCutWhenTheyWouldOverflowTheFirstPage) {
  // The same drawing on a page of 30 lines (3500 high): 20 + 11 - 30 = 1 line too many.
  const ListingPlan plan = planListing({21, 0, 0}, true, 100, 100, {6120, 3500}, 100, 60, 1, kMargin);
  EXPECT_EQ(plan.linesPerPage, 30);
  EXPECT_EQ(plan.drawLines, 10);
}

TEST(ListingPlan, ALongListingNeedsNoBlankLinesBeyondTheFirst) {
  const ListingPlan plan = planListing({40, 0, 0}, true, 100, 100, {6120, 5000}, 100, 60, 1, kMargin);
  EXPECT_EQ(plan.drawLines, 1);
}

TEST(ListingPlan, WithoutADrawingOneEmptyLineFollowsTheListing) {
  const ListingPlan plan = planListing({21, 2, 10}, false, 100, 100, {6120, 5000}, 100, 60, 1, kMargin);
  EXPECT_FALSE(plan.withDrawing);
  EXPECT_EQ(plan.drawLines, 1);
  // 21 + 1 + 2 + 10 = 34 lines: one page of 45.
  EXPECT_EQ(plan.pageCount, 1);
}

TEST(ListingPlan, APageTooSmallForItsHeaderStillPrintsALinePerPage) {
  const ListingPlan plan = planListing({21, 2, 10}, true, 100, 100, {30, 40}, 20, 6, 1, kMargin);
  EXPECT_EQ(plan.linesPerPage, 1);
  EXPECT_GE(plan.pageCount, 34);
  EXPECT_GE(plan.bitmap.height, 2 * kMargin + 2);
}

TEST(ListingLineTop, StartsFourLinesDownOnEveryPage) {
  EXPECT_EQ(listingLineTop(1, 45, 100), 400);
  EXPECT_EQ(listingLineTop(45, 45, 100), 4800);
  EXPECT_EQ(listingLineTop(46, 45, 100), 400);
}

}  // namespace
}  // namespace helvor
