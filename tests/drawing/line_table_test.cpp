// The coordinate table of every line the drawing holds: the classic lines where the
// geometry of a horizontal dial puts them, their labels, and the table recorded without
// touching the drawing's own canvas.

#include "drawing/line_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "core/format.h"
#include "drawing/dial_fixture.h"

namespace helvor {
namespace {

using test::DialFixture;

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;

std::vector<DrawnLine> piecesOf(const std::vector<DrawnLine>& lines, const std::string& family) {
  std::vector<DrawnLine> out;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(out),
               [&](const DrawnLine& l) { return l.family == family; });
  return out;
}

// Where a piece crosses x = 0 (the meridian of a horizontal dial whose caster stands at
// the origin), by the straight line between the two points on either side.
std::optional<double> meridianCrossing(const DrawnLine& line) {
  for (std::size_t i = 1; i < line.points.size(); ++i) {
    const Point2 a = line.points[i - 1], b = line.points[i];
    if ((a.x <= 0 && b.x >= 0) || (a.x >= 0 && b.x <= 0)) {
      if (a.x == b.x) return a.y;
      return a.y + (b.y - a.y) * (0 - a.x) / (b.x - a.x);
    }
  }
  return std::nullopt;
}

// A 30 mm polar style on a 200 mm horizontal dial at 45 N, its foot at the middle: the
// style meets the plane at the centre C, 30 / tan 45 = 30 mm south of the foot; the hour
// line of hour angle t makes with the meridian the angle theta of tan theta = sin 45 tan t,
// to the east in the afternoon; the equinox sun's shadow runs 30 tan 45 = 30 mm north of
// the foot all day; at noon the sun of declination delta casts a shadow 30 tan(45 - delta)
// long, to the north.
TEST(CoordinateTable, HoldsTheClassicLinesWhereTheHorizontalDialsGeometryPutsThem) {
  DialFixture f;
  f.setUp({45, 0, 0, 0}, 200, 30);
  DisplayOptions& d = f.state().display;
  d.signArcs = 3;  // the equinoctial line and the solstice arcs
  const std::vector<DrawnLine> lines = dialLines(f.drawing);

  const auto foot = piecesOf(lines, "foot");
  ASSERT_EQ(foot.size(), 1u);
  ASSERT_EQ(foot[0].points.size(), 1u);
  EXPECT_NEAR(foot[0].points[0].x, 0, 1e-9);
  EXPECT_NEAR(foot[0].points[0].y, 0, 1e-9);

  // The sub-style: from the foot southwards along the meridian to the centre.
  const auto substyle = piecesOf(lines, "substyle");
  ASSERT_EQ(substyle.size(), 1u);
  for (const Point2& p : substyle[0].points) EXPECT_NEAR(p.x, 0, 1e-9);
  EXPECT_NEAR(substyle[0].points.front().y, 0, 1e-9);
  EXPECT_NEAR(substyle[0].points.back().y, -30, 1e-9);

  const Point2 centre{0, -30};
  const auto hours = piecesOf(lines, "hour");
  std::set<std::string> labels;
  for (const DrawnLine& line : hours) {
    SCOPED_TRACE(line.label);
    labels.insert(line.label);
    ASSERT_EQ(line.points.size(), 2u);
    const double t = (std::stod(line.label) - 12) * 15 * kDeg;
    const double theta = std::atan2(std::sin(45 * kDeg) * std::sin(t), std::cos(t));
    const Point2 along{std::sin(theta), std::cos(theta)};  // east of north by theta
    for (const Point2& p : line.points) {
      const double across = (p.x - centre.x) * along.y - (p.y - centre.y) * along.x;
      EXPECT_NEAR(across, 0, 1e-6) << p.x << " " << p.y;
      EXPECT_TRUE(std::fabs(p.x) <= 100 + 1e-9 && std::fabs(p.y) <= 100 + 1e-9);
    }
    // The line runs from the centre outwards, on the side of its hour.
    const Point2 outer = line.points.back();
    EXPECT_GT((outer.x - centre.x) * along.x + (outer.y - centre.y) * along.y, 0);
  }
  // At 45 N the horizontal dial is lit from before 4 h to after 20 h at the summer solstice.
  for (const char* hour : {"5", "8", "12", "16", "19"}) EXPECT_EQ(labels.count(hour), 1u) << hour;

  const auto equinoctial = piecesOf(lines, "equinoctial");
  ASSERT_EQ(equinoctial.size(), 1u);
  EXPECT_EQ(equinoctial[0].label, "0.00");
  for (const Point2& p : equinoctial[0].points) EXPECT_NEAR(p.y, 30, 1e-6);
  EXPECT_NEAR(equinoctial[0].points.front().x, -equinoctial[0].points.back().x, 1e-6);

  const auto solstices = piecesOf(lines, "solstice");
  ASSERT_EQ(solstices.size(), 2u);
  for (const DrawnLine& arc : solstices) {
    SCOPED_TRACE(arc.label);
    const double delta = std::stod(arc.label);
    EXPECT_NEAR(std::fabs(delta), 23.44, 0.01);
    const std::optional<double> y = meridianCrossing(arc);
    ASSERT_TRUE(y);
    EXPECT_NEAR(*y, 30 * std::tan((45 - delta) * kDeg), 0.01);
  }
  EXPECT_TRUE(piecesOf(lines, "horizon").empty()) << "not asked";
  EXPECT_TRUE(piecesOf(lines, "italic").empty()) << "not asked";
}

// Every line of the drawing is in the table, labelled: hour subdivisions, analemmas, the
// date and month arcs, a chosen date by its name, the horizon, and each family's lines with
// the very points the families hold.
TEST(CoordinateTable, LabelsEveryKindOfLineAndKeepsTheFamiliesPoints) {
  DialFixture f;
  f.setUp({45, -40, 90, 0}, 200, 30);
  f.everyOption();
  DialState& s = f.state();
  DisplayOptions& d = s.display;
  d.hourDivisions = 2;
  d.Demi.checked = true;
  d.Quart.checked = d.N10min.checked = false;
  d.Italiques1.checked = d.Babyloniennes1.checked = d.Temporaires1.checked = true;
  d.Azimut1.checked = d.Hauteur1.checked = true;
  s.instantDate[3] = dayNumber(2021, 8, 15);
  s.dateSet[3] = true;
  s.chosenDates = {{14, 7, "Fête"}, {25, 12, ""}};
  f.drawing.drawDial(false, false, false);
  const std::vector<DrawnLine> lines = dialLines(f.drawing);

  std::map<std::string, std::set<std::string>> labels;
  for (const DrawnLine& line : lines) {
    labels[line.family].insert(line.label);
    EXPECT_FALSE(line.points.empty());
    for (const Point2& p : line.points)
      EXPECT_TRUE(s.onDial(p.x, p.y)) << line.family << " " << line.label << ": " << p.x << " " << p.y;
  }
  for (const char* family : {"hour", "analemma_jan_jun", "analemma_jul_dec", "date", "month", "chosen_date",
                             "foot", "substyle", "italic", "babylonian", "temporary", "azimuth", "height"})
    EXPECT_EQ(labels.count(family), 1u) << family;
  EXPECT_EQ(labels["hour"].count("10:30"), 1u);
  EXPECT_EQ(labels["hour"].count("11"), 1u);
  EXPECT_EQ(labels["date"], (std::set<std::string>{"15/08"}));
  EXPECT_EQ(labels["chosen_date"], (std::set<std::string>{"Fête", "25/12"}));
  EXPECT_EQ(labels["month"].count("01/07"), 1u);
  EXPECT_EQ(labels["month"].count("01/01"), 1u);

  // The families' pieces are the runs the families hold, point for point.
  const LineFamilies& families = f.drawing.lineFamilies();
  std::vector<DrawnLine> recorded;
  const std::set<std::string> familyNames = {"italic", "babylonian", "temporary", "azimuth", "height"};
  for (const DrawnLine& line : lines)
    if (familyNames.count(line.family)) recorded.push_back(line);
  ASSERT_EQ(recorded.size(), families.runs().size());
  for (std::size_t i = 0; i < recorded.size(); ++i) {
    const FamilyRun& run = families.runs()[i];
    EXPECT_EQ(recorded[i].family, lineFamilyName(run.family));
    EXPECT_EQ(recorded[i].label, std::to_string(run.value));
    const auto points = families.points(run);
    EXPECT_TRUE(
        std::equal(points.begin(), points.end(), recorded[i].points.begin(), recorded[i].points.end()));
  }
}

// The table is drawn on a canvas of its own: the drawing's canvas receives nothing and is
// given back.
TEST(CoordinateTable, LeavesTheDrawingsCanvasAlone) {
  DialFixture f;
  f.setUp({45, 0, 90, 0});
  f.drawing.drawDial(false, false, false);
  const std::size_t calls = f.canvas.calls.size();
  const int begun = f.canvas.begun;
  EXPECT_FALSE(dialLines(f.drawing).empty());
  EXPECT_EQ(f.canvas.calls.size(), calls);
  EXPECT_EQ(f.canvas.begun, begun);
  EXPECT_EQ(&f.drawing.canvas(), &f.canvas);
}

TEST(CoordinateTable, LabelsAreWrittenAsAMakerReadsThem) {
  struct Case {
    LineTag tag;
    const char* text;
  };
  const Case cases[] = {
      {{"hour", LineLabel::ClockHour, 14}, "14"},
      {{"hour", LineLabel::ClockHour, 14.5}, "14:30"},
      {{"hour", LineLabel::ClockHour, 9.0 + 10.0 / 60}, "9:10"},
      {{"hour", LineLabel::ClockHour, 13.9999999}, "14"},
      {{"hour", LineLabel::ClockHour, 25}, "1"},
      {{"hour", LineLabel::ClockHour, -1}, "23"},
      {{"date", LineLabel::Date, dayNumber(2021, 6, 21)}, "21/06"},
      {{"date", LineLabel::Date, dayNumber(2024, 2, 29) + 0.75}, "29/02"},
      {{"chosen_date", LineLabel::Date, dayNumber(2021, 7, 14), "Fête, nationale"}, "Fête, nationale"},
      {{"solstice", LineLabel::Degrees, -23.4392}, "-23.44"},
      {{"equinoctial", LineLabel::Degrees, -1e-17}, "0.00"},
      {{"azimuth", LineLabel::Whole, -40}, "-40"},
      {{"horizon"}, ""},
      {{"hour", LineLabel::ClockHour, std::nan("")}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(lineLabel(c.tag), c.text) << c.text;
}

// CSV: a label holding a comma is quoted; pieces of one line are numbered; a one-point
// line (the foot) is a row of its own.
TEST(CoordinateTable, CsvQuotesLabelsAndNumbersPieces) {
  const std::vector<DrawnLine> lines = {
      {"foot", "", {{0, 0}}},
      {"chosen_date", "Fête, nationale", {{1, 2}, {3, 4}}},
      {"chosen_date", "Fête, nationale", {{5, 6}, {7, 8.0006}}},
  };
  EXPECT_EQ(linesTable(lines, LineTableFormat::Csv),
            "family,label,piece,point,x_mm,y_mm\n"
            "foot,,1,1,0.000,0.000\n"
            "chosen_date,\"Fête, nationale\",1,1,1.000,2.000\n"
            "chosen_date,\"Fête, nationale\",1,2,3.000,4.000\n"
            "chosen_date,\"Fête, nationale\",2,1,5.000,6.000\n"
            "chosen_date,\"Fête, nationale\",2,2,7.000,8.001\n");
}

}  // namespace
}  // namespace helvor
