// The DXF drawing: entity formats of the canvas, the header and tables, the background
// plate, the dial's elements and the shadow-caster standing in three dimensions.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "core/dial.h"
#include "core/format.h"
#include "core/solution.h"
#include "drawing/dial_drawing.h"
#include "drawing/dxf_canvas.h"
#include "drawing/dxf_export.h"
#include "support/every_option.h"
#include "support/recording_host.h"

namespace helvor {
namespace {

// The screen canvas of the tests: draws nothing, counts the lines.
class CountingCanvas : public test::NullCanvas {
 public:
  int lines = 0;
  void line(const Pen&, Point2, Point2, Pixel, Pixel) override { ++lines; }
};

struct Group {
  int code;
  std::string value;
};

// The group pairs of a DXF text; every line must end with CR LF.
std::vector<Group> parseGroups(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "text after the last CR LF: " << text.substr(start);
      break;
    }
    const std::string line = text.substr(start, end - start);
    EXPECT_EQ(line.find('\n'), std::string::npos) << "bare line feed in " << line;
    lines.push_back(line);
    start = end + 2;
  }
  EXPECT_EQ(lines.size() % 2, 0u);
  std::vector<Group> groups;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    EXPECT_EQ(lines[i].size(), 3u) << "group code not in three characters: '" << lines[i] << "'";
    groups.push_back({std::stoi(lines[i]), lines[i + 1]});
  }
  return groups;
}

// One entity: its kind and its groups after the "0" group.
struct Entity {
  std::string kind;
  std::vector<Group> groups;

  std::string value(int code, int occurrence = 0) const {
    for (const Group& g : groups)
      if (g.code == code && occurrence-- == 0) return g.value;
    return "<none>";
  }
  double number(int code) const { return std::stod(value(code)); }
  bool has(int code) const { return value(code) != "<none>"; }
  Point2 corner(int i) const { return {number(10 + i), number(20 + i)}; }
};

// The entities of a list of groups (everything between two "0" groups).
std::vector<Entity> splitEntities(const std::vector<Group>& groups) {
  std::vector<Entity> entities;
  for (const Group& g : groups) {
    if (g.code == 0)
      entities.push_back({g.value, {}});
    else if (!entities.empty())
      entities.back().groups.push_back(g);
  }
  return entities;
}

// The entities of the ENTITIES section of a whole file.
std::vector<Entity> sectionEntities(const std::string& dxf) {
  const std::vector<Entity> all = splitEntities(parseGroups(dxf));
  std::vector<Entity> inside;
  bool entered = false;
  for (const Entity& e : all) {
    if (e.kind == "SECTION")
      entered = e.value(2) == "ENTITIES";
    else if (e.kind == "ENDSEC")
      entered = false;
    else if (entered)
      inside.push_back(e);
  }
  return inside;
}

// The value that follows a header variable.
std::string headerValue(const std::vector<Group>& groups, const std::string& variable, int code) {
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].code != 9 || groups[i].value != variable) continue;
    for (std::size_t j = i + 1; j < groups.size() && groups[j].code != 9 && groups[j].code != 0; ++j)
      if (groups[j].code == code) return groups[j].value;
  }
  return "<none>";
}

// A 100 mm square dial at 0.4 mm per pixel with a margin of 20 pixels: the frame spans
// -58 to 58 mm, labels are 3.2 mm high.
class DxfCanvasTest : public ::testing::Test {
 protected:
  DxfCanvasTest() : view(state), canvas(out, view) {
    state.setSquare(100);
    view.setBitmapSize(291, 291);
    view.computeScale();
  }
  std::vector<Entity> written() { return splitEntities(parseGroups(out.str())); }

  DialState state;
  ViewMapping view;
  std::ostringstream out;
  DxfCanvas canvas;
};

TEST_F(DxfCanvasTest, LineOfWidthOneIsWrittenGroupByGroup) {
  canvas.line({colours::kBlack, PenStyle::Solid, 1}, {-12.34, 50}, {0.04, -7.25}, {}, {});
  EXPECT_EQ(out.str(),
            "  0\r\nLINE\r\n  8\r\n0\r\n"
            " 10\r\n-12.3\r\n 20\r\n50\r\n 30\r\n0\r\n"
            " 11\r\n0\r\n 21\r\n-7.2\r\n 31\r\n0\r\n");
}

TEST_F(DxfCanvasTest, LayersAndColourNumbersFollowThePalette) {
  struct Case {
    Colour colour;
    const char* layer;
    const char* colourNumber;
  };
  const Case cases[] = {
      {colours::kBlack, "0", "<none>"},   {colours::kMaroon, "0", "14"},
      {colours::kRed, "0", "1"},          {colours::kGreen, "STYLE", "<none>"},
      {colours::kPurple, "0", "214"},     {colours::kTeal, "0", "134"},
      {colours::kGrey, "3D", "251"},      {colours::kSilver, "0", "252"},
      {colours::kLightGrey, "3D", "253"}, {colours::kBlue, "0", "5"},
      {colours::kWhite, "3D", "254"},     {0x123456, "0", "<none>"},
  };
  for (const Case& c : cases) canvas.line({c.colour, PenStyle::Solid, 1}, {0, 0}, {1, 1}, {}, {});
  const auto lines = written();
  ASSERT_EQ(lines.size(), std::size(cases));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(cases[i].colour);
    EXPECT_EQ(lines[i].value(8), cases[i].layer);
    EXPECT_EQ(lines[i].value(62), cases[i].colourNumber);
  }
}

TEST_F(DxfCanvasTest, DottedLinesAreDashedOnTheEntityAndEveryVertex) {
  canvas.line({colours::kBlack, PenStyle::Dotted, 1}, {0, 0}, {10, 10}, {}, {});
  const Point2 points[] = {{0, 0}, {5, 5}, {10, 0}};
  canvas.polyline({colours::kRed, PenStyle::Dotted, 1}, points, {});
  const auto e = written();
  ASSERT_EQ(e.size(), 6u);
  EXPECT_EQ(e[0].kind, "LINE");
  EXPECT_EQ(e[0].value(6), "DASHED");
  EXPECT_EQ(e[1].kind, "POLYLINE");
  EXPECT_EQ(e[1].value(6), "DASHED");
  EXPECT_EQ(e[1].value(62), "1");
  EXPECT_EQ(e[1].value(66), "1");
  EXPECT_FALSE(e[1].has(40)) << "a polyline of width 1 has no width";
  for (int v = 2; v <= 4; ++v) {
    EXPECT_EQ(e[v].kind, "VERTEX");
    EXPECT_EQ(e[v].value(6), "DASHED");
    EXPECT_FALSE(e[v].has(62));
    EXPECT_EQ(e[v].value(30), "0");
  }
  EXPECT_EQ(e[5].kind, "SEQEND");

  out.str("");
  canvas.line({colours::kBlack, PenStyle::Solid, 1}, {0, 0}, {10, 10}, {}, {});
  canvas.polyline({colours::kBlack, PenStyle::Solid, 1}, points, {});
  EXPECT_EQ(out.str().find("DASHED"), std::string::npos);
}

TEST_F(DxfCanvasTest, WideLinesBecomePolylinesWithTheirWidthInMillimetres) {
  canvas.line({colours::kLightGrey, PenStyle::Solid, 3}, {1, 2}, {30, -40}, {}, {});
  const auto e = written();
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].kind, "POLYLINE");
  EXPECT_EQ(e[0].value(8), "3D");
  EXPECT_EQ(e[0].value(40), "1.2");  // 3 pixels of 0.4 mm
  EXPECT_EQ(e[0].value(41), "1.2");
  EXPECT_EQ(e[1].corner(0), (Point2{1, 2}));
  EXPECT_EQ(e[2].corner(0), (Point2{30, -40}));
  // The shadow lies just below the lines.
  EXPECT_EQ(e[1].value(30), "-0.3");
  EXPECT_EQ(e[2].value(30), "-0.3");
  EXPECT_EQ(e[3].kind, "SEQEND");
}

TEST_F(DxfCanvasTest, PolygonsAreSplitIntoQuadrilateralsFromBothEnds) {
  const Point2 pentagon[] = {{0, 0}, {10, 0}, {15, 8}, {5, 14}, {-5, 8}};
  canvas.polygon(colours::kLightGrey, pentagon, {});
  const auto e = written();
  ASSERT_EQ(e.size(), 2u);
  const int expected[2][4] = {{0, 1, 4, 3}, {1, 2, 3, 2}};
  for (int s = 0; s < 2; ++s) {
    EXPECT_EQ(e[s].kind, "SOLID");
    EXPECT_EQ(e[s].value(8), "3D");
    EXPECT_EQ(e[s].value(62), "253");
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(e[s].corner(i), pentagon[expected[s][i]]) << "solid " << s << " corner " << i;
      EXPECT_EQ(e[s].value(30 + i), "-0.3");
    }
  }

  out.str("");
  canvas.fillFrame(colours::kGrey, ViewMapping::corners(view.frameRect()));
  const auto frame = written();
  ASSERT_EQ(frame.size(), 1u);
  EXPECT_EQ(frame[0].value(62), "251");
  EXPECT_EQ(frame[0].corner(0), (Point2{-58, -58}));
  EXPECT_EQ(frame[0].corner(1), (Point2{58, -58}));
  EXPECT_EQ(frame[0].corner(2), (Point2{-58, 58}));
  EXPECT_EQ(frame[0].corner(3), (Point2{58, 58}));
}

TEST_F(DxfCanvasTest, LabelsAreCentredByTheirHeight) {
  canvas.label("9", {20, 30}, {});
  canvas.label("10", {20, 30}, {});
  const auto e = written();
  ASSERT_EQ(e.size(), 2u);
  for (const Entity& text : e) {
    EXPECT_EQ(text.kind, "TEXT");
    EXPECT_EQ(text.value(8), "0");
    EXPECT_EQ(text.value(40), "3.2");
    EXPECT_EQ(text.value(20), "28.4");  // down by half the height
  }
  EXPECT_EQ(e[0].value(10), "19.2");  // one character: left by a quarter of the height
  EXPECT_EQ(e[1].value(10), "17.6");  // more: left by three quarters
  EXPECT_EQ(e[0].value(1), "9");
  EXPECT_EQ(e[1].value(1), "10");
}

TEST_F(DxfCanvasTest, PointsAreCirclesTwoPixelsInRadius) {
  canvas.point({colours::kGreen, PenStyle::Solid, 1}, {3, -4}, {});
  const auto e = written();
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].kind, "CIRCLE");
  EXPECT_EQ(e[0].value(8), "STYLE");
  EXPECT_EQ(e[0].corner(0), (Point2{3, -4}));
  EXPECT_EQ(e[0].value(40), "0.8");
}

TEST(DxfNumber, LengthsAreRoundedToTenthsOfMillimetres) {
  EXPECT_EQ(dxfNumber(12.34), "12.3");
  EXPECT_EQ(dxfNumber(-50), "-50");
  EXPECT_EQ(dxfNumber(0.25), "0.2");  // ties to even
  EXPECT_EQ(dxfNumber(-0.04), "0");
  EXPECT_EQ(dxfNumber(1234567.89), "1234567.9");
  EXPECT_EQ(dxfNumber(std::nan("")), "0");
  EXPECT_EQ(dxfNumber(-INFINITY), "0");
}

// A horizontal dial of side 100 mm at latitude 45 degrees N, drawn at 0.4 mm per pixel.
// Its centre, where the style meets the plane, lies H / tan 45 = H from the foot.
class DxfExportTest : public ::testing::Test {
 protected:
  DxfExportTest() : dial(host), drawing(dial, screen, memo) {
    DialState& s = dial.state;
    s.setSquare(100);
    s.latitude = 45;
    s.latitudeSet = true;
    s.instantDate[3] = dayNumber(2024, 6, 21);
    s.instantTime[3] = 9.0 / 24;
    setCasterHeight(10);
    drawing.resizeBitmap(291, 291);
  }
  void setCasterHeight(double h) {
    dial.state.gnomonHeight = dial.state.finalGnomonHeight = h;
    orientFromSimulation(dial);
  }
  void useGnomon() {
    dial.state.display.Style1.checked = false;
    dial.state.display.Gnomon1.checked = true;
  }
  std::string exportDxf() {
    std::ostringstream out;
    EXPECT_TRUE(writeDxf(drawing, dial, out));
    return out.str();
  }
  static std::vector<Entity> ofKind(const std::vector<Entity>& all, const std::string& kind) {
    std::vector<Entity> found;
    for (const Entity& e : all)
      if (e.kind == kind) found.push_back(e);
    return found;
  }

  test::RecordingHost host;
  Dial dial;
  CountingCanvas screen;
  std::string memo;
  DialDrawing drawing;
};

TEST_F(DxfExportTest, HeaderTablesAndPlateOfADialWithinItsFrame) {
  host.localNow = dayNumber(2025, 12, 17) + 0.75;
  const std::string dxf = exportDxf();
  ASSERT_EQ(dxf.rfind("999\r\nHelvor dxf 3D\r\n  0\r\nSECTION\r\n  2\r\nHEADER\r\n", 0), 0u);
  const auto tail = std::string("  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
  EXPECT_EQ(dxf.substr(dxf.size() - tail.size()), tail);

  const auto groups = parseGroups(dxf);
  EXPECT_EQ(headerValue(groups, "$ACADVER", 1), "AC1009");
  EXPECT_EQ(headerValue(groups, "$EXTMIN", 10), "-58");
  EXPECT_EQ(headerValue(groups, "$EXTMIN", 20), "-58");
  EXPECT_EQ(headerValue(groups, "$EXTMAX", 10), "58");
  EXPECT_EQ(headerValue(groups, "$EXTMAX", 20), "58");
  EXPECT_EQ(headerValue(groups, "$LIMMIN", 10), "-59.6");
  EXPECT_EQ(headerValue(groups, "$LIMMIN", 20), "-59.6");
  EXPECT_EQ(headerValue(groups, "$LIMMAX", 10), "59.6");
  EXPECT_EQ(headerValue(groups, "$LIMMIN", 30), "<none>");
  // The creation instant: 17 December 2025 at 18:00, day number 46008.75, plus 2415019.
  EXPECT_EQ(headerValue(groups, "$TDCREATE", 40), "2461027.75");

  const auto all = splitEntities(groups);
  std::map<std::string, std::string> layers;
  for (const Entity& e : all)
    if (e.kind == "LAYER") layers[e.value(2)] = e.value(62);
  EXPECT_EQ(layers, (std::map<std::string, std::string>{{"0", "250"}, {"3D", "94"}, {"STYLE", "94"}}));
  EXPECT_NE(dxf.find("  0\r\nLTYPE\r\n  2\r\nDASHED\r\n 70\r\n64\r\n  3\r\n---\r\n 72\r\n65\r\n 73\r\n2\r\n"
                     " 40\r\n4\r\n 49\r\n2\r\n 49\r\n-2\r\n"),
            std::string::npos);

  const auto entities = sectionEntities(dxf);
  ASSERT_FALSE(entities.empty());
  const Entity& plate = entities.front();
  EXPECT_EQ(plate.kind, "SOLID");
  EXPECT_EQ(plate.value(8), "3D");
  EXPECT_EQ(plate.value(62), "254");
  EXPECT_EQ(plate.corner(0), (Point2{-58, -58}));
  EXPECT_EQ(plate.corner(3), (Point2{58, 58}));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(plate.value(30 + i), "-0.5");
}

TEST_F(DxfExportTest, EveryHourLineOfTheLitIntervalIsALine) {
  // At 45 degrees the longest day lasts from 4.29 h to 19.71 h: lines from 4 h to 20 h,
  // all starting from the centre inside the dial; the sub-style is the one more black
  // line.  The outline and the frame are closed polylines.
  const auto entities = sectionEntities(exportDxf());
  int blackLines = 0;
  for (const Entity& e : ofKind(entities, "LINE"))
    if (e.value(8) == "0" && !e.has(62)) ++blackLines;
  EXPECT_EQ(blackLines, 17 + 1);
  std::vector<std::string> labels;
  for (const Entity& e : ofKind(entities, "TEXT")) labels.push_back(e.value(1));
  EXPECT_EQ(labels.size(), 17u);
  EXPECT_EQ(labels.front(), "4");
  EXPECT_EQ(labels.back(), "20");
}

TEST_F(DxfExportTest, HalfHourLinesAreDashed) {
  dial.state.display.Demi.checked = true;
  dial.state.display.hourDivisions = 2;
  int dashed = 0;
  for (const Entity& e : ofKind(sectionEntities(exportDxf()), "LINE"))
    if (e.value(6) == "DASHED") ++dashed;
  // Half hours from 4:30 to 19:30 (lines 8 to 40 of the half-hour range, odd ones).
  EXPECT_EQ(dashed, 16);
}

TEST_F(DxfExportTest, AFoldedStyleReachingBeyondTheFrameWidensTheExtents) {
  // H = 80: the centre lies 80 mm from the foot, off the dial; the style leaves the dial
  // at its edge, 50 mm from the foot, 80 (1 - 50/80) = 30 mm high.  The folded tip lies
  // 80 mm from the foot across the sub-style.
  setCasterHeight(80);
  const std::string dxf = exportDxf();
  const Point2 c = drawing.style().centreOffset;
  EXPECT_NEAR(std::hypot(c.x, c.y), 80, 1e-9);
  EXPECT_NEAR(drawing.style().styleEndHeight, 30, 1e-9);
  const Point2 tip = foldedCasterTip(drawing);
  EXPECT_NEAR(std::hypot(tip.x, tip.y), 80, 1e-9);
  EXPECT_NEAR(tip.x * c.x + tip.y * c.y, 0, 1e-9);

  // The sub-style of a horizontal dial is its meridian line (one axis of the dial); the
  // tip lies on the other axis and takes the extents to 80 mm on its side.
  const auto groups = parseGroups(dxf);
  const bool tipOnX = std::fabs(tip.x) > std::fabs(tip.y);
  const int code = tipOnX ? 10 : 20;
  const double lo = std::stod(headerValue(groups, "$EXTMIN", code));
  const double hi = std::stod(headerValue(groups, "$EXTMAX", code));
  EXPECT_EQ(std::min(lo, -hi), -80);
  EXPECT_EQ(std::max(lo, -hi), -58);
  const double limLo = std::stod(headerValue(groups, "$LIMMIN", code));
  EXPECT_DOUBLE_EQ(limLo, lo - 1.6);
  EXPECT_EQ(headerValue(groups, "$EXTMIN", tipOnX ? 20 : 10), "-58");
}

TEST_F(DxfExportTest, TheStandingStylePlateFacesTheSunOfTheInstant) {
  setCasterHeight(80);
  const auto plateAt = [this](double hours) {
    dial.state.instantTime[3] = hours / 24;
    for (const Entity& e : ofKind(sectionEntities(exportDxf()), "3DFACE"))
      if (e.value(8) == "3D" && !e.has(62)) return e;
    ADD_FAILURE() << "no standing plate";
    return Entity{};
  };
  const Entity morning = plateAt(9);
  const Entity afternoon = plateAt(15);
  for (const Entity* plate : {&morning, &afternoon}) {
    const Point2 end = drawing.style().styleEnd();
    EXPECT_NEAR(plate->corner(0).x, end.x, 0.05);
    EXPECT_NEAR(plate->corner(0).y, end.y, 0.05);
    EXPECT_EQ(plate->corner(1), plate->corner(0));
    EXPECT_EQ(plate->corner(2), (Point2{0, 0}));
    EXPECT_EQ(plate->corner(3), (Point2{0, 0}));
    // Two corners on the plane, the style's end 30 mm up and its tip 80 mm up.
    const std::multiset<std::string> heights = {plate->value(30), plate->value(31), plate->value(32),
                                                plate->value(33)};
    EXPECT_EQ(heights, (std::multiset<std::string>{"0", "0", "30", "80"}));
    // Round the plate: the style's end at its two heights, then the foot at the tip's
    // height and on the plane (or the reverse), never crossing itself.
    EXPECT_EQ(plate->value(30) == "0", plate->value(33) == "0") << "both ends turn the same way";
    EXPECT_NE(plate->value(30), plate->value(31));
    EXPECT_NE(plate->value(32), plate->value(33));
  }
  // No flat SOLID stands for the upright plate.
  for (const Entity& e : ofKind(sectionEntities(exportDxf()), "SOLID")) EXPECT_TRUE(e.has(62));
  // The sun crosses the style's plane at noon: the faces swap.
  EXPECT_NE(morning.value(30), afternoon.value(30));

  // The folded plate: foot, tip, top of the end, end, foot, in green.
  const auto entities = sectionEntities(exportDxf());
  std::vector<Point2> folded;
  for (std::size_t i = 0; i < entities.size(); ++i)
    if (entities[i].kind == "POLYLINE" && entities[i].value(8) == "STYLE")
      for (std::size_t v = i + 1; entities[v].kind == "VERTEX"; ++v) folded.push_back(entities[v].corner(0));
  ASSERT_EQ(folded.size(), 5u);
  EXPECT_EQ(folded.front(), folded.back());
  EXPECT_NEAR(std::hypot(folded[1].x, folded[1].y), 80, 0.05);
}

TEST_F(DxfExportTest, TheGnomonStandsAsAWideLineAndACylinder) {
  useGnomon();
  setCasterHeight(80);
  const auto entities = sectionEntities(exportDxf());
  std::vector<std::size_t> styleLayerPolylines;
  for (std::size_t i = 0; i < entities.size(); ++i)
    if (entities[i].kind == "POLYLINE" && entities[i].value(8) == "STYLE") styleLayerPolylines.push_back(i);
  ASSERT_EQ(styleLayerPolylines.size(), 1u) << "the folded profile is left out, only the standing rod";
  const std::size_t rod = styleLayerPolylines[0];
  EXPECT_EQ(entities[rod].value(40), "1.2");
  EXPECT_EQ(entities[rod].value(41), "1.2");
  ASSERT_EQ(entities[rod + 3].kind, "SEQEND") << "two vertices";
  EXPECT_EQ(entities[rod + 1].corner(0), (Point2{0, 0}));
  EXPECT_NEAR(std::hypot(entities[rod + 2].number(10), entities[rod + 2].number(20)), 80, 0.05);

  const Entity& cylinder = entities[rod + 4];
  EXPECT_EQ(cylinder.kind, "CIRCLE");
  EXPECT_EQ(cylinder.value(8), "3D");
  EXPECT_EQ(cylinder.value(39), "80");
  EXPECT_EQ(cylinder.value(40), "0.6");
  const Entity& footPoint = entities[rod + 5];
  EXPECT_EQ(footPoint.kind, "CIRCLE");
  EXPECT_EQ(footPoint.value(8), "STYLE");
  EXPECT_EQ(footPoint.value(40), "0.8");
  EXPECT_EQ(&footPoint, &entities.back());
}

// A stream that refuses every byte after the first few hundred.
class FailingBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return ++written_ > 300 ? traits_type::eof() : c; }

 private:
  int written_ = 0;
};

TEST_F(DxfExportTest, TheScreenAndTheProfileComeBackAfterAnExportEvenAFailedOne) {
  FailingBuffer buffer;
  std::ostream failing(&buffer);
  std::ostringstream good;
  for (std::ostream* out : {static_cast<std::ostream*>(&good), &failing}) {
    const bool ok = writeDxf(drawing, dial, *out);
    EXPECT_EQ(ok, out == &good);
    EXPECT_TRUE(dial.state.display.Visible1.checked);
    EXPECT_EQ(&drawing.canvas(), &screen);
  }
  // The folded profile is not part of the DXF drawing of the dial itself.
  EXPECT_EQ(screen.lines, 0) << "nothing was drawn on the screen during the export";
  dial.state.display.Visible1.checked = false;
  writeDxf(drawing, dial, good);
  EXPECT_FALSE(dial.state.display.Visible1.checked);
}

}  // namespace
}  // namespace helvor

namespace helvor {
namespace {

// Drawings for the audit by a real DXF reader (tests/drawing/dxf_audit.py): written only
// when HELVOR_DXF_SAMPLES names a folder; the audit knows what each must hold.
TEST(DxfSamples, WriteDrawingsForTheAudit) {
  const char* folder = std::getenv("HELVOR_DXF_SAMPLES");
  if (folder == nullptr || *folder == '\0') GTEST_SKIP() << "HELVOR_DXF_SAMPLES not set";
  std::filesystem::create_directories(folder);
  struct Sample {
    const char* name;
    double inclination;
    bool gnomon;
    bool shadow;
    double height = 10;
    Point2 foot{};
  };
  const Sample samples[] = {
      {"horizontal45_style", 0, false, false},
      {"horizontal45_tall_style", 0, false, false, 80},
      {"horizontal45_foot_in_corner", 0, false, false, 10, {50, 50}},
      {"horizontal45_gnomon", 0, true, false},
      {"south_wall45_style_shadow", 90, false, true},
  };
  for (const Sample& sample : samples) {
    test::RecordingHost host;
    Dial dial(host);
    CountingCanvas screen;
    std::string memo;
    DialDrawing drawing(dial, screen, memo);
    DialState& s = dial.state;
    s.setSquare(100);
    s.latitude = 45;
    s.latitudeSet = true;
    s.simInclination = sample.inclination;
    s.gnomonHeight = s.finalGnomonHeight = sample.height;
    s.instantDate[3] = dayNumber(2024, 6, 21);
    s.instantTime[3] = 10.0 / 24;
    s.display.Style1.checked = !sample.gnomon;
    s.display.Gnomon1.checked = sample.gnomon;
    s.display.Ombre1.checked = sample.shadow;
    orientFromSimulation(dial);
    s.finalGnomonX = sample.foot.x;
    s.finalGnomonY = sample.foot.y;
    drawing.resizeBitmap(291, 291);
    drawing.drawDial(true, true, false);
    std::ofstream out(std::string(folder) + "/" + sample.name + ".dxf", std::ios::binary);
    EXPECT_TRUE(writeDxf(drawing, dial, out)) << sample.name;
  }
}

// Each family of lines keeps a colour of its own in a DXF drawing, as on the screen: no
// two pens of the palette share a colour number, and none of these falls back to the
// layer's colour.
TEST(DxfLayers, EveryFamilyPenHasAColourOfItsOwn) {
  const Colour pens[] = {colours::kRed,     colours::kBlue,    colours::kMaroon,     colours::kPurple,
                         colours::kTeal,    colours::kItalian, colours::kBabylonian, colours::kTemporary,
                         colours::kAzimuth, colours::kHeight,  colours::kChosenDate};
  std::set<int> numbers;
  for (const Colour pen : pens) {
    const DxfLayer layer = dxfLayer(pen);
    EXPECT_NE(layer.colourNumber, 0) << pen;
    EXPECT_TRUE(numbers.insert(layer.colourNumber).second) << pen;
  }
}

}  // namespace
}  // namespace helvor
