// The print commands and the PNG export driven through the program's model, on a printer
// that records what reaches it: the checks and their messages, the job titles and
// orientations, the headers and lines of the listing, the sheets of the enlarged layouts,
// the failures of a printer or a file, and the screen's drawing brought back after every
// job with the dial never marked modified.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "model/program_fixture.h"
#include "ui/model/print_commands.h"

namespace helvor {
namespace {

using test::Program;

// A printer whose page is 2000 x 2800 pixels in portrait, on which "X" is 2.5 pixels wide
// and 4 high per point: at 10 points L = 40 and six "X" are 150 pixels; k is 40 / 20 = 2
// at 10 points and 56 / 20 = 2.8, so 3, at 14 points.
class RecordingPrinter : public PrinterPort, public DrawingImageWriter {
 public:
  struct Text {
    int page, x, y;
    std::string text;
  };
  struct Sheet {
    int page;
    BitmapPart part;
    PageRect target;
    int bitmapWidth, bitmapHeight;  // the bitmap the drawing is laid out as
  };

  explicit RecordingPrinter(const test::RecordingCanvas& canvas) : canvas_(canvas) {}
  // The screen's width, to see that printing leaves its bitmap alone.
  void rememberScreen() { screenWidth_ = canvas_.width; }
  bool screenResizedWhilePrinting = false;

  // Scripted behaviour.
  bool beginAccepted = true;
  bool endAccepted = true;
  double unitsPerPoint = 4;  // text height per point
  std::optional<std::string> pngError;

  // What reached the printer.
  std::vector<std::string> titles;
  std::vector<PageOrientation> orientations;
  int pages = 0;
  int ended = 0;
  std::vector<Text> texts;
  std::vector<Sheet> sheets;
  std::vector<std::string> pngs;
  std::vector<std::string> svgs;
  std::vector<std::string> pdfs;
  std::vector<bool> trueSizeScaleChecks;                          // of each true-size job
  std::vector<bool> fileScaleChecks;                              // of each SVG or PDF file
  std::vector<std::pair<std::string, TemplateFormat>> templates;  // each template written
  std::optional<std::string> templateRefusal;                     // what writing one answers

  bool beginDocument(const std::string& title, PageOrientation orientation) override {
    titles.push_back(title);
    orientations.push_back(orientation);
    landscape_ = orientation == PageOrientation::Landscape;
    if (!beginAccepted) return false;
    pages = 1;
    return true;
  }
  PageSize pageSize() override { return landscape_ ? PageSize{2800, 2000} : PageSize{2000, 2800}; }
  TextExtent textExtent(const std::string& text, int points) override {
    const double width = 2.5 * points * static_cast<double>(text.size());
    return {static_cast<int>(width), static_cast<int>(unitsPerPoint * points)};
  }
  void newPage() override { ++pages; }
  void printText(int x, int y, const std::string& text) override { texts.push_back({pages, x, y, text}); }
  void printDrawing(const BitmapSize& bitmap, const BitmapPart& part, const PageRect& target) override {
    sheets.push_back({pages, part, target, bitmap.width, bitmap.height});
    screenResizedWhilePrinting = screenResizedWhilePrinting || canvas_.width != screenWidth_;
  }
  bool endDocument() override {
    ++ended;
    return endAccepted;
  }
  std::string failure() const override { return "/nulle/part/cadran.pdf : Permission denied"; }
  std::optional<std::string> writeDrawingPng(const std::string& path) override {
    pngs.push_back(path);
    return pngError;
  }
  bool printTrueSize(const std::string& title, bool scaleCheck) override {
    titles.push_back(title);
    trueSizeScaleChecks.push_back(scaleCheck);
    return beginAccepted;
  }
  std::optional<std::string> writeDrawingSvg(const std::string& path, bool scaleCheck) override {
    svgs.push_back(path);
    fileScaleChecks.push_back(scaleCheck);
    return std::nullopt;
  }
  std::optional<std::string> writeDrawingPdf(const std::string& path, bool scaleCheck) override {
    pdfs.push_back(path);
    fileScaleChecks.push_back(scaleCheck);
    return std::nullopt;
  }
  std::optional<std::string> writeTemplate(const std::string& path, TemplateFormat format) override {
    templates.push_back({path, format});
    return templateRefusal;
  }

  // The texts of the listing, the headers left out.
  std::vector<std::string> listingLines() const {
    std::vector<std::string> lines;
    for (const Text& t : texts)
      if (t.x == 150) lines.push_back(t.text);
    return lines;
  }

 private:
  const test::RecordingCanvas& canvas_;
  int screenWidth_ = 0;
  bool landscape_ = false;
};

// A 200 x 100 mm horizontal dial, drawn on screen and saved as cadran.hvd.
class PrintCommandsTest : public ::testing::Test {
 protected:
  PrintCommandsTest() : printer(p.canvas), commands(*p.model, printer, printer) {
    p.start();
    p.typeRectangularHorizontalDial("100", "200");
    p.model->Memo2Change("Cadran du jardin\r\nsur le mur sud");
    p.dialog().Button1Click();
    p.host.saveAnswers.push_back(p.folder.path("cadran.hvd"));
    p.model->Sauver1Click();
    screenWidth = p.canvas.width;
    screenHeight = p.canvas.height;
    title = p.host.title;
    p.host.clear();
    p.host.saveRequests.clear();
    p.host.repaints = 0;
    printer.rememberScreen();
  }

  // The screen's drawing untouched, the dial unchanged.
  void expectScreenAndDialAsBefore() {
    EXPECT_FALSE(printer.screenResizedWhilePrinting);
    EXPECT_EQ(p.canvas.width, screenWidth);
    EXPECT_EQ(p.canvas.height, screenHeight);
    EXPECT_TRUE(p.state().solutionValid);
    EXPECT_FALSE(p.state().modified);
    EXPECT_EQ(p.host.title, title);
  }

  Program p;
  RecordingPrinter printer;
  PrintCommands commands;
  int screenWidth = 0, screenHeight = 0;
  std::string title;
};

bool contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(PrintCommandsTest, EveryJobIsTitledAfterTheDialsFileAndItsLayout) {
  struct Case {
    void (PrintCommands::*command)();
    const char* title;
  };
  const std::vector<Case> cases{{&PrintCommands::Imprimer1Click, "cadran"},
                                {&PrintCommands::DemiFormat1Click, "cadran_0"},
                                {&PrintCommands::PleinFormat1Click, "cadran_1"},
                                {&PrintCommands::N2formats1Click, "cadran_2"},
                                {&PrintCommands::N4formats1Click, "cadran_4"}};
  for (const Case& c : cases) {
    (commands.*c.command)();
    EXPECT_EQ(printer.titles.back(), c.title);
    EXPECT_TRUE(commands.lastJobPrinted()) << c.title;
    expectScreenAndDialAsBefore();
  }
  EXPECT_TRUE(p.host.boxes.empty());
  // A new dial without a file: the suffix alone.
  p.state().currentFileName.clear();
  commands.DemiFormat1Click();
  EXPECT_EQ(printer.titles.back(), "_0");
}

TEST_F(PrintCommandsTest, TwoFormatsOfAWideDialArePortraitSheetsSharingTheMiddleColumn) {
  commands.N2formats1Click();
  ASSERT_EQ(printer.orientations.back(), PageOrientation::Portrait);
  ASSERT_EQ(printer.sheets.size(), 2u);
  const RecordingPrinter::Sheet& left = printer.sheets[0];
  const RecordingPrinter::Sheet& right = printer.sheets[1];
  EXPECT_EQ(left.page, 1);
  EXPECT_EQ(right.page, 2);
  EXPECT_EQ(printer.pages, 2);
  // The bitmap has an odd width 2n - 1; each sheet holds n columns, column n - 1 on both.
  const int w = left.bitmapWidth;
  EXPECT_EQ(w % 2, 1);
  EXPECT_EQ(left.part, (BitmapPart{0, 0, w / 2 + 1, left.bitmapHeight}));
  EXPECT_EQ(right.part, (BitmapPart{w / 2, 0, w / 2 + 1, left.bitmapHeight}));
  // k = 3 at 14 points: each bitmap pixel is 3 x 3 printer pixels, and the sheet fits the
  // page beside its half-letter margins.
  EXPECT_EQ(left.target.width, 3 * (w / 2 + 1));
  EXPECT_GE(left.target.left, 0);
  EXPECT_LE(left.target.left + left.target.width, 2000);
  EXPECT_GE(left.target.top, 3 * 40);
  // Each sheet under its own header.
  EXPECT_TRUE(contains(std::vector<std::string>{printer.texts[0].text}, "cadran.hvd    1/2"));
  const auto header2 =
      std::find_if(printer.texts.begin(), printer.texts.end(),
                   [](const RecordingPrinter::Text& t) { return t.text == "cadran.hvd    2/2"; });
  ASSERT_NE(header2, printer.texts.end());
  EXPECT_EQ(header2->page, 2);
  EXPECT_EQ(header2->y, 40);
  expectScreenAndDialAsBefore();
  // The drawing is painted at the printer's resolution: the screen's bitmap is neither
  // resized nor redrawn.
  EXPECT_EQ(p.host.repaints, 0);
}

TEST_F(PrintCommandsTest, HeadersEndThreeLettersBeforeTheirColumnWithTheDateBelow) {
  commands.PleinFormat1Click();  // 200 x 100: landscape, one column
  ASSERT_EQ(printer.orientations.back(), PageOrientation::Landscape);
  ASSERT_GE(printer.texts.size(), 2u);
  const RecordingPrinter::Text& name = printer.texts[0];
  const RecordingPrinter::Text& date = printer.texts[1];
  EXPECT_EQ(name.text, "cadran.hvd    1/1");
  EXPECT_EQ(name.y, 40);
  EXPECT_EQ(name.x + static_cast<int>(25 * name.text.size()), 2800 - 3 * 25);
  EXPECT_EQ(date.text, "17 décembre 2025 12:00:00");
  EXPECT_EQ(date.y, 80);
  EXPECT_EQ(date.x + static_cast<int>(25 * date.text.size()), 2800 - 3 * 25);
}

TEST_F(PrintCommandsTest, ListingPrintsTheDataTheCommentsAndTheReportWithTheDrawingTopRight) {
  commands.Imprimer1Click();
  EXPECT_EQ(printer.orientations.back(), PageOrientation::Portrait);
  const std::vector<std::string>& data = p.model->dialFile().dataLines();
  const std::vector<std::string> report = memoLines(p.model->reportMemo());
  const std::vector<std::string> lines = printer.listingLines();
  ASSERT_GT(data.size(), 10u);
  // The value lines (not the file header), one blank line (the listing is longer than the
  // drawing is high), the two comment lines, a blank line and the report.
  std::vector<std::string> expected(data.begin() + 1, data.end());
  expected.insert(expected.end(), {"", "Cadran du jardin", "sur le mur sud", ""});
  expected.insert(expected.end(), report.begin(), report.end());
  EXPECT_EQ(lines, expected);
  // Line 1 four lines down; 65 lines a page, so the pages are counted as such.
  const auto first = std::find_if(printer.texts.begin(), printer.texts.end(),
                                  [](const RecordingPrinter::Text& t) { return t.x == 150; });
  EXPECT_EQ(first->y, 160);
  const int pageCount = (static_cast<int>(expected.size()) + 1 + 64) / 65;
  EXPECT_EQ(printer.pages, pageCount);
  EXPECT_EQ(printer.texts[0].text, "cadran.hvd    1/" + std::to_string(pageCount));
  // The drawing: at the top right of page 1, level with the first line, a whole multiple
  // of its bitmap.
  ASSERT_EQ(printer.sheets.size(), 1u);
  const RecordingPrinter::Sheet& drawing = printer.sheets[0];
  EXPECT_EQ(drawing.page, 1);
  EXPECT_EQ(drawing.target.left + drawing.target.width, 2000 - 150);
  EXPECT_EQ(drawing.target.top, 160);
  EXPECT_EQ(drawing.target.width, 2 * drawing.bitmapWidth);
  EXPECT_EQ(drawing.target.height, 2 * drawing.bitmapHeight);
  // In the right half of the page.
  EXPECT_GE(drawing.target.left, 1000);
  expectScreenAndDialAsBefore();
}

TEST_F(PrintCommandsTest, AListingWithoutADrawingHasNoImageAndLeavesTheScreenAlone) {
  p.type("Cote", "150");  // the drawing no longer matches: it is blanked
  p.dialog().click("Rectg");
  ASSERT_FALSE(p.state().solutionValid);
  const int resizes = p.canvas.resizes;
  commands.Imprimer1Click();
  EXPECT_TRUE(commands.lastJobPrinted());
  EXPECT_TRUE(printer.sheets.empty());
  EXPECT_EQ(p.canvas.resizes, resizes);
  const std::vector<std::string> lines = printer.listingLines();
  EXPECT_TRUE(contains(lines, "Cadran du jardin"));
}

TEST_F(PrintCommandsTest, NothingToPrintOrSaveIsRefusedWithItsMessage) {
  p.type("Cote", "150");
  p.dialog().click("Rectg");
  ASSERT_FALSE(p.state().solutionValid);
  for (auto command : {&PrintCommands::DemiFormat1Click, &PrintCommands::PleinFormat1Click,
                       &PrintCommands::N2formats1Click, &PrintCommands::N4formats1Click}) {
    (commands.*command)();
    ASSERT_EQ(p.host.boxes.size(), 1u);
    EXPECT_EQ(p.host.boxes[0].caption, "Erreur...");
    EXPECT_EQ(p.host.boxes[0].text, "Il n'y a pas de graphique à imprimer");
    EXPECT_EQ(p.host.boxes[0].icon, MsgIcon::Error);
    EXPECT_EQ(p.host.boxes[0].helpContext, 7);
    EXPECT_EQ(commands.lastOutcome(), PrintOutcome::Refused);
    p.host.clear();
  }
  commands.Sauverlimage1Click();
  EXPECT_EQ(p.host.boxTexts(), std::vector<std::string>{"Il n'y a pas de graphique à sauver"});
  EXPECT_TRUE(p.host.saveRequests.empty());
  EXPECT_TRUE(printer.titles.empty());

  Program empty;
  empty.start();
  RecordingPrinter printer2(empty.canvas);
  PrintCommands commands2(*empty.model, printer2, printer2);
  commands2.Imprimer1Click();
  EXPECT_EQ(empty.host.boxTexts(), std::vector<std::string>{"Il n'y a pas d'information à imprimer"});
  EXPECT_TRUE(printer2.titles.empty());
}

TEST_F(PrintCommandsTest, TheDesktopDialPrintsNothingButSavesItsImage) {
  p.state().desktopMode = true;
  commands.Imprimer1Click();
  commands.N4formats1Click();
  EXPECT_TRUE(printer.titles.empty());
  EXPECT_TRUE(p.host.boxes.empty());
  p.host.saveAnswers.push_back(p.folder.path("bureau.png"));
  commands.Sauverlimage1Click();
  EXPECT_EQ(printer.pngs, std::vector<std::string>{p.folder.path("bureau.png")});
}

TEST_F(PrintCommandsTest, CancellingThePrintDialogPrintsNothing) {
  p.host.printAnswer = false;
  const int resizes = p.canvas.resizes;
  commands.Imprimer1Click();
  commands.DemiFormat1Click();
  EXPECT_TRUE(printer.titles.empty());
  EXPECT_EQ(commands.lastOutcome(), PrintOutcome::Cancelled);
  EXPECT_EQ(p.canvas.resizes, resizes);
  EXPECT_TRUE(p.host.boxes.empty());
}

TEST_F(PrintCommandsTest, APrinterOrFileThatRefusesTheJobIsReportedAndTheScreenKept) {
  printer.beginAccepted = false;
  const int resizes = p.canvas.resizes;
  commands.N4formats1Click();
  EXPECT_EQ(commands.lastOutcome(), PrintOutcome::Failed);
  EXPECT_EQ(p.host.boxTexts(), std::vector<std::string>{"/nulle/part/cadran.pdf : Permission denied"});
  EXPECT_EQ(p.host.boxes[0].caption, "Erreur...");
  EXPECT_EQ(p.canvas.resizes, resizes);
  expectScreenAndDialAsBefore();

  // Failing at the end, once the drawing was painted.
  p.host.clear();
  printer.beginAccepted = true;
  printer.endAccepted = false;
  commands.Imprimer1Click();
  EXPECT_EQ(commands.lastOutcome(), PrintOutcome::Failed);
  EXPECT_EQ(p.host.boxTexts(), std::vector<std::string>{"/nulle/part/cadran.pdf : Permission denied"});
  EXPECT_EQ(printer.sheets.size(), 1u);
  EXPECT_EQ(p.canvas.resizes, resizes);
  expectScreenAndDialAsBefore();
}

TEST_F(PrintCommandsTest, APrinterOfVeryLowResolutionStillEnlargesByOne) {
  printer.unitsPerPoint = 0.2;  // "X" 2 pixels high at 10 points, under half the margin
  commands.N4formats1Click();
  ASSERT_EQ(printer.sheets.size(), 4u);
  for (const RecordingPrinter::Sheet& sheet : printer.sheets) {
    EXPECT_EQ(sheet.target.width, sheet.part.width);
    EXPECT_EQ(sheet.target.height, sheet.part.height);
  }
  expectScreenAndDialAsBefore();
}

TEST_F(PrintCommandsTest, ThePngIsOfferedUnderTheDialsNameAndReplacesAFileOnlyWhenAllowed) {
  p.host.saveAnswers.push_back(p.folder.path("cadran.png"));
  commands.Sauverlimage1Click();
  ASSERT_EQ(p.host.saveRequests.size(), 1u);
  const FileDialogRequest& request = p.host.saveRequests[0];
  EXPECT_EQ(request.filter,
            "Graphique Helvor (*.png)|*.png|Graphique Helvor (*.svg)|*.svg|Graphique Helvor (*.pdf)|*.pdf");
  EXPECT_EQ(request.defaultExtension, ".png");
  EXPECT_EQ(request.proposedName, "cadran.png");
  EXPECT_EQ(printer.pngs, std::vector<std::string>{p.folder.path("cadran.png")});
  EXPECT_TRUE(p.host.boxes.empty());

  // An existing name: replaced only after OK.
  p.folder.write("ancien.png", "x");
  p.host.saveAnswers.push_back(p.folder.path("ancien.png"));
  p.host.answers.push_back(MsgResult::Cancel);
  commands.Sauverlimage1Click();
  ASSERT_EQ(p.host.boxes.size(), 1u);
  EXPECT_EQ(p.host.boxes[0].caption, "Fichier existant...");
  EXPECT_EQ(p.host.boxes[0].text, "Le fichier existe déjà, voulez-vous le remplacer ?");
  EXPECT_EQ(p.host.boxes[0].buttons, MsgButtons::OkCancel);
  EXPECT_EQ(printer.pngs.size(), 1u);
  p.host.saveAnswers.push_back(p.folder.path("ancien.png"));
  p.host.answers.push_back(MsgResult::Ok);
  commands.Sauverlimage1Click();
  EXPECT_EQ(printer.pngs.size(), 2u);

  // A file that cannot be written: its reason, after the name.
  p.host.clear();
  printer.pngError = "Permission denied";
  p.host.saveAnswers.push_back("/proc/cadran.png");
  commands.Sauverlimage1Click();
  EXPECT_EQ(p.host.boxTexts(), std::vector<std::string>{"/proc/cadran.png : Permission denied"});
  expectScreenAndDialAsBefore();
}

// The chosen name's extension chooses the file: the PNG of the screen, or the drawing at
// true scale as SVG or PDF; the question before replacing a file is the same for all.
TEST_F(PrintCommandsTest, TheNamesExtensionChoosesPngSvgOrPdf) {
  for (const char* name : {"cadran.svg", "mur.SVG", "cadran.pdf", "plan.Pdf", "cadran.png", "sans_extension"})
    p.host.saveAnswers.push_back(p.folder.path(name));
  for (int i = 0; i < 6; ++i) commands.Sauverlimage1Click();
  EXPECT_EQ(printer.svgs, (std::vector<std::string>{p.folder.path("cadran.svg"), p.folder.path("mur.SVG")}));
  EXPECT_EQ(printer.pdfs, (std::vector<std::string>{p.folder.path("cadran.pdf"), p.folder.path("plan.Pdf")}));
  EXPECT_EQ(printer.pngs,
            (std::vector<std::string>{p.folder.path("cadran.png"), p.folder.path("sans_extension")}));
  EXPECT_TRUE(p.host.boxes.empty());

  p.folder.write("ancien.pdf", "x");
  p.host.saveAnswers.push_back(p.folder.path("ancien.pdf"));
  p.host.answers.push_back(MsgResult::Cancel);
  commands.Sauverlimage1Click();
  EXPECT_EQ(p.host.boxTexts(),
            std::vector<std::string>{"Le fichier existe déjà, voulez-vous le remplacer ?"});
  EXPECT_EQ(printer.pdfs.size(), 2u);
  expectScreenAndDialAsBefore();
}

// "Ga&barit du porte-ombre...": offered as the dial's name with "_gabarit.svg", the three
// formats in the filter; the name's extension chooses the format (an SVG for any other);
// the question before replacing a file and the writer's refusal as for the drawing; a
// cancelled dialog writes nothing; without a drawing, the export's refusal.
TEST_F(PrintCommandsTest, TheTemplateIsWrittenInTheFormatTheNameSays) {
  for (const char* name : {"gabarit.svg", "gabarit.PDF", "gabarit.dxf", "gabarit"})
    p.host.saveAnswers.push_back(p.folder.path(name));
  for (int i = 0; i < 4; ++i) commands.Gabarit1Click();
  ASSERT_EQ(p.host.saveRequests.size(), 4u);
  EXPECT_EQ(p.host.saveRequests[0].proposedName, "cadran_gabarit.svg");
  EXPECT_EQ(p.host.saveRequests[0].defaultExtension, ".svg");
  EXPECT_EQ(p.host.saveRequests[0].filter,
            "Graphique Helvor (*.svg)|*.svg|Graphique Helvor (*.pdf)|*.pdf|Graphique Helvor (*.dxf)|*.dxf");
  using Written = std::pair<std::string, TemplateFormat>;
  EXPECT_EQ(printer.templates, (std::vector<Written>{{p.folder.path("gabarit.svg"), TemplateFormat::Svg},
                                                     {p.folder.path("gabarit.PDF"), TemplateFormat::Pdf},
                                                     {p.folder.path("gabarit.dxf"), TemplateFormat::Dxf},
                                                     {p.folder.path("gabarit"), TemplateFormat::Svg}}));
  EXPECT_TRUE(p.host.boxes.empty());

  p.folder.write("ancien.svg", "x");
  p.host.saveAnswers.push_back(p.folder.path("ancien.svg"));
  p.host.answers.push_back(MsgResult::Cancel);
  commands.Gabarit1Click();
  EXPECT_EQ(p.host.boxTexts(),
            std::vector<std::string>{"Le fichier existe déjà, voulez-vous le remplacer ?"});
  EXPECT_EQ(printer.templates.size(), 4u);

  p.host.clear();
  commands.Gabarit1Click();  // the dialog cancelled: no answer
  EXPECT_EQ(printer.templates.size(), 4u);
  EXPECT_TRUE(p.host.boxes.empty());

  printer.templateRefusal = "Permission denied";
  p.host.saveAnswers.push_back("/proc/gabarit.pdf");
  commands.Gabarit1Click();
  EXPECT_EQ(p.host.boxTexts(), std::vector<std::string>{"/proc/gabarit.pdf : Permission denied"});
  expectScreenAndDialAsBefore();

  p.host.clear();
  p.type("Cote", "150");
  p.dialog().click("Rectg");
  ASSERT_FALSE(p.state().solutionValid);
  const std::size_t requests = p.host.saveRequests.size();
  commands.Gabarit1Click();
  EXPECT_EQ(p.host.boxTexts(), std::vector<std::string>{"Il n'y a pas de graphique à exporter"});
  EXPECT_EQ(p.host.saveRequests.size(), requests);
}

// "Imprimer en &vraie grandeur...": the same checks as the other drawings, then one whole
// job titled after the dial, with the scale check unless "&Règle de contrôle de
// l'échelle" was unticked; that toggle is no change of the dial, and the SVG and PDF files
// follow it too.
TEST_F(PrintCommandsTest, TrueSizePrintFollowsTheScaleCheckToggle) {
  commands.VraieGrandeur1Click();
  EXPECT_EQ(printer.titles.back(), "cadran_vg");
  EXPECT_TRUE(commands.lastJobPrinted());
  commands.RegleEchelle1Click();
  EXPECT_FALSE(p.model->menus().checked("RegleEchelle1"));
  commands.VraieGrandeur1Click();
  EXPECT_EQ(printer.trueSizeScaleChecks, (std::vector<bool>{true, false}));
  p.host.saveAnswers.push_back(p.folder.path("cadran.svg"));
  commands.Sauverlimage1Click();
  EXPECT_EQ(printer.fileScaleChecks, std::vector<bool>{false});
  commands.RegleEchelle1Click();
  EXPECT_TRUE(p.model->menus().checked("RegleEchelle1"));
  expectScreenAndDialAsBefore();
  EXPECT_TRUE(p.host.boxes.empty());

  // A printer that refuses the job, a cancelled print dialog, the desktop dial, no drawing.
  printer.beginAccepted = false;
  commands.VraieGrandeur1Click();
  EXPECT_EQ(commands.lastOutcome(), PrintOutcome::Failed);
  EXPECT_EQ(p.host.boxTexts(), std::vector<std::string>{"/nulle/part/cadran.pdf : Permission denied"});
  p.host.clear();
  const std::size_t jobs = printer.titles.size();
  p.host.printAnswer = false;
  commands.VraieGrandeur1Click();
  EXPECT_EQ(commands.lastOutcome(), PrintOutcome::Cancelled);
  p.host.printAnswer = true;
  p.state().desktopMode = true;
  commands.VraieGrandeur1Click();
  p.state().desktopMode = false;
  p.type("Cote", "150");
  p.dialog().click("Rectg");
  commands.VraieGrandeur1Click();
  EXPECT_EQ(p.host.boxTexts(), std::vector<std::string>{"Il n'y a pas de graphique à imprimer"});
  EXPECT_EQ(printer.titles.size(), jobs);
}

}  // namespace
}  // namespace helvor
