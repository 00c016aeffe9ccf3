// helvor-cli print read back by poppler: the page count, page size, orientation and title
// of every layout (pdfinfo), and the drawing where the layout puts it on each page
// (pdftoppm); the PNG export at the size of the screen's drawing; and the bad inputs that
// must end with a clear message and leave the dial file as it was.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/raster/raster_canvas.h"
#include "drawing/vector/vector_export.h"
#include "print/printing.h"
#include "support/child_process.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"
#include "ui/model/model.h"

#ifndef HELVOR_CLI
#error "HELVOR_CLI must name the helvor-cli program"
#endif

namespace helvor {
namespace {

namespace fs = std::filesystem;

const std::string kFixtures = std::string(HELVOR_SOURCE_DIR) + "/tests/print/fixtures/";
const std::string kWide = kFixtures + "wide200x100.hvd";  // 200 mm wide, 100 mm high
const std::string kTall = kFixtures + "tall100x200.hvd";  // 100 mm wide, 200 mm high
const std::string kSquare = std::string(HELVOR_SOURCE_DIR) + "/tests/cli/fixtures/horizontal45.hvd";

// The page size line of pdfinfo for A4 and Letter, in points.
const std::string kA4Portrait = "595 x 842 pts (A4)";
const std::string kA4Landscape = "842 x 595 pts (A4)";
const std::string kLetterPortrait = "612 x 792 pts (letter)";

// Where the ink of a rendered page lies, below the page header.
struct InkBox {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; right < left when blank
  int pageWidth = 0, pageHeight = 0;
  bool blank() const { return right < left; }
  double centreX() const { return (left + right) / 2.0; }
  int width() const { return right - left + 1; }
};

class PrintPdfTest : public ::testing::Test {
 protected:
  test::ChildRun run(std::vector<std::string> args) {
    args.insert(args.begin(), HELVOR_CLI);
    return test::runChild(args, temp.folder());
  }
  // The dial copied as cadran.hvd, so that its jobs are titled "cadran".
  std::string asCadran(const std::string& fixture) {
    const std::string path = temp.path("cadran.hvd");
    fs::copy_file(fixture, path, fs::copy_options::overwrite_existing);
    return path;
  }
  // pdfinfo's value of a field ("Pages", "Page size", "Title").
  std::string info(const std::string& pdf, const std::string& field) {
    const test::ChildRun r = test::runChild({"pdfinfo", pdf}, temp.folder());
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string key = field + ":";
    const std::size_t at =
        r.out.find("\n" + key) != std::string::npos ? r.out.find("\n" + key) + 1 : r.out.find(key);
    if (at == std::string::npos) return {};
    std::size_t start = r.out.find_first_not_of(' ', at + key.size());
    const std::size_t end = r.out.find('\n', start);
    return r.out.substr(start, end - start);
  }
  // Page `page` rendered at 36 dots per inch in grey, and the box of its dark pixels below
  // the header's three text lines (the top 7 % of the page).
  InkBox inkBelowHeader(const std::string& pdf, int page) {
    const std::string prefix = temp.path("page");
    const std::string number = std::to_string(page);
    const test::ChildRun r = test::runChild(
        {"pdftoppm", "-r", "36", "-gray", "-f", number, "-l", number, "-singlefile", pdf, prefix},
        temp.folder());
    EXPECT_EQ(r.status, 0) << r.err;
    const QImage image(QString::fromStdString(prefix + ".pgm"));
    InkBox box;
    box.pageWidth = image.width();
    box.pageHeight = image.height();
    box.left = image.width();
    box.top = image.height();
    const int headerBottom = static_cast<int>(0.07 * image.height());
    for (int y = headerBottom; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 128) {
          box.left = std::min(box.left, x);
          box.right = std::max(box.right, x);
          box.top = std::min(box.top, y);
          box.bottom = std::max(box.bottom, y);
        }
    return box;
  }

  test::TempFolder temp;
};

TEST_F(PrintPdfTest, EveryLayoutHasItsPagesOrientationAndTitle) {
  struct Case {
    std::string fixture, layout;
    int pages;  // 0: not checked (the listing's depends on its text)
    std::string pageSize, title;
  };
  const std::vector<Case> cases{
      {kWide, "listing", 0, kA4Portrait, "cadran"}, {kWide, "half", 1, kA4Portrait, "cadran_0"},
      {kWide, "page", 1, kA4Landscape, "cadran_1"}, {kWide, "two", 2, kA4Portrait, "cadran_2"},
      {kWide, "four", 4, kA4Landscape, "cadran_4"}, {kTall, "half", 1, kA4Landscape, "cadran_0"},
      {kTall, "page", 1, kA4Portrait, "cadran_1"},  {kTall, "two", 2, kA4Portrait, "cadran_2"},
      {kSquare, "two", 2, kA4Portrait, "cadran_2"}, {kSquare, "four", 4, kA4Portrait, "cadran_4"},
  };
  for (const Case& c : cases) {
    const std::string what = fs::path(c.fixture).filename().string() + " " + c.layout;
    const std::string pdf = temp.path(c.layout + ".pdf");
    const test::ChildRun r = run({"print", asCadran(c.fixture), "--layout", c.layout, "--pdf", pdf});
    ASSERT_EQ(r.status, 0) << what << ": " << r.err;
    if (c.pages > 0) {
      EXPECT_EQ(info(pdf, "Pages"), std::to_string(c.pages)) << what;
    }
    EXPECT_EQ(info(pdf, "Page size"), c.pageSize) << what;
    EXPECT_EQ(info(pdf, "Title"), c.title) << what;
  }
}

TEST_F(PrintPdfTest, LetterPaperAndADialWithoutAKnownNameKeepTheFileName) {
  const std::string pdf = temp.path("lettre.pdf");
  const test::ChildRun r = run({"print", kSquare, "--layout", "page", "--pdf", pdf, "--paper", "Letter"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(info(pdf, "Page size"), kLetterPortrait);
  EXPECT_EQ(info(pdf, "Title"), "horizontal45_1");
}

// "print --paper" takes the sheets that "render --pdf-paper" takes, in any letter case.
TEST_F(PrintPdfTest, PrintTakesThePapersOfTheTrueScaleDrawing) {
  struct Case {
    const char* paper;
    const char* pageSize;
  };
  for (const Case c : {Case{"A3", "842 x 1191 pts (A3)"}, Case{"a4", kA4Portrait.c_str()},
                       Case{"letter", kLetterPortrait.c_str()}}) {
    SCOPED_TRACE(c.paper);
    const std::string pdf = temp.path(std::string("papier_") + c.paper + ".pdf");
    const test::ChildRun r = run({"print", kSquare, "--layout", "page", "--pdf", pdf, "--paper", c.paper});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(info(pdf, "Page size"), c.pageSize);
  }
  const test::ChildRun b5 =
      run({"print", kSquare, "--layout", "page", "--pdf", temp.path("b5.pdf"), "--paper", "B5"});
  EXPECT_EQ(b5.status, 2);
  EXPECT_NE(b5.err.find("--paper takes A4, A3 or Letter"), std::string::npos) << b5.err;
}

TEST_F(PrintPdfTest, HalfFormatOfATallDialIsCentredInTheLeftHalf) {
  const std::string pdf = temp.path("demi.pdf");
  ASSERT_EQ(run({"print", kTall, "--layout", "half", "--pdf", pdf}).status, 0);
  const InkBox ink = inkBelowHeader(pdf, 1);
  ASSERT_FALSE(ink.blank());
  ASSERT_GT(ink.pageWidth, ink.pageHeight);
  EXPECT_LT(ink.right, ink.pageWidth / 2);
  EXPECT_NEAR(ink.centreX(), ink.pageWidth / 4.0, 0.02 * ink.pageWidth);
  // It fills the height below the header: 200 mm high on a page 210 mm high.
  EXPECT_GT(ink.bottom - ink.top, 0.8 * ink.pageHeight);
}

TEST_F(PrintPdfTest, HalfFormatOfAWideDialIsCentredInTheUpperHalf) {
  const std::string pdf = temp.path("demi.pdf");
  ASSERT_EQ(run({"print", kWide, "--layout", "half", "--pdf", pdf}).status, 0);
  const InkBox ink = inkBelowHeader(pdf, 1);
  ASSERT_FALSE(ink.blank());
  EXPECT_LT(ink.bottom, ink.pageHeight / 2);
  EXPECT_NEAR(ink.centreX(), ink.pageWidth / 2.0, 0.02 * ink.pageWidth);
  EXPECT_GT(ink.width(), 0.9 * ink.pageWidth);
}

TEST_F(PrintPdfTest, FullPageFillsTheWidthCentred) {
  const std::string pdf = temp.path("plein.pdf");
  ASSERT_EQ(run({"print", kWide, "--layout", "page", "--pdf", pdf}).status, 0);
  const InkBox ink = inkBelowHeader(pdf, 1);
  EXPECT_NEAR(ink.centreX(), ink.pageWidth / 2.0, 0.02 * ink.pageWidth);
  EXPECT_GT(ink.width(), 0.9 * ink.pageWidth);
}

TEST_F(PrintPdfTest, EnlargedLayoutsPutAnEqualPartOfTheDrawingOnEverySheet) {
  for (const auto& [layout, sheets] : std::vector<std::pair<std::string, int>>{{"two", 2}, {"four", 4}}) {
    const std::string pdf = temp.path(layout + ".pdf");
    ASSERT_EQ(run({"print", kWide, "--layout", layout, "--pdf", pdf}).status, 0);
    const InkBox first = inkBelowHeader(pdf, 1);
    for (int sheet = 1; sheet <= sheets; ++sheet) {
      const InkBox ink = inkBelowHeader(pdf, sheet);
      ASSERT_FALSE(ink.blank()) << layout << " sheet " << sheet;
      EXPECT_GT(ink.width(), 0.9 * ink.pageWidth) << layout << " sheet " << sheet;
      EXPECT_NEAR(ink.centreX(), ink.pageWidth / 2.0, 0.02 * ink.pageWidth) << layout << " sheet " << sheet;
      EXPECT_NEAR(ink.width(), first.width(), 2) << layout << " sheet " << sheet;
    }
  }
}

// The drawing is painted as lines and outlines at the printer's resolution: no layout
// embeds an image of it.
TEST_F(PrintPdfTest, TheDrawingIsVectorInEveryLayout) {
  for (const std::string layout : {"listing", "half", "page", "two", "four"}) {
    const std::string pdf = temp.path(layout + ".pdf");
    ASSERT_EQ(run({"print", kWide, "--layout", layout, "--pdf", pdf}).status, 0);
    const test::ChildRun r = test::runChild({"pdfimages", "-list", pdf}, temp.folder());
    ASSERT_EQ(r.status, 0) << r.err;
    // pdfimages lists a header of two lines, then one line per image: "page num type width height ...".
    std::istringstream lines(r.out);
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    while (std::getline(lines, line)) {
      std::istringstream fields(line);
      int page = 0, number = 0, width = 0, height = 0;
      std::string type;
      fields >> page >> number >> type >> width >> height;
      EXPECT_LE(std::max(width, height), 4) << layout << ": " << line;
    }
  }
}

TEST_F(PrintPdfTest, TheListingHasTheDrawingAtTheTopRightOfItsFirstPage) {
  const std::string pdf = temp.path("liste.pdf");
  ASSERT_EQ(run({"print", kWide, "--layout", "listing", "--pdf", pdf}).status, 0);
  const InkBox ink = inkBelowHeader(pdf, 1);
  // The text starts at the left margin, the drawing ends at the right one.
  EXPECT_LT(ink.left, 0.1 * ink.pageWidth);
  EXPECT_GT(ink.right, 0.9 * ink.pageWidth);
  // The last page holds the end of the report: no drawing reaches its right margin.
  const int pages = std::stoi(info(pdf, "Pages"));
  ASSERT_GE(pages, 2);
  EXPECT_LT(inkBelowHeader(pdf, pages).right, 0.9 * ink.pageWidth);
}

TEST_F(PrintPdfTest, BadOutputsAndMissingDrawingsEndWithAClearMessage) {
  const std::string dial = asCadran(kWide);
  const std::string before = test::readFile(dial);

  // A folder that does not exist.
  test::ChildRun r = run({"print", dial, "--layout", "page", "--pdf", "/nulle/part/cadran.pdf"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("Erreur...: /nulle/part/cadran.pdf : No such file or directory"), std::string::npos)
      << r.err;
  // A folder in place of the file.
  r = run({"print", dial, "--layout", "listing", "--pdf", temp.folder()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(temp.folder() + " : "), std::string::npos) << r.err;
  // A queue that does not exist.
  r = run({"print", dial, "--layout", "four", "--printer", "helvor-pas-de-file"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("no printer queue named helvor-pas-de-file"), std::string::npos) << r.err;
  EXPECT_EQ(test::readFile(dial), before);

  // A dial whose last command cannot be computed (no gnomon height): no drawing to print.
  std::string noGnomon = before;
  noGnomon.replace(noGnomon.find("10 'Hauteur du gnomon"), 2, "");
  temp.write("sans_gnomon.hvd", noGnomon);
  r = run({"print", temp.path("sans_gnomon.hvd"), "--layout", "half", "--pdf", temp.path("x.pdf")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Erreur...: Il n'y a pas de graphique à imprimer"), std::string::npos) << r.err;
  // Its data can still be listed.
  r = run({"print", temp.path("sans_gnomon.hvd"), "--layout", "listing", "--pdf", temp.path("x.pdf")});
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(PrintPdfTest, AStripOfADialStaysWholeOnItsPages) {
  // 5000 mm wide and 1 mm high: the height would round to less than the margins.
  std::string strip = test::readFile(kWide);
  strip.replace(strip.find("100 'Hauteur du cadran"), 3, "1");
  strip.replace(strip.find("200 'Largeur du cadran"), 3, "5000");
  temp.write("bande.hvd", strip);
  for (const auto& [layout, sheets] : std::vector<std::pair<std::string, int>>{{"page", 1}, {"four", 4}}) {
    const std::string pdf = temp.path(layout + ".pdf");
    const test::ChildRun r = run({"print", temp.path("bande.hvd"), "--layout", layout, "--pdf", pdf});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(info(pdf, "Pages"), std::to_string(sheets));
    EXPECT_EQ(info(pdf, "Page size"), kA4Landscape);
    const InkBox ink = inkBelowHeader(pdf, 1);
    ASSERT_FALSE(ink.blank());
    EXPECT_GT(ink.left, 0);
    EXPECT_LT(ink.right, ink.pageWidth - 1);
  }
}

// A dial file opened in the program's model, shown on a raster canvas.
struct OpenedDial {
  explicit OpenedDial(const std::string& file) {
    model.start({});
    model.dialFile().shareWithOtherPrograms();
    EXPECT_TRUE(model.dialFile().readDataFile(file)) << file;
  }
  test::TempFolder folder;
  test::RecordingHost host;
  RasterCanvas canvas;
  Model model{host, canvas, folder.folder()};
};

// Printers of 12, 72 and 2400 dots per inch: at 12, "X" at 14 points is under half the
// drawing's margin high, yet each bitmap pixel still takes one printer pixel; at every
// resolution every sheet is printed and the screen's drawing is left alone.
TEST(PrinterResolutions, PrintEverySheetAndLeaveTheScreenAlone) {
  for (const int dpi : {12, 72, 2400}) {
    OpenedDial dial(kWide);
    auto& [folder, host, canvas, model] = dial;
    const QImage screen = canvas.image().copy();
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(folder.path("grossier.pdf")));
    printer.setResolution(dpi);
    Printing printing(model, canvas, printer);
    printing.commands().N4formats1Click();
    EXPECT_EQ(printing.commands().lastOutcome(), PrintOutcome::Printed) << dpi;
    EXPECT_TRUE(host.boxes.empty()) << dpi;
    EXPECT_EQ(canvas.image(), screen) << dpi;
    EXPECT_FALSE(model.state().modified);
    const test::ChildRun r = test::runChild({"pdfinfo", folder.path("grossier.pdf")}, folder.folder());
    EXPECT_NE(r.out.find("Pages:           4"), std::string::npos) << dpi << r.out;
  }
}

// The 200 x 100 mm dial with another size, written beside the test.
std::string resizedDial(test::TempFolder& folder, const std::string& width, const std::string& height) {
  std::string text = test::readFile(kWide);
  text.replace(text.find("100 'Hauteur du cadran"), 3, height);
  text.replace(text.find("200 'Largeur du cadran"), 3, width);
  const std::string path = folder.path("cadran-" + width + "x" + height + ".hvd");
  folder.write("cadran-" + width + "x" + height + ".hvd", text);
  return path;
}

// Bad input on "Imprimer en &vraie grandeur...": a dial of a tenth of a millimetre prints
// on one sheet; one of 20 m would need more than a thousand sheets and paper of 30 mm
// leaves no room inside the borders: both are refused with a clear message before any page;
// printers of 72 and 2400 dots per inch print every sheet; an output that cannot be written
// is named with the reason; a cancelled print dialog prints nothing.  Never is the dial
// changed nor the screen's drawing touched.
TEST(TrueSizePrintBadInput, EndsWithASensibleResultOrAClearMessage) {
  struct Case {
    const char* name;
    const char* width;
    const char* height;
    QSizeF paperMm;  // empty: A4
    int dpi;
    bool writable;
    bool confirmed;
    PrintOutcome outcome;
    const char* pages;    // pdfinfo's count when printed
    const char* message;  // part of the error box, when refused
  };
  const Case cases[] = {
      {"a tenth of a millimetre", "0.1", "0.1", {}, 1200, true, true, PrintOutcome::Printed, "2", ""},
      {"twenty metres",
       "20000",
       "20000",
       {},
       1200,
       true,
       true,
       PrintOutcome::Failed,
       "",
       "plus de 1000 feuilles"},
      {"paper of 30 mm",
       "200",
       "100",
       {30, 30},
       1200,
       true,
       true,
       PrintOutcome::Failed,
       "",
       "est trop petit"},
      {"72 dpi", "200", "100", {}, 72, true, true, PrintOutcome::Printed, "2", ""},
      {"2400 dpi", "200", "100", {}, 2400, true, true, PrintOutcome::Printed, "2", ""},
      {"unwritable output", "200", "100", {}, 1200, false, true, PrintOutcome::Failed, "", "/no/such/folder"},
      {"cancelled dialog", "200", "100", {}, 1200, true, false, PrintOutcome::Cancelled, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder files;
    OpenedDial dial(resizedDial(files, c.width, c.height));
    auto& [folder, host, canvas, model] = dial;
    ASSERT_TRUE(model.state().solutionValid);
    const QImage screen = canvas.image().copy();
    const double width = model.state().dialXMax - model.state().dialXMin;
    const std::string pdf = c.writable ? folder.path("vraie.pdf") : "/no/such/folder/vraie.pdf";
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setResolution(c.dpi);
    if (!c.paperMm.isEmpty()) printer.setPageSize(QPageSize(c.paperMm, QPageSize::Millimeter));
    host.printAnswer = c.confirmed;
    Printing printing(model, canvas, printer);
    printing.commands().VraieGrandeur1Click();
    EXPECT_EQ(printing.commands().lastOutcome(), c.outcome);
    if (c.outcome == PrintOutcome::Printed) {
      EXPECT_TRUE(host.boxes.empty());
      const test::ChildRun r = test::runChild({"pdfinfo", pdf}, folder.folder());
      EXPECT_NE(r.out.find(std::string("Pages:           ") + c.pages + "\n"), std::string::npos) << r.out;
    } else if (c.outcome == PrintOutcome::Failed) {
      ASSERT_EQ(host.boxes.size(), 1u);
      EXPECT_NE(host.boxes[0].text.find(c.message), std::string::npos) << host.boxes[0].text;
    } else {
      EXPECT_TRUE(host.boxes.empty());
      EXPECT_FALSE(fs::exists(pdf));
    }
    EXPECT_EQ(canvas.image(), screen);
    EXPECT_FALSE(model.state().modified);
    EXPECT_EQ(model.state().dialXMax - model.state().dialXMin, width);
  }
}

// Where the layout puts the dial's point on its first sheet, in millimetres from the top
// left corner of the paper: the layout's bitmap, each pixel k printer pixels, placed as the
// layout says, a line running through the middle of its pixels; the dial at one scale both
// ways, the one that holds it inside the bitmap's margins, centred in the room left.
QPointF layoutPointOnPaper(QPrinter& printer, DrawingLayout layout, const DialState& s, int margin,
                           Point2 p) {
  const double w = s.dialXMax - s.dialXMin;
  const double h = s.dialYMax - s.dialYMin;
  printer.setPageOrientation(layoutOrientation(layout, w, h) == PageOrientation::Landscape
                                 ? QPageLayout::Landscape
                                 : QPageLayout::Portrait);
  const int lineHeight = QFontMetrics(printingFont(kPrintTextPoints), &printer).height();
  const int k =
      enlargementFactor(QFontMetrics(printingFont(scalingPoints(layout)), &printer).height(), margin);
  const DrawingPlan plan =
      planDrawing(layout, w, h, {printer.width(), printer.height()}, lineHeight, k, margin);
  const PrintedPart& sheet = plan.pages.front();
  const double innerWidth = plan.bitmap.width - 1 - 2 * margin;
  const double innerHeight = plan.bitmap.height - 1 - 2 * margin;
  const double scale = std::max(w / innerWidth, h / innerHeight);
  const double column =
      margin + (innerWidth - w / scale) / 2 + (p.x - s.dialXMin) / scale + 0.5 - sheet.source.x;
  const double row =
      margin + (innerHeight - h / scale) / 2 + (s.dialYMax - p.y) / scale + 0.5 - sheet.source.y;
  const QPoint paint = printer.pageLayout().paintRectPixels(printer.resolution()).topLeft();
  const double mmPerDot = 25.4 / printer.resolution();
  return {(paint.x() + sheet.target.left + k * column) * mmPerDot,
          (paint.y() + sheet.target.top + k * row) * mmPerDot};
}

// The middle of the dark pixels of a page rendered at `dpi` along a horizontal (or
// vertical) stretch of `reachMm` on each side of `at` (mm from the paper's top left).
double inkMiddleAlong(const std::string& pdf, int dpi, QPointF at, bool horizontal, double reachMm,
                      const std::string& folder) {
  const double dotsPerMm = dpi / 25.4;
  const int reach = static_cast<int>(reachMm * dotsPerMm);
  const int x = static_cast<int>(at.x() * dotsPerMm) - (horizontal ? reach : 0);
  const int y = static_cast<int>(at.y() * dotsPerMm) - (horizontal ? 0 : reach);
  const int width = horizontal ? 2 * reach + 1 : 1;
  const int height = horizontal ? 1 : 2 * reach + 1;
  const std::string prefix = folder + "/strip";
  const test::ChildRun r =
      test::runChild({"pdftoppm", "-r", std::to_string(dpi), "-gray", "-f", "1", "-l", "1", "-x",
                      std::to_string(x), "-y", std::to_string(y), "-W", std::to_string(width), "-H",
                      std::to_string(height), "-singlefile", pdf, prefix},
                     folder);
  EXPECT_EQ(r.status, 0) << r.err;
  const QImage image(QString::fromStdString(prefix + ".pgm"));
  double sum = 0, weight = 0;
  for (int i = 0; i < (horizontal ? image.width() : image.height()); ++i) {
    const int grey = qGray(horizontal ? image.pixel(i, 0) : image.pixel(0, i));
    if (grey >= 128) continue;
    sum += i * (255.0 - grey);
    weight += 255.0 - grey;
  }
  if (weight == 0) return NAN;
  const double middle = sum / weight + 0.5;  // pixel centres
  return (horizontal ? x : y) / dotsPerMm + middle / dotsPerMm;
}

// The hour lines of the 200 x 100 mm horizontal dial at latitude 45 degrees, gnomon 10 mm
// high at the origin: the centre is 10 mm south of the foot, at (0, -10); the hour line
// of hour angle t leaves it at tan(a) = sin(45) tan(t) from the noon line, so the 8 h line
// meets the top edge at x = -60 sin(45) tan(60) = -73.48 and the 7 h line the left edge
// at y = -10 + 100 / (sin(45) tan(75)) = 27.9.  Printed on a 600-dpi PDF, each line is
// found where the layout's scale puts it, on the first sheet.
TEST(PrintedScale, HourLineEndsAreWhereTheLayoutsScalePutsThem) {
  OpenedDial dial(kWide);
  auto& [folder, host, canvas, model] = dial;
  const DialState& s = model.state();
  const int margin = model.drawing().view().marginPx();
  const double slope8 = std::sin(45 * M_PI / 180) * std::tan(60 * M_PI / 180);
  const double slope7 = std::sin(45 * M_PI / 180) * std::tan(75 * M_PI / 180);
  for (const DrawingLayout layout : {DrawingLayout::Half, DrawingLayout::Page, DrawingLayout::Four}) {
    const std::string what = std::string(layoutSuffix(layout));
    const std::string pdf = folder.path("echelle" + what + ".pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QPageSize::A4));
    Printing printing(model, canvas, printer);
    printing.commands().printDrawing(layout);
    ASSERT_EQ(printing.commands().lastOutcome(), PrintOutcome::Printed) << what;
    QPrinter same(QPrinter::HighResolution);
    same.setOutputFormat(QPrinter::PdfFormat);
    same.setResolution(600);
    same.setPageSize(QPageSize(QPageSize::A4));
    // The 8 h line one millimetre below the top edge: its x.
    const Point2 on8{-(49 + 10) * slope8, 49};
    const QPointF at8 = layoutPointOnPaper(same, layout, s, margin, on8);
    EXPECT_NEAR(inkMiddleAlong(pdf, 600, at8, true, 2, folder.folder()), at8.x(), 0.2) << what;
    // The 7 h line five millimetres from the left edge: its y.
    const QPointF at7 = layoutPointOnPaper(same, layout, s, margin, {-95, -10 + 95 / slope7});
    EXPECT_NEAR(inkMiddleAlong(pdf, 600, at7, false, 2, folder.folder()), at7.y(), 0.2) << what;
  }
  EXPECT_TRUE(host.boxes.empty());
}

// A page rendered in grey at `dpi`, as the maker's printer would put it on paper.
QImage renderedPage(const std::string& pdf, int page, int dpi, const std::string& folder) {
  const std::string prefix = folder + "/rendu";
  const std::string number = std::to_string(page);
  const test::ChildRun r = test::runChild({"pdftoppm", "-r", std::to_string(dpi), "-gray", "-f", number, "-l",
                                           number, "-singlefile", pdf, prefix},
                                          folder);
  EXPECT_EQ(r.status, 0) << r.err;
  return QImage(QString::fromStdString(prefix + ".pgm"));
}

// The dark runs of a row of pixels: their first and last columns.
std::vector<std::pair<int, int>> darkRuns(const QImage& image, int row) {
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < image.width(); ++x) {
    if (qGray(image.pixel(x, row)) >= 128) continue;
    if (!runs.empty() && runs.back().second == x - 1)
      runs.back().second = x;
    else
      runs.push_back({x, x});
  }
  return runs;
}

// The ruler of the page's lowest 40 mm, from its first millimetre tick to its last, in
// millimetres: the longest chain of dark runs a millimetre apart (within 0.3 mm) along a
// row; 0 when no row has one of ten ticks.
double rulerLengthMm(const QImage& image, int dpi) {
  const double pxPerMm = dpi / 25.4;
  double longest = 0;
  for (int y = image.height() - static_cast<int>(40 * pxPerMm); y < image.height(); ++y) {
    const auto runs = darkRuns(image, y);
    std::size_t start = 0;
    for (std::size_t i = 1; i <= runs.size(); ++i) {
      const auto middle = [&](std::size_t k) { return (runs[k].first + runs[k].second) / 2.0; };
      if (i < runs.size() && std::fabs(middle(i) - middle(i - 1) - pxPerMm) <= 0.3 * pxPerMm) continue;
      if (i - start >= 10) longest = std::max(longest, (middle(i - 1) - middle(start)) / pxPerMm);
      start = i;
    }
  }
  return longest;
}

// The scale check measured from outside: the PDF rendered at 300 dots per inch, the
// ruler's ticks span 100 mm to within 0.2 mm, on the one-page PDF, on the assembly page of the
// PDF on sheets and of the true-size print; without it (--no-ruler), nothing as long.
TEST_F(PrintPdfTest, TheRulerMeasuresOneHundredMillimetres) {
  const std::string dial = asCadran(kTall);  // 100 x 200 mm: narrower than the ruler's line
  const std::string page = temp.path("page.pdf");
  const std::string sheets = temp.path("sheets.pdf");
  const std::string print = temp.path("print.pdf");
  const std::string bare = temp.path("bare.pdf");
  ASSERT_EQ(run({"render", dial, "--pdf", page}).status, 0);
  ASSERT_EQ(run({"render", dial, "--pdf", sheets, "--pdf-paper", "A4"}).status, 0);
  ASSERT_EQ(run({"print", dial, "--layout", "true-size", "--pdf", print}).status, 0);
  ASSERT_EQ(run({"render", dial, "--pdf", bare, "--no-ruler"}).status, 0);
  for (const std::string& pdf : {page, sheets, print})
    EXPECT_NEAR(rulerLengthMm(renderedPage(pdf, 1, 300, temp.folder()), 300), 100, 0.2) << pdf;
  EXPECT_EQ(rulerLengthMm(renderedPage(bare, 1, 300, temp.folder()), 300), 0);
}

// "Imprimer en &vraie grandeur...": the assembly page, then the drawing at 1:1 on sheets of
// the printer's paper.  The 200 x 100 mm dial with its label margins (210.6 x 110.6 mm)
// needs two sheets of A4 upright (186 mm of drawing each, 10 mm repeated) or one lying (273
// x 186 mm): one lying, after the assembly page.
TEST_F(PrintPdfTest, TrueSizePrintHasTheAssemblyPageThenItsSheets) {
  const std::string pdf = temp.path("vraie.pdf");
  const test::ChildRun r = run({"print", asCadran(kWide), "--layout", "true-size", "--pdf", pdf});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(info(pdf, "Pages"), "2");
  EXPECT_EQ(info(pdf, "Page size"), kA4Landscape);
  EXPECT_EQ(info(pdf, "Title"), "cadran_vg");
  // The dial's outline is 200 mm wide on paper.
  const QImage sheet = renderedPage(pdf, 2, 300, temp.folder());
  const int row = sheet.height() / 2;
  const std::vector<std::pair<int, int>> runs = darkRuns(sheet, row);
  ASSERT_GE(runs.size(), 4u);
  // Outer frame, dial outline ... dial outline, outer frame.
  const double outline = (runs[runs.size() - 2].first + runs[runs.size() - 2].second) / 2.0 -
                         (runs[1].first + runs[1].second) / 2.0;
  EXPECT_NEAR(outline * 25.4 / 300, 200, 0.2);
}

// Sheets overlapped at their marks line up: on the first sheet the join tick shows where
// the second sheet's part begins, and every line of the repeated strip lies at the same
// place on both, to within 0.2 mm.
TEST_F(PrintPdfTest, NeighbouringSheetsLineUpWhenOverlappedAtTheMarks) {
  std::string wide = test::readFile(kWide);
  wide.replace(wide.find("200 'Largeur du cadran"), 3, "400");
  temp.write("large.hvd", wide);
  const std::string pdf = temp.path("large.pdf");
  ASSERT_EQ(run({"render", temp.path("large.hvd"), "--pdf", pdf, "--pdf-paper", "A4", "--no-ruler"}).status,
            0);
  constexpr int kDpi = 300;
  const double pxPerMm = kDpi / 25.4;
  const QImage first = renderedPage(pdf, 2, kDpi, temp.folder());
  const QImage second = renderedPage(pdf, 3, kDpi, temp.folder());
  // The marks above the part, 5 mm below the top of the crop marks (the first ink from the
  // paper's top edge): on the first sheet the part's left edge, the join tick and the
  // part's right edge; on the second its left edge first.
  int inkTop = 0;
  while (inkTop < first.height() && darkRuns(first, inkTop).empty()) ++inkTop;
  const int markRow = inkTop + static_cast<int>(5 * pxPerMm);
  const auto marks1 = darkRuns(first, markRow);
  const auto marks2 = darkRuns(second, markRow);
  ASSERT_GE(marks1.size(), 3u);
  ASSERT_GE(marks2.size(), 1u);
  const auto middle = [](const std::pair<int, int>& run) { return (run.first + run.second) / 2.0; };
  const double tick = middle(marks1[1]);
  const double shift = tick - middle(marks2[0]);
  const double right = middle(marks1[2]);
  int compared = 0;
  for (const double down : {0.3, 0.5, 0.7}) {
    const int row = static_cast<int>(down * first.height());
    for (const auto& run : darkRuns(first, row)) {
      const double x = middle(run);
      if (x < tick + pxPerMm || x > right - pxPerMm) continue;
      double nearest = 1e9;
      for (const auto& other : darkRuns(second, row))
        nearest = std::min(nearest, std::fabs(middle(other) + shift - x));
      EXPECT_LE(nearest / pxPerMm, 0.2) << "row " << row << " at " << x / pxPerMm << " mm";
      ++compared;
    }
  }
  EXPECT_GT(compared, 0);
}

TEST_F(PrintPdfTest, UsageErrorsAreRefused) {
  const std::vector<std::vector<std::string>> cases{
      {"print", kWide, "--pdf", temp.path("a.pdf")},  // no layout
      {"print", kWide, "--layout", "half"},           // no destination
      {"print", kWide, "--layout", "half", "--pdf", temp.path("a.pdf"), "--printer", "q"},
      {"print", kWide, "--layout", "demi", "--pdf", temp.path("a.pdf")},
      {"print", kWide, "--layout", "half", "--pdf", temp.path("a.pdf"), "--paper", "B5"},
      {"print", kWide, "--layout", "half", "--pdf", kWide},  // over the dial
      {"render", kWide, "--layout", "half"},
      {"template", kWide, "--paper", "A4"},  // no output
      {"template", kWide, "--paper", "B5", "--pdf", temp.path("a.pdf")},
      {"template", kWide, "--no-ruler", "--pdf", temp.path("a.pdf")},
      {"template", kWide, "--svg-cut-frame", "--svg", temp.path("a.svg")},
      {"render", kWide, "--svg-cut-frame", "--pdf", temp.path("a.pdf")},  // no SVG to cut
  };
  for (const auto& args : cases) {
    const test::ChildRun r = run(args);
    EXPECT_EQ(r.status, 2) << args[3];
    EXPECT_NE(r.err.find("usage:"), std::string::npos) << r.err;
  }
  EXPECT_FALSE(fs::exists(temp.path("a.pdf")));
  EXPECT_FALSE(fs::exists(temp.path("a.svg")));
}

// "helvor-cli template": one page of A4 upright (or of the paper asked for), titled after
// the template, with the 100 mm ruler measuring 100 mm from outside; the SVG and the DXF
// beside it; an output that cannot be written ends with status 2.
TEST_F(PrintPdfTest, TheTemplatesPageHasItsRulerAtTrueSize) {
  const std::string pdf = temp.path("gabarit.pdf");
  const std::string a3 = temp.path("gabarit-a3.pdf");
  const test::ChildRun r = run({"template", kSquare, "--pdf", pdf, "--svg", temp.path("gabarit.svg"), "--dxf",
                                temp.path("gabarit.dxf")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(info(pdf, "Pages"), "1");
  EXPECT_EQ(info(pdf, "Page size"), kA4Portrait);
  EXPECT_EQ(info(pdf, "Title"), "Gabarit du porte-ombre");
  EXPECT_NEAR(rulerLengthMm(renderedPage(pdf, 1, 300, temp.folder()), 300), 100, 0.2);
  EXPECT_TRUE(test::readFile(temp.path("gabarit.svg")).find("id=\"style-triangle\"") != std::string::npos);
  EXPECT_TRUE(test::readFile(temp.path("gabarit.dxf")).ends_with("EOF\r\n"));
  ASSERT_EQ(run({"template", kSquare, "--pdf", a3, "--paper", "a3"}).status, 0);
  EXPECT_EQ(info(a3, "Page size"), "842 x 1191 pts (A3)");
  // The dial's SVG for a cutter: the outer frame in its own layer.
  ASSERT_EQ(run({"render", kSquare, "--svg", temp.path("decoupe.svg"), "--svg-cut-frame"}).status, 0);
  EXPECT_NE(test::readFile(temp.path("decoupe.svg")).find("<g id=\"cut\" inkscape:groupmode=\"layer\""),
            std::string::npos);
  const test::ChildRun refused = run({"template", kSquare, "--svg", temp.path("no/such/folder/g.svg")});
  EXPECT_EQ(refused.status, 2);
  EXPECT_FALSE(refused.err.empty());
}

// The square dial read from its file and shown at 292 x 292 pixels, with the printing of
// the program.
class ShownDial : public ::testing::Test {
 protected:
  void SetUp() override {
    model.start({});
    model.dialFile().shareWithOtherPrograms();
    ASSERT_TRUE(model.dialFile().readDataFile(kSquare));
    ASSERT_TRUE(model.state().solutionValid);
    model.drawing().resizeBitmap(292, 292);
    model.drawDial(false, true, false);
    shown = canvas.image().copy();
  }

  test::TempFolder folder;
  test::RecordingHost host;
  RasterCanvas canvas;
  Model model{host, canvas, folder.folder()};
  QImage shown;
  QPrinter printer;
  Printing printing{model, canvas, printer};
};

// The PNG export writes the drawing as shown: a dial shown at 292 x 292 pixels gives a
// 292 x 292 image, and the screen is left as it was.
TEST_F(ShownDial, ThePngIsTheScreensDrawingAtItsSize) {
  host.saveAnswers.push_back(folder.path("cadran.png"));
  printing.commands().Sauverlimage1Click();
  EXPECT_TRUE(host.boxes.empty());
  const QImage png(QString::fromStdString(folder.path("cadran.png")));
  EXPECT_EQ(png.width(), 292);
  EXPECT_EQ(png.height(), 292);
  EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), shown.convertToFormat(QImage::Format_RGB32));
  EXPECT_FALSE(model.state().modified);

  // A folder that does not exist: the system's reason.
  host.saveAnswers.push_back(folder.path("nulle/part.png"));
  printing.commands().Sauverlimage1Click();
  EXPECT_EQ(host.boxTexts(),
            std::vector<std::string>{folder.path("nulle/part.png") + " : No such file or directory"});
}

// "Enregistrer le &Graphique" under an SVG or a PDF name writes the true-scale drawing,
// whatever the window's size, and leaves the screen's drawing as it was.
TEST_F(ShownDial, SvgAndPdfNamesGiveTheTrueScaleDrawing) {
  host.saveAnswers.push_back(folder.path("cadran.svg"));
  printing.commands().Sauverlimage1Click();
  host.saveAnswers.push_back(folder.path("cadran.pdf"));
  printing.commands().Sauverlimage1Click();
  EXPECT_TRUE(host.boxes.empty()) << host.boxTexts().front();
  const VectorDocument svg = svgDocument(model.drawing());
  ASSERT_TRUE(svg.ok());
  EXPECT_EQ(test::readFile(folder.path("cadran.svg")), svg.bytes.toStdString());
  EXPECT_TRUE(test::readFile(folder.path("cadran.pdf")).starts_with("%PDF-"));
  EXPECT_EQ(canvas.image().convertToFormat(QImage::Format_RGB32),
            shown.convertToFormat(QImage::Format_RGB32));
  EXPECT_FALSE(model.state().modified);

  host.saveAnswers.push_back(folder.path("nulle/part.svg"));
  printing.commands().Sauverlimage1Click();
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_TRUE(host.boxes[0].text.starts_with(folder.path("nulle/part.svg") + " : ")) << host.boxes[0].text;
}

}  // namespace
}  // namespace helvor
