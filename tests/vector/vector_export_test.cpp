// True-scale vector drawings: one millimetre of the dial is one millimetre on the SVG's and
// the PDF's page, the hour lines end where the report says, a real SVG reader shows them
// where the screen drawing has them, and the screen drawing is left as it was.

#include "drawing/vector/vector_export.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>
#include <cstdio>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "drawing/dial_fixture.h"
#include "drawing/raster/raster_canvas.h"
#include "drawing/vector/vector_canvas.h"
#include "support/temp_folder.h"

namespace helvor {
namespace {

using test::Plane;

// The label margin on paper: the width of "22" in the 12-pixel drawing font (Liberation
// Sans digits are 1139/2048 em, 6.67 pixels: 14 whole pixels for two) plus 6 pixels, each
// pixel 25.4/96 mm.
constexpr double kMarginMm = 20 * 25.4 / 96;
constexpr double kMmPerPoint = 25.4 / 72;

// A dial drawn on the screen's raster canvas, with its report.
struct PaperDial {
  test::RecordingHost host;
  Dial dial{host};
  RasterCanvas screen;
  std::string memo;
  DialDrawing drawing{dial, screen, memo};

  PaperDial(const Plane& plane, double width, double height, double h = 40) {
    DialState& s = dial.state;
    s.setWidth(width);
    s.setHeight(height);
    test::solvePlane(dial, plane, h);
    drawing.measureMargin();
    drawing.resizeBitmap(400, static_cast<int>(std::lround(400 * height / width)));
    drawing.drawDial(true, false, false);
  }
  const DialState& state() const { return dial.state; }

  // Where a point of the dial lands on the drawing's page, the page's top left corner
  // being the frame's: mm from the left and from the top.
  Point2 onPage(Point2 p) const {
    return {p.x - state().dialXMin + kMarginMm, state().dialYMax + kMarginMm - p.y};
  }
};

struct SampleDial {
  const char* name;
  Plane plane;
  double width;
  double height;
};

void PrintTo(const SampleDial& sample, std::ostream* out) {
  *out << sample.name;
}

const SampleDial kSamples[] = {
    {"horizontal at 45 N", {45, 0, 0, 0}, 300, 200},
    {"vertical wall declining 30 degrees west at 48 N", {48, 30, 90, 0}, 250, 300},
    {"horizontal at 34 S", {-34, 0, 0, 0}, 240, 240},
};

// One value of a report's point: a number, or "L" and "-L" for the dial's edges.
double reportCoordinate(const std::string& text, double lower, double upper) {
  if (text == "L") return upper;
  if (text == "-L") return lower;
  return std::stod(text);
}

// The end of the hour line of `hour` h 00 as the report gives it.
std::optional<Point2> reportedEnd(const PaperDial& d, int hour) {
  const std::regex line("Pour " + std::to_string(hour) +
                        " h 00 :[^\\n]*\\n\\s*jusqu'à \\(([^,]+), ([^)]+)\\)");
  std::smatch m;
  if (!std::regex_search(d.memo, m, line)) return std::nullopt;
  const DialState& s = d.state();
  return Point2{reportCoordinate(m[1], s.dialXMin, s.dialXMax),
                reportCoordinate(m[2], s.dialYMin, s.dialYMax)};
}

// Every point of the SVG's polylines, in page units.
std::vector<Point2> polylinePoints(const QByteArray& svg) {
  std::vector<Point2> points;
  const std::string text = svg.toStdString();
  const std::regex list("points=\"([^\"]*)\"");
  const std::regex pair("(-?[0-9.e+-]+),(-?[0-9.e+-]+)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), list); it != std::sregex_iterator(); ++it) {
    const std::string values = (*it)[1];
    for (auto p = std::sregex_iterator(values.begin(), values.end(), pair); p != std::sregex_iterator(); ++p)
      points.push_back({std::stod((*p)[1]), std::stod((*p)[2])});
  }
  return points;
}

double distance(Point2 a, Point2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// An attribute of the SVG's root element.
std::string svgAttribute(const QByteArray& svg, const std::string& name) {
  std::smatch m;
  const std::string text = svg.toStdString();
  if (!std::regex_search(text, m, std::regex("<svg[^>]*\\s" + name + "=\"([^\"]*)\""))) return {};
  return m[1];
}

struct Command {
  int status = -1;
  std::string out;
};
Command run(const std::string& command) {
  Command c;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return c;
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) c.out.append(buffer, n);
  c.status = pclose(pipe);
  return c;
}

struct PdfPages {
  int count = 0;
  double widthPt = 0;
  double heightPt = 0;
};
PdfPages pdfInfo(const std::string& path) {
  const Command c = run("pdfinfo '" + path + "'");
  EXPECT_EQ(c.status, 0) << "pdfinfo (poppler-utils) reads the PDF: " << c.out;
  PdfPages pages;
  std::smatch m;
  if (std::regex_search(c.out, m, std::regex("Pages:\\s+(\\d+)"))) pages.count = std::stoi(m[1]);
  if (std::regex_search(c.out, m, std::regex("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))) {
    pages.widthPt = std::stod(m[1]);
    pages.heightPt = std::stod(m[2]);
  }
  return pages;
}

// The darkness across a line of the page, read from the PDF rendered by poppler at 50
// pixels a millimetre around `at` (mm from the page's top left): the offset in mm, along
// `across`, of the middle of the dark stroke nearest to `at`.
std::optional<double> strokeOffset(const std::string& pdf, Point2 at, Point2 across,
                                   const std::string& stem) {
  constexpr int kDotsPerMm = 50;  // 1270 dpi
  constexpr int kWindow = 100;    // 2 mm square
  const int x0 = static_cast<int>(std::lround(at.x * kDotsPerMm)) - kWindow / 2;
  const int y0 = static_cast<int>(std::lround(at.y * kDotsPerMm)) - kWindow / 2;
  const Command c = run("pdftoppm -gray -singlefile -r 1270 -x " + std::to_string(x0) + " -y " +
                        std::to_string(y0) + " -W " + std::to_string(kWindow) + " -H " +
                        std::to_string(kWindow) + " '" + pdf + "' '" + stem + "'");
  EXPECT_EQ(c.status, 0) << c.out;
  const QImage window(QString::fromStdString(stem + ".pgm"));
  if (window.isNull()) return std::nullopt;
  const auto dark = [&](double t) {
    const int x = static_cast<int>(std::lround((at.x + t * across.x) * kDotsPerMm)) - x0;
    const int y = static_cast<int>(std::lround((at.y + t * across.y) * kDotsPerMm)) - y0;
    return window.valid(x, y) && qGray(window.pixel(x, y)) < 128;
  };
  // The dark run nearest to the point, within 0.5 mm.
  constexpr double kStep = 0.01;
  for (double reach = 0; reach <= 0.5; reach += kStep) {
    for (const double start : {-reach, reach}) {
      if (!dark(start)) continue;
      double lo = start, hi = start;
      while (dark(lo - kStep) && lo > -1) lo -= kStep;
      while (dark(hi + kStep) && hi < 1) hi += kStep;
      return (lo + hi) / 2;
    }
  }
  return std::nullopt;
}

class TrueScale : public ::testing::TestWithParam<SampleDial> {};

TEST_P(TrueScale, SvgPageIsTheDialAndItsMarginInMillimetresAndTheHourLinesEndWhereTheReportSays) {
  const SampleDial& sample = GetParam();
  PaperDial d(sample.plane, sample.width, sample.height);
  const VectorDocument svg = svgDocument(d.drawing, {.scaleRuler = false});
  ASSERT_TRUE(svg.ok()) << svg.error;

  // The page: the dial and a label margin of 5.29 mm on each side, rounded up to 0.01 mm.
  const double width = std::ceil((sample.width + 2 * kMarginMm) * 100) / 100;
  const double height = std::ceil((sample.height + 2 * kMarginMm) * 100) / 100;
  const std::string w = svgAttribute(svg.bytes, "width");
  const std::string h = svgAttribute(svg.bytes, "height");
  ASSERT_TRUE(w.ends_with("mm") && h.ends_with("mm")) << w << " " << h;
  EXPECT_NEAR(std::stod(w), width, 1e-9);
  EXPECT_NEAR(std::stod(h), height, 1e-9);
  double vx = -1, vy = -1, vw = 0, vh = 0;
  ASSERT_EQ(std::sscanf(svgAttribute(svg.bytes, "viewBox").c_str(), "%lf %lf %lf %lf", &vx, &vy, &vw, &vh),
            4);
  EXPECT_EQ(vx, 0);
  EXPECT_EQ(vy, 0);
  EXPECT_NEAR(vw, width, 1e-9) << "one unit of the drawing is one millimetre";
  EXPECT_NEAR(vh, height, 1e-9);

  const std::vector<Point2> points = polylinePoints(svg.bytes);
  int checked = 0;
  for (const int hour : {9, 15}) {
    const std::optional<Point2> end = reportedEnd(d, hour);
    if (!end) continue;
    ++checked;
    const Point2 expected = d.onPage(*end);
    double nearest = 1e9;
    for (const Point2& p : points) nearest = std::min(nearest, distance(p, expected));
    EXPECT_LE(nearest, 0.1) << hour << " h ends at (" << end->x << ", " << end->y << ") in the report";
  }
  EXPECT_GT(checked, 0) << d.memo;
}

TEST_P(TrueScale, PdfPageIsTheDialAndItsMarginAndTheHourLinesEndWhereTheReportSays) {
  const SampleDial& sample = GetParam();
  PaperDial d(sample.plane, sample.width, sample.height);
  test::TempFolder temp;
  const std::string pdf = temp.path("dial.pdf");
  ASSERT_EQ(writePdfFile(d.drawing, pdf, PdfPaper::DialSize, {.scaleRuler = false}), std::nullopt);

  // One page of whole points holding the dial and its margins, the drawing centred on it.
  const double frameWidth = sample.width + 2 * kMarginMm;
  const double frameHeight = sample.height + 2 * kMarginMm;
  const PdfPages pages = pdfInfo(pdf);
  EXPECT_EQ(pages.count, 1);
  EXPECT_EQ(pages.widthPt, std::ceil(frameWidth / kMmPerPoint));
  EXPECT_EQ(pages.heightPt, std::ceil(frameHeight / kMmPerPoint));
  const Point2 shift{(pages.widthPt * kMmPerPoint - frameWidth) / 2,
                     (pages.heightPt * kMmPerPoint - frameHeight) / 2};

  int checked = 0;
  for (const int hour : {9, 15}) {
    const std::optional<Point2> end = reportedEnd(d, hour);
    if (!end) continue;
    ++checked;
    // 3 mm back from the end towards the line's start, the stroke crosses the page where
    // the report's end and the centre put it.
    d.drawing.styleGeometry();
    const Point2 dir = d.drawing.hourDirection(hour);
    const double length = std::hypot(dir.x, dir.y);
    const Point2 back{end->x - 3 * dir.x / length, end->y - 3 * dir.y / length};
    const Point2 page = d.onPage(back);
    const Point2 across{dir.y / length, dir.x / length};  // perpendicular on the page (y down)
    const auto offset = strokeOffset(pdf, {page.x + shift.x, page.y + shift.y}, across,
                                     temp.path("w" + std::to_string(hour)));
    ASSERT_TRUE(offset) << hour << " h: no stroke near (" << back.x << ", " << back.y << ")";
    EXPECT_LE(std::fabs(*offset), 0.1) << hour << " h";
  }
  EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Dials, TrueScale, ::testing::ValuesIn(kSamples));

TEST(VectorDrawing, ARealSvgReaderShowsTheHourLinesWhereTheScreenHasThem) {
  PaperDial d({45, 0, 0, 0}, 200, 200);
  d.dial.state.display.Visible1.checked = false;
  d.drawing.drawDial(false, false, false);
  const VectorDocument svg = svgDocument(d.drawing);
  ASSERT_TRUE(svg.ok()) << svg.error;
  QSvgRenderer reader(svg.bytes);
  ASSERT_TRUE(reader.isValid());
  const QRectF box = reader.viewBoxF();
  EXPECT_NEAR(box.width(), 200 + 2 * kMarginMm, 0.01);

  // Rendered at 4 pixels a millimetre.
  constexpr double kDotsPerMm = 4;
  QImage picture(static_cast<int>(std::ceil(box.width() * kDotsPerMm)),
                 static_cast<int>(std::ceil(box.height() * kDotsPerMm)), QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    QPainter painter(&picture);
    reader.render(&painter, QRectF(0, 0, box.width() * kDotsPerMm, box.height() * kDotsPerMm));
  }
  const QImage& screen = d.screen.image();
  const ViewMapping& v = d.drawing.view();
  const auto inkNear = [](const QImage& image, double x, double y, int reach) {
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx) {
        const int px = static_cast<int>(std::lround(x)) + dx;
        const int py = static_cast<int>(std::lround(y)) + dy;
        if (image.valid(px, py) && qGray(image.pixel(px, py)) < 100) return true;
      }
    return false;
  };

  int lines = 0;
  for (int hour = 5; hour <= 19; ++hour) {
    d.drawing.styleGeometry();
    const Point2 dir = d.drawing.hourDirection(hour);
    const Point2 c = d.drawing.centre();
    const std::optional<Segment> line = d.drawing.clipRay(c.x, c.y, dir.x, dir.y);
    if (!line) continue;
    const Point2 a = line->end1;
    const Point2 b = line->end2;
    for (const double t : {0.5, 0.9}) {
      const Point2 p{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
      const Pixel onScreen = v.map(p);
      ASSERT_TRUE(inkNear(screen, onScreen.x, onScreen.y, 1)) << hour << " h on the screen";
      const Point2 page = d.onPage(p);
      EXPECT_TRUE(inkNear(picture, page.x * kDotsPerMm, page.y * kDotsPerMm, 1)) << hour << " h at " << t;
      // Beside the line, clear of it by 1.5 mm, the reader paints no stroke of that line.
      const double length = std::hypot(dir.x, dir.y);
      const Point2 aside = d.onPage({p.x + 1.5 * dir.y / length, p.y - 1.5 * dir.x / length});
      if (t == 0.9 && hour != 12) {
        EXPECT_FALSE(inkNear(picture, aside.x * kDotsPerMm, aside.y * kDotsPerMm, 0)) << hour << " h aside";
      }
    }
    ++lines;
  }
  EXPECT_GE(lines, 12);
}

// Pens for paper: the screen's 1-pixel lines are 25.4/96 mm wide, the dotted
// subdivisions dashed 2 mm on, 2 mm off, as the DXF's dashed line type.
TEST(VectorDrawing, PensAreSizedForPaper) {
  PaperDial d({45, 0, 0, 0}, 200, 200);
  d.dial.state.display.Demi.checked = true;
  d.dial.state.display.hourDivisions = 2;
  const VectorDocument svg = svgDocument(d.drawing);
  ASSERT_TRUE(svg.ok()) << svg.error;
  const std::string text = svg.bytes.toStdString();
  EXPECT_NE(text.find("stroke-width=\"0.264583\""), std::string::npos);
  const std::regex dashes("stroke-dasharray=\"([^\"]*)\"");
  int dotted = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), dashes); it != std::sregex_iterator(); ++it) {
    EXPECT_EQ((*it)[1], "2,2");
    ++dotted;
  }
  EXPECT_GT(dotted, 0) << "the half-hour lines are dotted";
}

TEST(VectorDrawing, TheScreenDrawingIsLeftAsItWas) {
  PaperDial d({45, 0, 0, 0}, 200, 150);
  const QImage before = d.screen.image().copy();
  const ViewMapping::Geometry view = d.drawing.view().geometry();
  const std::string memo = d.memo;
  EXPECT_TRUE(svgDocument(d.drawing).ok());
  EXPECT_TRUE(pdfDocument(d.drawing, PdfPaper::DialSize).ok());
  EXPECT_TRUE(pdfDocument(d.drawing, PdfPaper::A4).ok());
  EXPECT_EQ(&d.drawing.canvas(), &d.screen);
  const ViewMapping::Geometry after = d.drawing.view().geometry();
  EXPECT_EQ(after.width, view.width);
  EXPECT_EQ(after.height, view.height);
  EXPECT_EQ(after.marginPx, view.marginPx);
  EXPECT_EQ(after.scaleX, view.scaleX);
  EXPECT_EQ(after.scaleY, view.scaleY);
  EXPECT_TRUE(d.screen.image() == before);
  EXPECT_EQ(d.memo, memo);
}

TEST(VectorDrawing, SheetsOfPaperOverlapAndLieTheWayThatNeedsFewer) {
  struct Case {
    double width, height;
    PdfPaper paper;
    double paperWidth, paperHeight;
    int columns, rows;
  };
  // Content of a sheet: the paper less a 12 mm border on each side; each further sheet
  // adds its content less the 10 mm strip it repeats.
  const Case cases[] = {
      // 186 x 273 upright holds it.
      {150, 150, PdfPaper::A4, 210, 297, 1, 1},
      // Lying, 273 x 186: (410.6 - 10) / 263 -> 2 columns, (310.6 - 10) / 176 -> 2 rows;
      // upright would take 3 x 2.
      {410.6, 310.6, PdfPaper::A4, 297, 210, 2, 2},
      // Upright A3, 273 x 396: (600 - 10) / 263 -> 3 columns of one row; lying would
      // take 2 x 2.
      {600, 390, PdfPaper::A3, 297, 420, 3, 1},
      // Letter upright, 191.9 x 255.4: (1000 - 10) / 181.9 -> 6, (1000 - 10) / 245.4 -> 5.
      {1000, 1000, PdfPaper::Letter, 215.9, 279.4, 6, 5},
  };
  for (const Case& c : cases) {
    const SheetLayout layout = sheetLayout(c.width, c.height, c.paper);
    EXPECT_DOUBLE_EQ(layout.paperWidth, c.paperWidth) << c.width;
    EXPECT_DOUBLE_EQ(layout.paperHeight, c.paperHeight) << c.width;
    EXPECT_EQ(layout.columns, c.columns) << c.width;
    EXPECT_EQ(layout.rows, c.rows) << c.width;
  }
  EXPECT_EQ(sheetLayout(10000, 10000, PdfPaper::A4).sheets(), 0) << "beyond a thousand sheets";
  EXPECT_EQ(sheetLayout(1e300, 100, PdfPaper::A4).sheets(), 0);
  EXPECT_EQ(sheetLayout(NAN, 100, PdfPaper::A4).sheets(), 0);
  EXPECT_EQ(sheetLayout(0, 100, PdfPaper::A4).sheets(), 0);
}

TEST(VectorDrawing, TiledPdfHasOneSheetOfThePaperPerPart) {
  PaperDial d({45, 0, 0, 0}, 400, 300);
  test::TempFolder temp;
  const std::string pdf = temp.path("sheets.pdf");
  ASSERT_EQ(writePdfFile(d.drawing, pdf, PdfPaper::A4), std::nullopt);
  const PdfPages pages = pdfInfo(pdf);
  // 410.6 x 310.6 mm: 2 x 2 sheets of A4 lying (842 x 595 points), after the assembly page.
  EXPECT_EQ(pages.count, 5);
  EXPECT_EQ(pages.widthPt, 842);
  EXPECT_EQ(pages.heightPt, 595);
  EXPECT_EQ(pdfPaperNamed("letter"), PdfPaper::Letter);
  EXPECT_EQ(pdfPaperNamed("A3"), PdfPaper::A3);
  EXPECT_EQ(pdfPaperNamed("B5"), std::nullopt);
}

// Sheets are numbered in reading order, row after row: on 3 columns and 2 rows, the fourth
// sheet is the first of the second row.  (The captions are drawn as outlines: no PDF text
// to read them back from.)
TEST(VectorDrawing, EverySheetIsCaptionedWithItsOwnNumberRowAndColumn) {
  const Catalog catalog;
  SheetLayout layout;
  layout.columns = 3;
  layout.rows = 2;
  EXPECT_EQ(sheetCaption(catalog, layout, 0, 0), "feuille 1 / 6 : rang 1, colonne 1");
  EXPECT_EQ(sheetCaption(catalog, layout, 0, 2), "feuille 3 / 6 : rang 1, colonne 3");
  EXPECT_EQ(sheetCaption(catalog, layout, 1, 0), "feuille 4 / 6 : rang 2, colonne 1");
  EXPECT_EQ(sheetCaption(catalog, layout, 1, 2), "feuille 6 / 6 : rang 2, colonne 3");
  layout.columns = 2;
  layout.rows = 3;
  EXPECT_EQ(sheetCaption(catalog, layout, 1, 0), "feuille 3 / 6 : rang 2, colonne 1");
  EXPECT_EQ(sheetCaption(catalog, layout, 2, 1), "feuille 6 / 6 : rang 3, colonne 2");
  layout.columns = layout.rows = 1;
  EXPECT_EQ(sheetCaption(catalog, layout, 0, 0), "feuille 1 / 1");
}

TEST(VectorDrawing, ExtremeDialsGiveAValidFileOrAClearMessage) {
  test::TempFolder temp;
  {
    // A tenth of a millimetre: a page of the margins, readable by both readers.
    PaperDial d({45, 0, 0, 0}, 0.1, 0.1, 0.05);
    const VectorDocument svg = svgDocument(d.drawing);
    ASSERT_TRUE(svg.ok()) << svg.error;
    EXPECT_TRUE(QSvgRenderer(svg.bytes).isValid());
    // The scale check is wider than the dial: the page takes its width.
    EXPECT_GT(std::stod(svgAttribute(svg.bytes, "width")), 100);
    ASSERT_EQ(writePdfFile(d.drawing, temp.path("tiny.pdf"), PdfPaper::DialSize), std::nullopt);
    EXPECT_EQ(pdfInfo(temp.path("tiny.pdf")).count, 1);
  }
  {
    // Ten metres: the SVG holds it; a PDF page cannot, nor can a thousand sheets of A4.
    PaperDial d({45, 0, 0, 0}, 10000, 10000, 2000);
    const VectorDocument svg = svgDocument(d.drawing);
    ASSERT_TRUE(svg.ok()) << svg.error;
    EXPECT_TRUE(QSvgRenderer(svg.bytes).isValid());
    // Six significant figures: the page to a tenth of a millimetre.
    EXPECT_NEAR(std::stod(svgAttribute(svg.bytes, "width")), 10000 + 2 * kMarginMm, 0.05);
    const VectorDocument page = pdfDocument(d.drawing, PdfPaper::DialSize);
    EXPECT_FALSE(page.ok());
    EXPECT_NE(page.error.find("5080 mm"), std::string::npos) << page.error;
    const VectorDocument sheets = pdfDocument(d.drawing, PdfPaper::A4);
    EXPECT_FALSE(sheets.ok());
    EXPECT_NE(sheets.error.find("1000 feuilles A4"), std::string::npos) << sheets.error;
  }
  {
    // A grid of ten thousand lines each way on a metre square.
    PaperDial d({45, 0, 0, 0}, 1000, 1000, 100);
    d.dial.state.gridSide = 0.1;
    d.dial.state.display.Carreaux1.checked = true;
    const VectorDocument svg = svgDocument(d.drawing);
    ASSERT_TRUE(svg.ok()) << svg.error;
    EXPECT_GE(svg.bytes.count("#c0c0c0"), 1);
    EXPECT_TRUE(QSvgRenderer(svg.bytes).isValid());
    ASSERT_EQ(writePdfFile(d.drawing, temp.path("grid.pdf"), PdfPaper::A3), std::nullopt);
    EXPECT_EQ(pdfInfo(temp.path("grid.pdf")).count, 13) << "twelve sheets after the assembly page";
  }
}

// The refusals are the catalog's texts, each value in its place: in English, the ten-metre
// dial (10010.6 mm with its margins) on A4.
TEST(VectorDrawing, RefusalsFollowTheLanguage) {
  PaperDial d({45, 0, 0, 0}, 10000, 10000, 2000);
  d.dial.catalog.setAddedMessage(static_cast<int>(Msg::TooManySheets),
                                 "the drawing of %s x %s mm would need more than %s sheets of %s");
  d.dial.catalog.setAddedMessage(static_cast<int>(Msg::PdfTooLarge),
                                 "the drawing of %s x %s mm exceeds the largest PDF page (%s mm)");
  EXPECT_EQ(pdfDocument(d.drawing, PdfPaper::A4).error,
            "the drawing of 10011 x 10011 mm would need more than 1000 sheets of A4");
  EXPECT_NE(pdfDocument(d.drawing, PdfPaper::DialSize).error.find("exceeds the largest PDF page (5080 mm)"),
            std::string::npos);
}

TEST(VectorDrawing, RefusalsGiveTheDrawingsSizeWhateverItIs) {
  EXPECT_EQ(drawingSizeText(5080), "5080");
  EXPECT_EQ(drawingSizeText(5080.6), "5081");
  EXPECT_EQ(drawingSizeText(1e308), "1E308");
  EXPECT_EQ(drawingSizeText(9.3e18), "9.3E18");  // beyond the range of a long long
}

// The text of an SVG group, from its opening tag to its closing one; empty when absent.
std::string groupText(const QByteArray& svg, const std::string& id) {
  const std::string text = svg.toStdString();
  const std::size_t start = text.find("<g id=\"" + id + "\"");
  if (start == std::string::npos) return {};
  // The group holds the generator's own groups: it ends at the first "</g>" at its depth.
  std::size_t end = start + 1;
  for (int depth = 1; depth > 0 && end != std::string::npos;) {
    const std::size_t open = text.find("<g", end);
    const std::size_t close = text.find("</g>", end);
    if (close == std::string::npos) return {};
    if (open != std::string::npos && open < close) {
      ++depth;
      end = open + 2;
    } else {
      --depth;
      end = close + 4;
    }
  }
  return text.substr(start, end - start);
}

// The lines of an SVG group, each as its two ends: <polyline> elements of two points.
std::vector<std::pair<Point2, Point2>> groupLines(const QByteArray& svg, const std::string& id) {
  const std::vector<Point2> points = polylinePoints(QByteArray::fromStdString(groupText(svg, id)));
  std::vector<std::pair<Point2, Point2>> lines;
  for (std::size_t i = 0; i + 1 < points.size(); i += 2) lines.push_back({points[i], points[i + 1]});
  return lines;
}

double longest(const std::vector<std::pair<Point2, Point2>>& lines) {
  double length = 0;
  for (const auto& [a, b] : lines) length = std::max(length, distance(a, b));
  return length;
}

// The SVG's scale check: the group "scale-ruler" holds the ruler, its longest line the
// 100 mm bar with a tick at each of the 101 millimetres, below the dial's frame; the
// group "gnomon-height" the gnomon's 40 mm.  Without the ruler, neither group.
TEST(VectorDrawing, TheSvgHasTheRulerAndTheGnomonsHeightBelowTheFrame) {
  PaperDial d({45, 0, 0, 0}, 300, 200, 40);
  const VectorDocument svg = svgDocument(d.drawing);
  ASSERT_TRUE(svg.ok()) << svg.error;
  EXPECT_TRUE(QSvgRenderer(svg.bytes).isValid());
  const auto ruler = groupLines(svg.bytes, "scale-ruler");
  EXPECT_NEAR(longest(ruler), 100, 1e-3);
  EXPECT_EQ(ruler.size(), 102u) << "the bar and 101 ticks";
  const double frameBottom = 200 + 2 * kMarginMm;
  for (const auto& [a, b] : ruler) EXPECT_GT(std::min(a.y, b.y), frameBottom) << "outside the frame";
  EXPECT_NEAR(longest(groupLines(svg.bytes, "gnomon-height")), 40, 1e-3);
  EXPECT_NE(svg.bytes.indexOf("100 mm"), -1) << "the words are outlines, the label says it";
  const VectorDocument bare = svgDocument(d.drawing, {.scaleRuler = false});
  EXPECT_EQ(bare.bytes.indexOf("scale-ruler"), -1);
  EXPECT_EQ(bare.bytes.indexOf("gnomon-height"), -1);
}

// Every part of the drawing in its own layer, named for Inkscape in the current language,
// in the order they are painted; a part that draws nothing has none.  With the cut frame,
// the outer frame alone (the closed rectangle of the frame, the page's edges) leaves
// "frame" for "cut".
TEST(VectorDrawing, TheSvgsLayersHoldThePartsOfTheDrawing) {
  PaperDial d({45, 0, 0, 0}, 300, 200, 40);
  const VectorDocument svg = svgDocument(d.drawing, {.scaleRuler = false});
  ASSERT_TRUE(svg.ok()) << svg.error;
  EXPECT_TRUE(QSvgRenderer(svg.bytes).isValid());
  const std::string text = svg.bytes.toStdString();
  std::vector<std::string> ids;
  const std::regex layer("<g id=\"([a-z-]+)\" inkscape:groupmode=\"layer\" inkscape:label=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), layer); it != std::sregex_iterator(); ++it)
    ids.push_back((*it)[1]);
  EXPECT_EQ(ids, (std::vector<std::string>{"hour-lines", "labels", "frame", "gnomon"}));
  EXPECT_NE(text.find("inkscape:label=\"Lignes horaires\""), std::string::npos);
  EXPECT_NE(svg.bytes.indexOf("xmlns:inkscape="), -1);
  EXPECT_TRUE(groupText(svg.bytes, "labels").find("<path") != std::string::npos) << "labels are outlines";
  EXPECT_EQ(groupText(svg.bytes, "labels").find("<polyline"), std::string::npos);
  EXPECT_EQ(polylinePoints(QByteArray::fromStdString(groupText(svg.bytes, "frame"))).size(), 10u)
      << "the outline and the outer frame, each a closed rectangle";

  const VectorDocument cut = svgDocument(d.drawing, {.scaleRuler = false, .cutFrame = true});
  ASSERT_TRUE(cut.ok()) << cut.error;
  EXPECT_EQ(polylinePoints(QByteArray::fromStdString(groupText(cut.bytes, "frame"))).size(), 5u);
  const std::vector<Point2> outer = polylinePoints(QByteArray::fromStdString(groupText(cut.bytes, "cut")));
  ASSERT_EQ(outer.size(), 5u);
  const double width = 300 + 2 * kMarginMm;
  const double height = 200 + 2 * kMarginMm;
  for (const Point2& corner : outer) {
    EXPECT_TRUE(std::fabs(corner.x) < 0.01 || std::fabs(corner.x - width) < 0.01) << corner.x;
    EXPECT_TRUE(std::fabs(corner.y) < 0.01 || std::fabs(corner.y - height) < 0.01) << corner.y;
  }
  EXPECT_NE(cut.bytes.indexOf("inkscape:label=\"Découpe\""), -1);
}

// A text on the page leaves the pen as it was: the assembly page draws each sheet's
// outline after the number of the one before, and lost all but the first outline when the
// text took the pen away.
TEST(VectorDrawing, APageTextKeepsThePaintersPen) {
  QImage image(100, 100, QImage::Format_RGB32);
  QPainter painter(&image);
  VectorCanvas canvas(painter);
  const QPen pen(Qt::black, 0.2);
  painter.setPen(pen);
  canvas.pageText("12", QPointF(50, 50));
  EXPECT_EQ(painter.pen(), pen);
  EXPECT_EQ(painter.brush().style(), Qt::NoBrush);
}

TEST(VectorDrawing, AFileThatCannotBeWrittenIsRefusedWithTheSystemsReason) {
  PaperDial d({45, 0, 0, 0}, 200, 200);
  test::TempFolder temp;
  const auto missingFolder = writeSvgFile(d.drawing, temp.path("no/such/folder/dial.svg"));
  ASSERT_TRUE(missingFolder);
  EXPECT_FALSE(missingFolder->empty());
  const auto aFolder = writePdfFile(d.drawing, temp.folder(), PdfPaper::DialSize);
  ASSERT_TRUE(aFolder);
  EXPECT_FALSE(aFolder->empty());
  // A file already there is replaced only by a whole new document.
  temp.write("kept.svg", "previous");
  ASSERT_EQ(writeSvgFile(d.drawing, temp.path("kept.svg")), std::nullopt);
  EXPECT_TRUE(test::readFile(temp.path("kept.svg")).starts_with("<?xml"));
}

}  // namespace
}  // namespace helvor
