// The raster canvas: pixels where the view mapping puts each element, in its colour,
// and never outside the bitmap.

#include "drawing/raster/raster_canvas.h"
#include "drawing/qt/colour.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFontInfo>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>
#include <functional>
#include <sstream>

#include "drawing/dial_fixture.h"

namespace helvor {
namespace {

using test::Plane;

// A dial drawn on the raster canvas.
struct RasterDial {
  test::RecordingHost host;
  Dial dial{host};
  RasterCanvas canvas;
  std::string memo;
  // Members are built in the order they are declared, so host, dial, canvas and memo all exist
  // before the drawing that is handed them; moving the drawing above any of them would give it
  // objects not yet built.
  DialDrawing drawing{dial, canvas, memo};

  // The defaults give a 100-unit square dial with a height of 30 on a 292 x 292 bitmap, whose last
  // row and column are 291, as the outline test below expects.
  explicit RasterDial(const Plane& plane, double side = 100, double h = 30, int bitmap = 292) {
    dial.state.setSquare(side);
    test::solvePlane(dial, plane, h);
    drawing.resizeBitmap(bitmap, bitmap);
  }
  // Reads the canvas image as a QRgb with full alpha, the form qRgb builds, so results compare
  // directly with the constants below.
  QRgb at(int x, int y) { return canvas.image().pixel(x, y); }
  QRgb at(Pixel p) { return at(p.x, p.y); }
};

const QRgb kBlackPixel = qRgb(0, 0, 0);
const QRgb kWhitePixel = qRgb(255, 255, 255);

// The margin is the width of "22", the widest two-digit label, plus 6 pixels: a "22" 12 pixels
// wide gives an 18-pixel margin.
TEST(RasterCanvas, DrawingFontAndMargin) {
  RasterCanvas canvas;
  const QString family = QFontInfo(canvas.font()).family();
  EXPECT_TRUE(family == "Liberation Sans" || family == "Arial") << family.toStdString();
  test::RecordingHost host;
  Dial dial(host);
  std::string memo;
  DialDrawing drawing(dial, canvas, memo);
  const TextExtent twentyTwo = canvas.textExtent("22");
  EXPECT_GT(twentyTwo.width, 8);
  EXPECT_EQ(drawing.view().marginPx(), twentyTwo.width + 6);
}

TEST(RasterCanvas, TheDesktopDialsSmallerFontMeasuresNarrower) {
  RasterCanvas canvas;
  const TextExtent nine = canvas.textExtent("22");
  canvas.setFontPoints(7);
  const TextExtent seven = canvas.textExtent("22");
  EXPECT_EQ(canvas.font().pointSize(), 7);
  // Two digits of a sans-serif font at 96 dpi: about 1.1 em, 7/9 of the 9-point width.
  EXPECT_LT(seven.width, nine.width);
  // With a 9-point "22" 14 pixels wide, the 7-point one must measure between about 8.9 and 12.9
  // pixels.
  EXPECT_NEAR(seven.width, nine.width * 7.0 / 9.0, 2);
  // Going back to 9 points must give exactly the first width again, so the font size is not left
  // changed by the switch.
  canvas.setFontPoints(9);
  EXPECT_EQ(canvas.textExtent("22").width, nine.width);
}

// toQColor and pixelValue must agree on the channel order: a red-blue swap fails kRed and kBlue,
// while kTeal, kMaroon and kPurple also check the half intensity 128.
TEST(RasterCanvas, ColoursAreBlueGreenRedFromTheHighByte) {
  EXPECT_EQ(toQColor(colours::kRed), QColor(255, 0, 0));
  EXPECT_EQ(toQColor(colours::kBlue), QColor(0, 0, 255));
  EXPECT_EQ(toQColor(colours::kTeal), QColor(0, 128, 128));
  EXPECT_EQ(toQColor(colours::kMaroon), QColor(128, 0, 0));
  EXPECT_EQ(RasterCanvas::pixelValue(colours::kPurple), qRgb(128, 0, 128));
}

TEST(RasterCanvas, LineIncludesBothEndPixelsAndPointIsFivePixelsAcross) {
  RasterCanvas canvas(40, 40);
  canvas.beginDrawing();
  // clear leaves the canvas white, which every white check below relies on; drawing goes between
  // beginDrawing and endDrawing, and the image is read only after the end.
  canvas.clear();
  canvas.line({colours::kRed}, {}, {}, {3, 4}, {20, 9});
  // Dots fall every third pixel from the start, so x = 4 stays white between dots, while x = 13 is
  // blue because the end pixel is painted too.
  canvas.line({colours::kBlue, PenStyle::Dotted}, {}, {}, {3, 30}, {13, 30});
  // A point is a ring centred on its pixel with extremes two pixels away: at (30, 20) they are x =
  // 28 and 32, y = 18 and 22.
  canvas.point({colours::kBlack}, {}, {30, 20});
  canvas.endDrawing();
  const QImage& image = canvas.image();
  const QRgb red = qRgb(255, 0, 0);
  EXPECT_EQ(image.pixel(3, 4), red);
  EXPECT_EQ(image.pixel(20, 9), red);
  // A dotted line: its dots and its end pixel.
  EXPECT_EQ(image.pixel(3, 30), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(4, 30), kWhitePixel);
  EXPECT_EQ(image.pixel(13, 30), qRgb(0, 0, 255));
  // The circle in the box (28, 18)-(33, 23): its four extreme pixels, empty inside.
  for (Pixel p : {Pixel{28, 20}, Pixel{32, 20}, Pixel{30, 18}, Pixel{30, 22}})
    EXPECT_EQ(image.pixel(p.x, p.y), kBlackPixel);
  EXPECT_EQ(image.pixel(30, 20), kWhitePixel);
  // The ring just outside, at distance 3, must stay white for seven pixels along each side.
  for (int k = -3; k <= 3; ++k) {
    EXPECT_EQ(image.pixel(27, 20 + k), kWhitePixel);
    EXPECT_EQ(image.pixel(33, 20 + k), kWhitePixel);
    EXPECT_EQ(image.pixel(30 + k, 17), kWhitePixel);
    EXPECT_EQ(image.pixel(30 + k, 23), kWhitePixel);
  }
}

// A thin line on the pixels of the line drawn just before paints nothing new, but one
// drawn again after anything else painted over it paints it again.
TEST(RasterCanvas, ALineRepeatedAfterOtherPaintingIsPaintedAgain) {
  const QRgb grey = qRgb(0xC0, 0xC0, 0xC0);
  const QRgb red = qRgb(255, 0, 0);
  // Each call builds a fresh canvas, draws the silver line twice, runs the given painting, then
  // repeats the line and reads the pixel it shares with the crossing elements.
  const auto paintedOver = [](const std::function<void(RasterCanvas&)>& between) {
    RasterCanvas canvas(30, 30);
    canvas.beginDrawing();
    canvas.clear();
    canvas.line({colours::kSilver}, {}, {}, {10, 2}, {10, 27});
    // This second identical line is the repeat that paints nothing new.
    canvas.line({colours::kSilver}, {}, {}, {10, 2}, {10, 27});
    between(canvas);
    canvas.line({colours::kSilver}, {}, {}, {10, 2}, {10, 27});
    canvas.endDrawing();
    return canvas.image().pixel(10, 15);
  };
  // With nothing in between, the pixel stays grey from the first drawing.
  EXPECT_EQ(paintedOver([](RasterCanvas&) {}), grey);
  // The red line crosses at (10, 15); if the last silver line were skipped as a repeat the pixel
  // would stay red.
  EXPECT_EQ(paintedOver([](RasterCanvas& c) { c.line({colours::kRed}, {}, {}, {2, 15}, {27, 15}); }), grey);
  EXPECT_EQ(paintedOver([](RasterCanvas& c) {
              const std::array<Pixel, 2> across = {Pixel{2, 15}, Pixel{27, 15}};
              c.polyline({colours::kRed}, {}, across);
            }),
            grey);
  // A point at (12, 15) has its left extreme at (10, 15), on the silver line.
  EXPECT_EQ(paintedOver([](RasterCanvas& c) { c.point({colours::kRed}, {}, {12, 15}); }), grey);
  // After clear the pixel is white, so the repeated line must paint it again.
  EXPECT_EQ(paintedOver([](RasterCanvas& c) { c.clear(); }), grey);
  EXPECT_EQ(paintedOver([](RasterCanvas& c) { c.fillFrame(colours::kRed, {}); }), grey);
  // A dotted line on the same pixels is another line.
  RasterCanvas canvas(30, 30);
  canvas.beginDrawing();
  canvas.clear();
  canvas.line({colours::kRed, PenStyle::Dotted}, {}, {}, {10, 2}, {10, 27});
  canvas.line({colours::kRed}, {}, {}, {10, 2}, {10, 27});
  canvas.endDrawing();
  // Dots fall at y = 2, 5, 8..., so y = 3 is red only if the solid line was drawn rather than
  // taken as the dotted one repeated.
  EXPECT_EQ(canvas.image().pixel(10, 3), red);
}

// A grid far denser than the pixels: every line the same as its own thin line drawn alone.
TEST(RasterCanvas, ADenseGridPaintsThePixelsOfAllItsLines) {
  RasterDial dial({45, 0, 0, 0}, 200, 30, 300);
  DialState& s = dial.dial.state;
  // At 0.05 units a side, 200 units give 4000 grid lines each way across about 260 pixels.
  s.gridSide = 0.05;  // 4000 lines each way on 260 pixels
  s.display.Carreaux1.checked = true;
  dial.drawing.drawDial(false, false, false);
  QImage expected(300, 300, QImage::Format_RGB32);
  expected.fill(Qt::white);
  // The expected image is painted straight into the QImage's memory; the row stride is
  // bytesPerLine / 4 because each pixel is four bytes.
  PixelBuffer buffer{reinterpret_cast<std::uint32_t*>(expected.bits()), 300, 300,
                     expected.bytesPerLine() / 4};
  const std::uint32_t silver = RasterCanvas::pixelValue(colours::kSilver);
  const ViewMapping& view = dial.drawing.view();
  // i times gridSide runs from -100 to 100 in steps of 0.05, one column and one row per step.
  for (int i = -2000; i <= 2000; ++i) {
    const double at = i * s.gridSide;
    const Pixel columnTop = view.map({at, s.dialYMax});
    const Pixel columnFoot = view.map({at, s.dialYMin});
    drawThinLine(buffer, columnFoot, columnTop, silver, false);
    // drawThinLine leaves out its end pixel, so the end is set by hand to match a canvas line,
    // which includes both ends.
    buffer.set(columnTop.x, columnTop.y, silver);
    const Pixel rowLeft = view.map({s.dialXMin, at});
    const Pixel rowRight = view.map({s.dialXMax, at});
    drawThinLine(buffer, rowLeft, rowRight, silver, false);
    buffer.set(rowRight.x, rowRight.y, silver);
  }
  const QImage& image = dial.canvas.image();
  // Inside the dial, away from the foot, the hour lines and the labels: only the grid.
  int gridPixels = 0;
  for (int y = 150; y < 270; ++y)
    for (int x = 30; x < 120; ++x) {
      // Pixels that are neither silver nor white belong to other elements and are skipped; only
      // grid and background are compared.
      if (image.pixel(x, y) != qRgb(0xC0, 0xC0, 0xC0) && image.pixel(x, y) != kWhitePixel) continue;
      EXPECT_EQ(image.pixel(x, y), expected.pixel(x, y)) << x << ", " << y;
      ++gridPixels;
    }
  // Over a thousand compared pixels, out of 10800 in the region, keep the comparison from passing
  // on an empty region.
  EXPECT_GT(gridPixels, 1000);
}

TEST(RasterCanvas, NothingIsWrittenOutsideTheBitmap) {
  RasterCanvas canvas(30, 20);
  canvas.beginDrawing();
  canvas.clear();
  // A pen three pixels wide starting just beyond the corner checks that width does not bring paint
  // back inside.
  const Pen wide{colours::kBlack, PenStyle::Solid, 3};
  canvas.line({colours::kBlack}, {}, {}, {-500, -40}, {-3, -90});
  canvas.line(wide, {}, {}, {40, 50}, {4000, 5000});
  canvas.point({colours::kBlack}, {}, {-10, 40});
  const std::array<Pixel, 3> far{Pixel{-100, -100}, Pixel{-50, -200}, Pixel{-300, -1}};
  canvas.polyline({colours::kBlack}, {}, far);
  canvas.polygon(colours::kBlack, {}, far);
  canvas.label("12", {}, {-100, -100});
  canvas.endDrawing();
  const QImage& image = canvas.image();
  // Drawing off the bitmap must neither grow nor shrink it.
  EXPECT_EQ(image.size(), QSize(30, 20));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) EXPECT_EQ(image.pixel(x, y), kWhitePixel) << x << "," << y;
}

TEST(RasterCanvas, DialOutlineOnTheMarginAndFrameOnTheBorder) {
  RasterDial d({45, 0, 0, 0});
  d.drawing.drawDial(false, false, false);
  const int m = d.drawing.view().marginPx();
  // The outline runs along the margin: with m = 18 it is the square from pixel 18 to 273 on each
  // side.
  for (int k = m; k <= 291 - m; ++k) {
    EXPECT_EQ(d.at(m, k), kBlackPixel);
    EXPECT_EQ(d.at(291 - m, k), kBlackPixel);
    EXPECT_EQ(d.at(k, m), kBlackPixel);
    EXPECT_EQ(d.at(k, 291 - m), kBlackPixel);
  }
  // The frame takes the outermost row and column all round.
  for (int k = 0; k < 292; ++k) {
    EXPECT_EQ(d.at(0, k), kBlackPixel);
    EXPECT_EQ(d.at(291, k), kBlackPixel);
    EXPECT_EQ(d.at(k, 0), kBlackPixel);
    EXPECT_EQ(d.at(k, 291), kBlackPixel);
  }
  // Highlighted: the frame turns red, the outline stays black.
  d.drawing.drawDial(false, false, true);
  EXPECT_EQ(d.at(0, 100), qRgb(255, 0, 0));
  EXPECT_EQ(d.at(150, 291), qRgb(255, 0, 0));
  EXPECT_EQ(d.at(m, 100), kBlackPixel);
}

TEST(RasterCanvas, FootCircleAndHourLinesWhereTheGeometrySays) {
  RasterDial d({45, 0, 0, 0});
  DialState& s = d.dial.state;
  s.display.Visible1.checked = false;
  d.drawing.drawDial(false, false, false);
  const ViewMapping& v = d.drawing.view();
  const Pixel foot = v.map({0, 0});
  // The foot is drawn as a point ring, so two pixels left and right are black and the diagonal
  // pixels at (±2, ±2) are white.
  EXPECT_EQ(d.at(foot.x - 2, foot.y), kBlackPixel);
  EXPECT_EQ(d.at(foot.x + 2, foot.y), kBlackPixel);
  EXPECT_EQ(d.at(foot.x - 2, foot.y - 2), kWhitePixel);
  EXPECT_EQ(d.at(foot.x + 2, foot.y + 2), kWhitePixel);

  // The noon line runs north from the centre, H / tan 45 south of the foot, to the top.
  const int column = v.mapX(0);
  // With height 30 at latitude 45 the centre is 30 units south of the foot, at y = -30; mapped
  // rows grow downward, so mapY(50) is the smaller row.
  for (int row = v.mapY(50); row <= v.mapY(-30); ++row) EXPECT_EQ(d.at(column, row), kBlackPixel) << row;

  // The 15 h line: every step of it, between its mapped ends, is black.
  d.drawing.styleGeometry();
  const Point2 dir = d.drawing.hourDirection(15);
  const Point2 c = d.drawing.centre();
  // The ray from the centre along the 15 h direction is clipped to the dial; an empty result means
  // it misses, which would make the rest meaningless.
  const std::optional<Segment> line = d.drawing.clipRay(c.x, c.y, dir.x, dir.y);
  ASSERT_TRUE(line);
  const Pixel a = v.map(line->end1);
  const Pixel b = v.map(line->end2);
  // Stepping by the larger axis difference moves at most one pixel per step, so no pixel of the
  // line is passed over.
  const int steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
  // More than 50 steps ensures the line has real length on the bitmap.
  ASSERT_GT(steps, 50);
  for (int k = 0; k <= steps; ++k) {
    const double x = a.x + static_cast<double>(k) * (b.x - a.x) / steps;
    const double y = a.y + static_cast<double>(k) * (b.y - a.y) / steps;
    // Halves may go either way: one of the two nearest pixels across the line.
    const bool ink =
        d.at(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))) == kBlackPixel ||
        d.at(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))) == kBlackPixel;
    EXPECT_TRUE(ink) << k;
  }
}

TEST(RasterCanvas, LabelInTheTopMarginAboveItsLine) {
  RasterDial d({45, 0, 0, 0});
  d.drawing.drawDial(false, false, false);
  const int m = d.drawing.view().marginPx();
  const int column = d.drawing.view().mapX(0);
  // "12" is centred on the noon line, half-way up the margin, between frame and outline.
  int ink = 0;
  // Rows 1 to m - 1 lie strictly between the frame at row 0 and the outline at row m.
  for (int y = 1; y < m; ++y)
    for (int x = column - 10; x <= column + 10; ++x) ink += d.at(x, y) == kBlackPixel;
  EXPECT_GT(ink, 10);
  // The noon column itself is left out, so ink on both sides shows the label straddles the line.
  int left = 0, right = 0;
  for (int y = 1; y < m; ++y) {
    for (int x = column - 10; x < column; ++x) left += d.at(x, y) == kBlackPixel;
    for (int x = column + 1; x <= column + 10; ++x) right += d.at(x, y) == kBlackPixel;
  }
  EXPECT_GT(left, 3);
  EXPECT_GT(right, 3);
}

TEST(RasterCanvas, ShadowFillsTheFrameAtNight) {
  RasterDial d({45, 0, 0, 0});
  d.dial.state.display.Ombre1.checked = true;
  d.dial.state.instantDate[3] = 42907;
  // Time 0 is the start of the day, at night for this plane, so the shadow fills the whole frame
  // grey, corner included.
  d.dial.state.instantTime[3] = 0;
  d.drawing.drawDial(false, false, false);
  EXPECT_EQ(d.at(5, 5), qRgb(128, 128, 128));
  EXPECT_EQ(d.at(200, 250), qRgb(128, 128, 128));
}

TEST(RasterCanvas, ExtremeDialsStayOnTheBitmap) {
  struct Case {
    Plane plane;
    double side, h;
    Point2 foot;
  };
  // Cases: a tiny dial, a huge one, a foot moved off centre, and a plane set at 45.015.
  const Case cases[] = {{{45, 0, 0, 0}, 0.1, 0.05, {0, 0}},
                        {{45, 20, 70, 10}, 100000, 20000, {0, 0}},
                        {{45, 0, 0, 0}, 200, 30, {100, -100}},
                        {{45, 0, 45.015, 0}, 1000, 500, {0, 0}}};
  for (const Case& c : cases) {
    for (bool gnomon : {false, true}) {
      RasterDial d(c.plane, c.side, c.h, 300);
      test::DialFixture options;
      options.everyOption(gnomon);
      DialState& s = d.dial.state;
      s.display = options.state().display;
      s.options = options.state().options;
      s.instantDate[3] = 42907;
      s.instantTime[3] = 10.5 / 24;
      // The grid square is a fifth of the side, so each case draws about five squares across
      // whatever its scale.
      s.gridSide = c.side / 5;
      s.finalGnomonX = c.foot.x;
      s.finalGnomonY = c.foot.y;
      d.drawing.drawDial(true, true, false);
      EXPECT_EQ(d.canvas.image().size(), QSize(300, 300));
      // Black opposite corners show the frame is still drawn and the bitmap keeps its 300 x 300
      // size however large the geometry.
      EXPECT_EQ(d.at(0, 0), kBlackPixel);
      EXPECT_EQ(d.at(299, 299), kBlackPixel);
    }
  }
}

TEST(RasterCanvas, PngHoldsTheBitmap) {
  RasterDial d({45, 0, 90, 0});
  d.drawing.drawDial(false, false, false);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = QDir(dir.path()).filePath("dial.png").toStdString();
  ASSERT_TRUE(d.canvas.writePng(path));
  QImage read(QString::fromStdString(path));
  ASSERT_FALSE(read.isNull());
  // A PNG may load in another pixel format, so it is converted to RGB32 before comparing.
  EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), d.canvas.image());
  // Writing into a directory that does not exist must report failure.
  EXPECT_FALSE(d.canvas.writePng(QDir(dir.path()).filePath("missing/dial.png").toStdString()));
}

// A PNG in indexed colours up to 256 colours, in true colour beyond: the same pixels
// either way.  The bitmap's white and one pixel of each drawn grey-blue colour.
TEST(RasterCanvas, PngIsIndexedUpTo256ColoursWithTheSamePixels) {
  struct Case {
    int drawnColours;
    bool indexed;
  };
  // With the white background, 1 and 255 drawn colours make 2 and 256 colours, still indexed; 256
  // drawn make 257 and need true colour.
  for (const Case c : {Case{1, true}, Case{255, true}, Case{256, false}}) {
    RasterCanvas canvas(300, 3);
    canvas.beginDrawing();
    canvas.clear();
    for (int x = 0; x < c.drawnColours; ++x) {
      // Shifting the column index by 16 bits gives each column its own colour.
      const Pen pen{static_cast<Colour>(x) << 16, PenStyle::Solid, 1};
      // A line with equal ends paints exactly its one pixel, since canvas lines include both ends.
      canvas.line(pen, {}, {}, {x, 1}, {x, 1});
    }
    canvas.endDrawing();
    QImage read;
    ASSERT_TRUE(read.loadFromData(canvas.pngBytes(), "PNG")) << c.drawnColours;
    EXPECT_EQ(read.format() == QImage::Format_Indexed8, c.indexed) << c.drawnColours;
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), canvas.image()) << c.drawnColours;
    EXPECT_EQ(read.dotsPerMeterX(), RasterCanvas::kDotsPerMetre);
  }
}

// The images of a series: an uncompressed bitmap file ("BM", its size, width and height in
// the header) that reads back pixel for pixel.
TEST(RasterCanvas, BmpStreamHoldsTheBitmapUncompressed) {
  RasterDial d({45, 0, 90, 0}, 100, 30, 61);
  d.drawing.drawDial(false, false, true);
  std::ostringstream out;
  ASSERT_TRUE(d.canvas.writeBmp(out));
  const std::string bytes = out.str();
  ASSERT_GE(bytes.size(), 54u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  // Reads a little-endian 32-bit value, the byte order of the BMP header.
  const auto u32 = [&bytes](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
  };
  // BMP header fields: file size at offset 2, width at 18, height at 22 and compression at 30,
  // after the 14-byte file header; 54 bytes cover both headers.
  EXPECT_EQ(u32(2), bytes.size());  // the file size
  EXPECT_EQ(u32(18), 61u);          // width
  EXPECT_EQ(u32(22), 61u);          // height
  EXPECT_EQ(u32(30), 0u);           // no compression
  QImage read;
  ASSERT_TRUE(
      read.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "BMP"));
  EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), d.canvas.image());
  // The drawing was made highlighted, so its frame, corner (0, 0) included, is red.
  EXPECT_EQ(d.at(0, 0), qRgb(255, 0, 0));  // the focused drawing's red frame
}

}  // namespace
}  // namespace helvor
