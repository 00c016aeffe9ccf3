// The shadow-caster's template: the style's triangle of planes whose sub-style height is
// known in closed form, the same numbers as the report's, the triangle at true size in the
// SVG and the DXF, the figure left out when no page holds it, and the ruler at 100 mm.

#include "drawing/gnomon_template.h"

#include <gtest/gtest.h>

#include <QSvgRenderer>
#include <cmath>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/dial_fixture.h"
#include "drawing/raster/raster_canvas.h"
#include "drawing/vector/template_export.h"
#include "support/temp_folder.h"

namespace helvor {
namespace {

using test::Plane;

constexpr double kDegree = std::numbers::pi / 180;

// A dial drawn on the screen's raster canvas, with its report.
struct TemplateDial {
  test::RecordingHost host;
  Dial dial{host};
  RasterCanvas screen;
  std::string memo;
  DialDrawing drawing{dial, screen, memo};

  TemplateDial(const Plane& plane, double width, double height, double h, bool style = true) {
    DialState& s = dial.state;
    s.setWidth(width);
    s.setHeight(height);
    s.display.Style1.checked = style;
    s.display.Gnomon1.checked = !style;
    test::solvePlane(dial, plane, h);
    drawing.measureMargin();
    drawing.resizeBitmap(400, static_cast<int>(std::lround(400 * height / width)));
    drawing.drawDial(true, false, false);
  }
};

// Planes whose sub-style height is known: on a horizontal dial the style rises at the
// latitude; on a vertical wall facing south at the colatitude; on a vertical wall declining
// by D, sin(height) = cos(latitude) cos(D).  The sub-style is H / tan(height) long; the
// centre lies that far from the foot, towards the pole the style points away from.
struct KnownStyle {
  const char* name;
  Plane plane;
  double angleDeg;
};

void PrintTo(const KnownStyle& k, std::ostream* out) {
  *out << k.name;
}

const KnownStyle kKnownStyles[] = {
    {"horizontal at 45 N", {45, 0, 0, 0}, 45},
    {"horizontal at 34 S", {-34, 0, 0, 0}, 34},
    {"vertical south wall at 48 N", {48, 0, 90, 0}, 42},
    {"vertical wall declining 30 W at 48 N",
     {48, 30, 90, 0},
     std::asin(std::cos(48 * kDegree) * std::cos(30 * kDegree)) / kDegree},
};

class KnownSubstyleHeight : public ::testing::TestWithParam<KnownStyle> {};

TEST_P(KnownSubstyleHeight, TheStylesAngleIsTheSubstyleHeightAndTheTriangleFollows) {
  const KnownStyle& k = GetParam();
  constexpr double kH = 40;
  TemplateDial d(k.plane, 400, 400, kH);
  const GnomonTemplate t = gnomonTemplate(d.drawing);
  ASSERT_EQ(t.kind, GnomonTemplate::Kind::Triangle);
  EXPECT_NEAR(t.styleAngleDeg, k.angleDeg, 1e-6);
  const double substyle = kH / std::tan(k.angleDeg * kDegree);
  EXPECT_NEAR(t.substyle, substyle, 1e-6);
  EXPECT_NEAR(t.height, kH, 1e-12);
  EXPECT_NEAR(t.styleLength, kH / std::sin(k.angleDeg * kDegree), 1e-6);
  // C lies on the plane as far from G as the sub-style is long; the triangle's corners are
  // C at the origin, T over G, the right angle at G.
  EXPECT_NEAR(std::hypot(t.centre.x - t.foot.x, t.centre.y - t.foot.y), substyle, 1e-6);
  EXPECT_EQ(t.cornerTip().x, t.cornerUnderTip().x);
  EXPECT_EQ(t.cornerUnderTip().y, 0);
  EXPECT_NEAR(std::atan2(t.cornerTip().y, t.cornerTip().x) / kDegree, k.angleDeg, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Planes, KnownSubstyleHeight, ::testing::ValuesIn(kKnownStyles));

// On a horizontal dial at 45 N, rotation 0 (+y towards the north), the polar axis through
// the tip (0, 0, H) meets the plane H / tan 45 = H to the south of the foot.
TEST(GnomonTemplate, TheCentreOfAHorizontalDialLiesSouthOfTheFoot) {
  TemplateDial d({45, 0, 0, 0}, 300, 300, 40);
  const GnomonTemplate t = gnomonTemplate(d.drawing);
  EXPECT_NEAR(t.centre.x, 0, 1e-9);
  EXPECT_NEAR(t.centre.y, -40, 1e-9);
  EXPECT_TRUE(t.centreOnDial);
}

// A value after a label in a text, up to the end of its line.
std::string after(const std::string& text, const std::string& label) {
  const std::size_t at = text.find(label);
  if (at == std::string::npos) return "(missing " + label + ")";
  const std::size_t start = at + label.size();
  return text.substr(start, text.find_first_of("\r\n", start) - start);
}

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

// The template writes the report's numbers: the foot and height of the caster, the centre
// when it is on the dial, otherwise the style's second end and its height there, and the
// style's length from the tip to its end on the dial.
TEST(GnomonTemplate, TheNumbersAreTheReportsNumbers) {
  // 45 N horizontal: the centre 40 mm south, on a 300 mm dial; on a 60 mm dial it is off.
  for (const double side : {300.0, 60.0}) {
    TemplateDial d({45, 0, 0, 0}, side, side, 40);
    const GnomonTemplate t = gnomonTemplate(d.drawing);
    const std::string lines = joined(templateLines(d.drawing, t));
    const std::string& report = d.memo;
    EXPECT_EQ(after(lines, "sous la pointe T, sur le cadran : "), after(report, " - Position : ")) << side;
    EXPECT_EQ(after(lines, "hauteur à la pointe : "), after(report, " - Hauteur : ") + " mm") << side;
    EXPECT_EQ(after(lines, "longueur du style : "), after(report, "Longueur du style : ") + " mm") << side;
    if (side == 300) {
      EXPECT_TRUE(t.centreOnDial);
      EXPECT_EQ(after(lines, "pied du style sur le cadran : "), after(report, "Position du centre : "));
      EXPECT_EQ(after(lines, "pied du style sur le cadran : "), "(0, -40)");
    } else {
      ASSERT_FALSE(t.centreOnDial);
      // The second end on the edge y = -30, 10 mm high: 40 - 30 tan 45.
      const std::string end = after(report, "Seconde extrémité du style :\r\n - Position : ");
      EXPECT_EQ(end, "(0, -L)");
      EXPECT_NE(lines.find("S, bord du cadran, en " + end + " : le style y est à 10 mm de hauteur"),
                std::string::npos)
          << lines;
      EXPECT_NEAR(t.edgeFromFoot, 30, 1e-9);
      EXPECT_NEAR(t.edgeHeight, 10, 1e-9);
    }
    EXPECT_NE(lines.find("angle du style avec le cadran : 45°"), std::string::npos) << lines;
    EXPECT_NE(lines.find("angle à la pointe : 45°"), std::string::npos) << lines;
  }
}

TEST(GnomonTemplate, AGnomonIsARodOfItsHeightAtItsFoot) {
  TemplateDial d({45, 0, 0, 0}, 300, 300, 60, /*style=*/false);
  const GnomonTemplate t = gnomonTemplate(d.drawing);
  EXPECT_EQ(t.kind, GnomonTemplate::Kind::Rod);
  const std::string lines = joined(templateLines(d.drawing, t));
  EXPECT_NE(lines.find("longueur de la tige : 60 mm"), std::string::npos) << lines;
  EXPECT_NE(lines.find("pied du gnomon : (0, 0)"), std::string::npos) << lines;
}

// The texts follow the language: the English file's texts replace the catalog's.
TEST(GnomonTemplate, TheTextsComeFromTheCatalog) {
  TemplateDial d({45, 0, 0, 0}, 300, 300, 40);
  d.dial.catalog.setAddedMessage(static_cast<int>(Msg::TemplateStyleAngle),
                                 "angle of the style with the dial: %s°");
  const std::string lines = joined(templateLines(d.drawing, gnomonTemplate(d.drawing)));
  EXPECT_NE(lines.find("angle of the style with the dial: 45°"), std::string::npos) << lines;
}

// The points of the one path of an SVG group, in page millimetres.
std::vector<Point2> groupPath(const QByteArray& svg, const std::string& id, int* paths = nullptr) {
  const std::string text = svg.toStdString();
  std::smatch group;
  if (!std::regex_search(text, group, std::regex("<g id=\"" + id + "\"[^>]*>(.*?)</g>"))) return {};
  const std::string inside = group[1];
  std::vector<Point2> points;
  const std::regex path("<path d=\"([^\"]*)\"");
  int count = 0;
  for (auto it = std::sregex_iterator(inside.begin(), inside.end(), path); it != std::sregex_iterator();
       ++it) {
    ++count;
    const std::string d = (*it)[1];
    const std::regex pair("(-?[0-9.]+) (-?[0-9.]+)");
    for (auto p = std::sregex_iterator(d.begin(), d.end(), pair); p != std::sregex_iterator(); ++p)
      points.push_back({std::stod((*p)[1]), std::stod((*p)[2])});
    if (d.find('Z') == std::string::npos) points.clear();  // not closed
  }
  if (paths) *paths = count;
  return points;
}

double distance(Point2 a, Point2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// In the SVG the triangle is one closed path C, T, G at true size: |CG| the sub-style,
// |GT| the height, the right angle at G, the style's angle at C, T above G.
TEST(GnomonTemplate, TheSvgTriangleIsTheStyleAtTrueSize) {
  const KnownStyle& k = kKnownStyles[3];  // the declining wall
  constexpr double kH = 50;
  TemplateDial d(k.plane, 400, 400, kH);
  const VectorDocument svg = templateSvgDocument(d.drawing);
  ASSERT_TRUE(svg.ok()) << svg.error;
  EXPECT_TRUE(QSvgRenderer(svg.bytes).isValid());
  int paths = 0;
  const std::vector<Point2> corners = groupPath(svg.bytes, "style-triangle", &paths);
  EXPECT_EQ(paths, 1);
  ASSERT_EQ(corners.size(), 3u);
  const Point2 c = corners[0], tip = corners[1], g = corners[2];
  const double substyle = kH / std::tan(k.angleDeg * kDegree);
  EXPECT_NEAR(distance(c, g), substyle, 0.002);
  EXPECT_NEAR(distance(g, tip), kH, 0.002);
  EXPECT_NEAR(distance(c, tip), kH / std::sin(k.angleDeg * kDegree), 0.002);
  EXPECT_LT(tip.y, g.y) << "the tip stands above the foot on the page";
  EXPECT_NEAR((tip.x - g.x) * (c.x - g.x) + (tip.y - g.y) * (c.y - g.y), 0, 0.01) << "right angle at G";
  EXPECT_NE(svg.bytes.indexOf("inkscape:groupmode=\"layer\""), -1);
  EXPECT_NE(svg.bytes.indexOf("<g id=\"scale-ruler\""), -1);
}

// The DXF: the triangle C (0, 0), T (|CG|, H), G (|CG|, 0) as three lines, in millimetres.
TEST(GnomonTemplate, TheDxfTriangleIsTheStyleAtTrueSize) {
  TemplateDial d({45, 0, 0, 0}, 300, 300, 40);
  std::ostringstream out;
  ASSERT_TRUE(writeTemplateDxf(d.drawing, out));
  const std::string dxf = out.str();
  const auto line = [](const char* x1, const char* y1, const char* x2, const char* y2) {
    return std::string("LINE\r\n  8\r\n0\r\n 10\r\n") + x1 + "\r\n 20\r\n" + y1 + "\r\n 30\r\n0\r\n 11\r\n" +
           x2 + "\r\n 21\r\n" + y2 + "\r\n";
  };
  EXPECT_NE(dxf.find(line("0", "0", "40", "40")), std::string::npos) << "C to T";
  EXPECT_NE(dxf.find(line("40", "40", "40", "0")), std::string::npos) << "T to G";
  EXPECT_NE(dxf.find(line("40", "0", "0", "0")), std::string::npos) << "G to C";
  EXPECT_TRUE(dxf.ends_with("EOF\r\n"));
  // Accents and the degree sign as code points, for readers of every version.
  EXPECT_NE(dxf.find("Gabarit du porte-ombre, \\U+00E0 l'\\U+00E9chelle 1"), std::string::npos);
  EXPECT_NE(dxf.find("angle du style avec le cadran : 45\\U+00B0"), std::string::npos);
}

// A style too long for any page of the paper: the angles and lengths only, and they say
// so.  At 10 N a horizontal dial's sub-style is H / tan 10 = 5.67 H: 567 mm for 100 mm.
TEST(GnomonTemplate, AStyleLongerThanThePageGivesTheAnglesAndLengthsOnly) {
  TemplateDial d({10, 0, 0, 0}, 1000, 1000, 100);
  const TemplatePlacement place = templatePlacement(d.drawing, PdfPaper::A3);
  EXPECT_FALSE(place.figure);
  const VectorDocument svg = templateSvgDocument(d.drawing, PdfPaper::A3);
  ASSERT_TRUE(svg.ok()) << svg.error;
  EXPECT_EQ(svg.bytes.indexOf("style-triangle"), -1);
  EXPECT_NE(svg.bytes.indexOf("scale-ruler"), -1);
  EXPECT_EQ(place.lines.back(), "Le gabarit ne tient pas sur la page : cotes seulement");
  EXPECT_NE(joined(place.lines).find("sous-stylaire : 567.1 mm"), std::string::npos) << joined(place.lines);
}

// A triangle too wide for A4 upright (210 mm less the margins) but not lying is drawn on
// the page lying: at 25 N a horizontal dial with an 85 mm gnomon has a sub-style of
// 85 / tan 25 = 182.3 mm.
TEST(GnomonTemplate, ATriangleWiderThanThePageUprightLiesOnIt) {
  TemplateDial d({25, 0, 0, 0}, 600, 600, 85);
  const TemplatePlacement place = templatePlacement(d.drawing, PdfPaper::A4);
  EXPECT_TRUE(place.figure);
  EXPECT_EQ(place.pageWidth, 297);
  EXPECT_EQ(place.pageHeight, 210);
}

// A caster of a tenth of a millimetre and one of twenty metres: a page of the paper either
// way, the tiny triangle drawn, the huge one written only; both documents readable.
TEST(GnomonTemplate, ExtremeCastersGiveAPageOfThePaper) {
  for (const double h : {0.1, 20000.0}) {
    SCOPED_TRACE(h);
    TemplateDial d({45, 0, 0, 0}, 4 * h, 4 * h, h);
    const TemplatePlacement place = templatePlacement(d.drawing, PdfPaper::A4);
    EXPECT_EQ(place.figure, h < 1);
    EXPECT_EQ(place.pageWidth, 210);
    const VectorDocument svg = templateSvgDocument(d.drawing);
    ASSERT_TRUE(svg.ok()) << svg.error;
    EXPECT_TRUE(QSvgRenderer(svg.bytes).isValid());
    const VectorDocument pdf = templatePdfDocument(d.drawing);
    ASSERT_TRUE(pdf.ok()) << pdf.error;
    EXPECT_TRUE(pdf.bytes.startsWith("%PDF"));
    std::ostringstream dxf;
    EXPECT_TRUE(writeTemplateDxf(d.drawing, dxf));
  }
}

}  // namespace
}  // namespace helvor
