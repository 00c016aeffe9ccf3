// What drawDial hands the canvas: the elements in their order, colours and pens, the
// labels' places, and what it tells the window.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "drawing/dial_fixture.h"

namespace helvor {
namespace {

using test::CanvasCall;
using Kind = CanvasCall::Kind;
using test::DialFixture;

std::vector<Colour> coloursOf(const std::vector<CanvasCall>& calls) {
  std::vector<Colour> out;
  for (const auto& c : calls) out.push_back(c.pen.colour);
  return out;
}

// Index of the first call of a kind and colour, or -1.
int firstOf(const std::vector<CanvasCall>& calls, Kind kind, Colour colour) {
  for (std::size_t i = 0; i < calls.size(); ++i)
    if (calls[i].kind == kind && calls[i].pen.colour == colour) return static_cast<int>(i);
  return -1;
}

TEST(DrawDial, DefaultOptionsDrawLinesLabelsOutlineFrameAndFoldedStyle) {
  DialFixture f;
  f.setUp({45, 0, 0, 0});
  f.drawing.drawDial(false, false, false);
  const auto& calls = f.canvas.calls;
  ASSERT_GE(calls.size(), 8u);
  EXPECT_EQ(f.canvas.begun, 1);
  EXPECT_EQ(f.canvas.ended, 1);
  EXPECT_EQ(calls[0].kind, Kind::Clear);
  // The sub-style from the foot to the centre, then the foot.
  EXPECT_EQ(calls[1].kind, Kind::Line);
  EXPECT_EQ(calls[1].points[0], (Point2{0, 0}));
  EXPECT_NEAR(calls[1].points[1].y, -30, 1e-9);
  EXPECT_EQ(calls[2].kind, Kind::Point);
  EXPECT_EQ(calls[2].pixels[0], f.drawing.view().map({0, 0}));
  // Only black and the green caster.
  for (std::size_t i = 1; i < calls.size(); ++i)
    EXPECT_TRUE(calls[i].pen.colour == colours::kBlack || calls[i].pen.colour == colours::kGreen);
  // Hour lines with labels, the outline, the frame and three green segments last.
  EXPECT_GE(f.canvas.of(Kind::Line, colours::kBlack).size(), 13u);
  EXPECT_GE(f.canvas.of(Kind::Label).size(), 13u);
  const auto polylines = f.canvas.of(Kind::Polyline);
  ASSERT_EQ(polylines.size(), 2u);
  EXPECT_EQ(polylines[0].points,
            (std::vector<Point2>{{-100, -100}, {100, -100}, {100, 100}, {-100, 100}, {-100, -100}}));
  const double mx = f.drawing.view().marginX();
  const double my = f.drawing.view().marginY();
  EXPECT_EQ(polylines[1].points[2], (Point2{100 + mx, 100 + my}));
  EXPECT_EQ(polylines[1].pixels[0], (Pixel{0, 599}));
  EXPECT_EQ(polylines[1].pixels[2], (Pixel{599, 0}));
  for (std::size_t i = calls.size() - 3; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].kind, Kind::Line);
    EXPECT_EQ(calls[i].pen.colour, colours::kGreen);
  }
}

TEST(DrawDial, HighlightChangesOnlyTheOuterFrame) {
  DialFixture plain, focused;
  plain.setUp({45, 0, 0, 0});
  focused.setUp({45, 0, 0, 0});
  plain.drawing.drawDial(false, false, false);
  focused.drawing.drawDial(false, false, true);
  std::vector<Colour> expected = coloursOf(plain.canvas.calls);
  const auto frame = std::find_if(plain.canvas.calls.rbegin(), plain.canvas.calls.rend(),
                                  [](const CanvasCall& c) { return c.kind == Kind::Polyline; });
  ASSERT_NE(frame, plain.canvas.calls.rend());
  expected[plain.canvas.calls.size() - 1 - (frame - plain.canvas.calls.rbegin())] = colours::kRed;
  EXPECT_EQ(coloursOf(focused.canvas.calls), expected);
}

TEST(DrawDial, WithoutTextOrShowTheWindowAndReportStayAsTheyWere) {
  DialFixture f;
  f.setUp({45, 0, 0, 0});
  f.memo = "earlier report";
  f.state().reportSection[5] = "earlier hour lines";
  f.drawing.drawDial(false, false, false);
  EXPECT_EQ(f.memo, "earlier report");
  EXPECT_EQ(f.section(5), "earlier hour lines");
  EXPECT_FALSE(f.state().solutionValid);
  EXPECT_EQ(f.host.repaints, 0);
  EXPECT_EQ(f.host.memoRefreshes, 0);

  // Showing a drawing leaves the solution's validity to the caller.
  f.drawing.drawDial(true, true, false);
  EXPECT_FALSE(f.state().solutionValid);
  EXPECT_EQ(f.host.repaints, 1);
  EXPECT_EQ(f.host.memoRefreshes, 1);
}

TEST(DrawDial, ElementsInTheirOrder) {
  DialFixture f;
  f.setUp({45, 0, 90, 0});  // a south wall: its horizon line crosses the dial
  f.everyOption();
  f.state().display.Refrac1 = {false, false};  // the straight equinoctial line
  f.state().display.hourDivisions = 1;
  f.state().display.HiverPrintemps1.checked = f.state().display.EteAutomne1.checked = false;
  f.drawing.drawDial(false, false, false);
  const auto& calls = f.canvas.calls;
  const int shadow = firstOf(calls, Kind::Polygon, colours::kLightGrey);
  const int grid = firstOf(calls, Kind::Line, colours::kSilver);
  const int signs = firstOf(calls, Kind::Polyline, colours::kPurple);
  const int equinoctial = firstOf(calls, Kind::Line, colours::kPurple);
  const int date = firstOf(calls, Kind::Polyline, colours::kTeal);
  const int july = firstOf(calls, Kind::Polyline, colours::kRed);
  const int january = firstOf(calls, Kind::Polyline, colours::kBlue);
  const int horizon = firstOf(calls, Kind::Line, colours::kMaroon);
  const int profile = firstOf(calls, Kind::Line, colours::kGreen);
  EXPECT_EQ(shadow, 1);
  EXPECT_LT(shadow, grid);
  EXPECT_LT(grid, signs);
  EXPECT_LT(signs, equinoctial);  // the winter arcs (k < 0) come before the equinox
  EXPECT_LT(equinoctial, date);
  EXPECT_LT(date, july);
  EXPECT_LT(july, january);
  EXPECT_LT(january, horizon);
  EXPECT_LT(horizon, profile);
  // Grid: vertical lines first; then the two axes, x first.
  EXPECT_EQ(calls[grid].points[0].x, calls[grid].points[1].x);
  const auto black = f.canvas.of(Kind::Line, colours::kBlack);
  EXPECT_EQ(black[0].points[0], (Point2{-100, 0}));
  EXPECT_EQ(black[1].points[0], (Point2{0, -100}));
}

TEST(DrawDial, FirstMonthOfEachHalfIsDotted) {
  DialFixture f;
  f.setUp({45, 0, 0, 0});
  f.state().display.EteAutomne2.checked = true;
  f.state().display.HiverPrintemps2.checked = true;
  f.drawing.drawDial(false, false, false);
  for (Colour c : {colours::kRed, colours::kBlue}) {
    const auto arcs = f.canvas.of(Kind::Polyline, c);
    ASSERT_GE(arcs.size(), 6u);
    EXPECT_EQ(arcs.front().pen.style, PenStyle::Dotted);
    EXPECT_EQ(arcs.back().pen.style, PenStyle::Solid);
  }
}

// On a horizontal dial at 45 degrees north, 200 mm across with a 30 mm gnomon, the tip's
// shadow stays on the dial through the middle of every day of the year (at noon it lies
// 12 to 76 mm north of the foot), so each first of the month draws one unbroken arc: six
// in each half of the year, July and January dotted, and none for a seventh month.
TEST(DrawDial, EachHalfOfTheYearDrawsSixMonthArcs) {
  for (const bool julyToDecember : {true, false}) {
    SCOPED_TRACE(julyToDecember ? "July to December" : "January to June");
    DialFixture f;
    f.setUp({45, 0, 0, 0});
    f.state().display.EteAutomne2.checked = julyToDecember;
    f.state().display.HiverPrintemps2.checked = !julyToDecember;
    f.drawing.drawDial(false, false, false);
    const auto arcs = f.canvas.of(Kind::Polyline, julyToDecember ? colours::kRed : colours::kBlue);
    ASSERT_EQ(arcs.size(), 6u);
    for (std::size_t i = 0; i < arcs.size(); ++i)
      EXPECT_EQ(arcs[i].pen.style, i == 0 ? PenStyle::Dotted : PenStyle::Solid) << i;
    EXPECT_TRUE(f.canvas.of(Kind::Polyline, julyToDecember ? colours::kBlue : colours::kRed).empty());
  }
}

TEST(DrawDial, SubdivisionsDottedAndUnlabelled) {
  DialFixture f;
  f.setUp({45, 0, 0, 0});
  f.state().display.hourDivisions = 2;
  f.drawing.drawDial(false, false, false);
  int solid = 0, dotted = 0;
  for (const auto& c : f.canvas.of(Kind::Line, colours::kBlack))
    (c.pen.style == PenStyle::Dotted ? dotted : solid)++;
  EXPECT_GE(dotted, 12);
  // The full hours and the sub-style are solid; every full hour is labelled.
  EXPECT_EQ(static_cast<int>(f.canvas.of(Kind::Label).size()), solid - 1);
  // The pen is solid again for the outline.
  for (const auto& c : f.canvas.of(Kind::Polyline)) EXPECT_EQ(c.pen.style, PenStyle::Solid);
}

TEST(DrawDial, GnomonRodAndItsShadowAreThreePixelsWide) {
  DialFixture f;
  f.setUp({45, 0, 0, 0});
  DialState& s = f.state();
  s.display.Style1.checked = false;
  s.display.Gnomon1.checked = true;
  s.display.Ombre1.checked = true;
  s.instantDate[3] = 42907;
  s.instantTime[3] = 10.0 / 24;
  f.drawing.drawDial(false, false, false);
  for (const auto& c : f.canvas.calls) {
    const bool wide = c.pen.colour == colours::kLightGrey || c.pen.colour == colours::kGreen;
    EXPECT_EQ(c.pen.width, wide ? 3 : 1);
  }
  EXPECT_EQ(f.canvas.of(Kind::Line, colours::kLightGrey).size(), 1u);
  EXPECT_EQ(f.canvas.of(Kind::Line, colours::kGreen).size(), 1u);
}

TEST(DrawDial, HourLinesClippedToNothingAreNeitherDrawnLabelledNorReported) {
  // A 300 mm horizontal dial at Paris with the caster's foot in its north-east corner
  // (150, 150): the centre lies H / tan(48.85) = 26.2 mm south of the foot, on the east
  // edge.  The afternoon lines run east from there, off the dial; the morning lines and
  // noon (north along the edge) stay.  Lit hours of the longest day: 4 h to 20 h.
  DialFixture f;
  f.setUp({48.85, 0, 0, 0}, 300, 30);
  f.state().finalGnomonX = 150;
  f.state().finalGnomonY = 150;
  f.drawing.drawDial(true, false, false);
  ASSERT_NEAR(f.drawing.style().centreOffset.y, -30 / std::tan(48.85 * 3.14159265358979323846 / 180), 1e-9);
  int hourLines = 0;
  for (const auto& line : f.canvas.of(Kind::Line, colours::kBlack)) {
    EXPECT_NE(line.points[0], line.points[1]);
    ++hourLines;
  }
  std::vector<std::string> labels;
  for (const auto& label : f.canvas.of(Kind::Label)) labels.push_back(label.text);
  EXPECT_EQ(labels, (std::vector<std::string>{"4", "5", "6", "7", "8", "9", "10", "11", "12"}));
  EXPECT_EQ(hourLines, 9 + 1);  // and the sub-style
  const std::string report = f.section(5);
  EXPECT_NE(report.find(" - Pour 12 h 00 : du centre\r\n"), std::string::npos) << report;
  EXPECT_EQ(report.find(" - Pour 13 h 00"), std::string::npos) << report;
  EXPECT_EQ(report.find(" - Pour 18 h 00"), std::string::npos) << report;
}

TEST(DrawDial, AnEquatorialStylesShadowIsALineAsWideAsTheRods) {
  // The style stands perpendicular to an equatorial plane: its shadow has no area, only
  // a length (the solved plane leaves the centre a few micrometres off the foot: the
  // outline is far narrower than a pixel).  On 21 June the sun stands 23.44 degrees above the plane: the
  // shadow of a style 30 mm high is 30 / tan(23.44) = 69.2 mm long.
  DialFixture f;
  f.setUp({45, 180, 45, 0}, 200, 30);
  DialState& s = f.state();
  s.display.Ombre1.checked = true;
  s.instantDate[3] = 42907;  // 21 June 2017
  s.instantTime[3] = 10.0 / 24;
  f.drawing.drawDial(false, false, false);
  EXPECT_TRUE(f.canvas.of(Kind::Polygon, colours::kLightGrey).empty());
  const auto shadows = f.canvas.of(Kind::Polyline, colours::kLightGrey);
  ASSERT_EQ(shadows.size(), 1u);
  EXPECT_EQ(shadows[0].pen.width, 3);
  double length = 0;
  for (const Point2 p : shadows[0].points) length = std::max(length, std::hypot(p.x, p.y));
  EXPECT_NEAR(length, 30 / std::tan(23.44 * 3.14159265358979323846 / 180), 0.2);
  // The pen is back to one pixel for what follows.
  const auto& calls = f.canvas.calls;
  EXPECT_EQ(calls.back().pen.width, 1);
}

TEST(DrawDial, AStyleShadowWithAnAreaIsFilled) {
  DialFixture f;
  f.setUp({45, 0, 0, 0}, 200, 30);
  f.state().display.Ombre1.checked = true;
  f.state().instantDate[3] = 42907;
  f.state().instantTime[3] = 10.0 / 24;
  f.drawing.drawDial(false, false, false);
  EXPECT_EQ(f.canvas.of(Kind::Polygon, colours::kLightGrey).size(), 1u);
  EXPECT_TRUE(f.canvas.of(Kind::Polyline, colours::kLightGrey).empty());
}

TEST(DrawDial, NightAndShadeFillTheFrameFirst) {
  struct Case {
    double time;
    Colour fill;
  };
  for (const Case& c : {Case{0, colours::kGrey}, Case{5.0 / 24, colours::kLightGrey}}) {
    DialFixture f;
    f.setUp({45, 0, 90, 0});  // a south wall; at 5 h in June the sun is behind it
    f.state().display.Ombre1.checked = true;
    f.state().instantDate[3] = 42907;
    f.state().instantTime[3] = c.time;
    f.drawing.drawDial(false, false, false);
    const auto& calls = f.canvas.calls;
    ASSERT_EQ(calls[1].kind, Kind::FillFrame);
    EXPECT_EQ(calls[1].pen.colour, c.fill);
    const auto frame = ViewMapping::corners(f.drawing.view().frameRect());
    EXPECT_EQ(calls[1].points, std::vector<Point2>(frame.begin(), frame.end()));
    // Every line is drawn over it.
    EXPECT_EQ(calls[2].kind, Kind::Line);
  }
}

TEST(DrawDial, ObservationPointsWithBothCoordinates) {
  DialFixture f;
  f.setUp({45, 0, 0, 0});
  DialState& s = f.state();
  s.display.N2points1.checked = true;
  s.shadowX = {0, 20, -30};
  s.shadowY = {0, 10, 40};
  s.shadowXSet = {false, true, true};
  s.shadowYSet = {false, true, false};
  f.drawing.drawDial(false, false, false);
  const auto points = f.canvas.of(Kind::Point);
  ASSERT_EQ(points.size(), 2u);  // the foot and point 1
  EXPECT_EQ(points[1].points[0], (Point2{20, 10}));
}

class PlaceLabel : public ::testing::Test {
 protected:
  void SetUp() override {
    f.setUp({45, 0, 0, 0}, 200, 30, 600);
    off = f.drawing.view().marginPx() * f.drawing.view().scaleX() / 2;
  }
  CanvasCall place(Point2 anchor, Point2 direction) {
    f.canvas.calls.clear();
    f.drawing.placeLabel("12", anchor, direction);
    return f.canvas.calls.at(0);
  }
  DialFixture f;
  double off = 0;
  const int half = 10;  // half the 20-pixel margin
};

TEST_F(PlaceLabel, InsideTheDialMovedOutwardsByHalfTheMargin) {
  const CanvasCall c = place({10, 20}, {3, 4});
  EXPECT_NEAR(c.points[0].x, 10 + 0.6 * off, 1e-12);
  EXPECT_NEAR(c.points[0].y, 20 + 0.8 * off, 1e-12);
  EXPECT_EQ(c.pixels[0], f.drawing.view().map(c.points[0]));
  EXPECT_EQ(c.text, "12");
}

TEST_F(PlaceLabel, NearAnEdgeGoesToTheMiddleOfTheMargin) {
  const ViewMapping& v = f.drawing.view();
  // The anchor is inside, but moved outwards it comes within half a margin of the top.
  CanvasCall c = place({10, 100 - 1.5 * off}, {0, 1});
  EXPECT_EQ(c.pixels[0], (Pixel{v.mapX(10), half}));
  EXPECT_NEAR(c.points[0].y, 100 + off, 1e-12);
  c = place({-10, -100}, {0, -1});
  EXPECT_EQ(c.pixels[0], (Pixel{v.mapX(-10), 599 - half}));
  EXPECT_NEAR(c.points[0].y, -100 - off, 1e-12);
  c = place({100, 5}, {1, 0});
  EXPECT_EQ(c.pixels[0], (Pixel{599 - half, v.mapY(5)}));
  EXPECT_NEAR(c.points[0].x, 100 + off, 1e-12);
  c = place({-100, -5}, {-1, 0.1});
  EXPECT_EQ(c.pixels[0].x, half);
  EXPECT_NEAR(c.points[0].x, -100 - off, 1e-12);
}

}  // namespace
}  // namespace helvor
