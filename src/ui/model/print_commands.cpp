/*
 * Menu commands that turn the dial into a printed listing, printed drawings or exported files,
 * recording in lastOutcome_ how each print job ended. Each print command commits the field being
 * edited, checks the state, shows the print dialog and begins a document. A Job then prints the
 * page headers, while the print_layout functions size the bitmap and place every line or sheet
 * before endDocument closes the job. Job must call measureText after beginDocument and before its
 * first pageStart. Image and template exports pass through exportName and then go to the
 * DrawingImageWriter, and they leave lastOutcome_ untouched.
 */
#include "ui/model/print_commands.h"

#include <filesystem>

#include "core/format.h"
#include "core/help_page.h"
#include "ui/model/graphic_file.h"

namespace helvor {

namespace {

// When the state's lastCommand equals this value, buildDataLines receives false as its second
// argument.
constexpr int kListingLastCommandShort = 4;
// The job title of the true-size print: the dial's file name and this suffix.
constexpr const char* kTrueSizeSuffix = "_vg";  // the listing printed with a drawing is the short one

// The template's name offered: the dial's file name with this suffix and ".svg".
constexpr const char* kTemplateSuffix = "_gabarit.svg";

// An empty name proposes nothing; otherwise the folder and last extension are dropped, so
// "plans/paris.hel" gives "paris_gabarit.svg".
std::string proposedTemplateName(const std::string& currentFileName) {
  if (currentFileName.empty()) return {};
  return std::filesystem::path(currentFileName).filename().stem().string() + kTemplateSuffix;
}

// These counts feed the page plan, so they must split the memos exactly as the printing loops
// later do with memoLines.
int lineCount(const std::string& memo) {
  return static_cast<int>(memoLines(memo).size());
}

}  // namespace

// One print job: the page headers.
class PrintCommands::Job {
 public:
  // fileName_ keeps a reference, so the caller's string must outlive the Job; the date is
  // formatted once, so every page shows the same time.
  Job(PrintCommands& commands, const std::string& fileName)
      : printer_(commands.printer_), fileName_(fileName) {
    Dial& dial = commands.model_.dial();
    dateText_ = formatDateTime(dial.msg(Msg::PrintDateFormat), dial.host.nowLocal(), dial.catalog);
  }

  // The text metrics at 10 points, once the document has begun.
  void measureText() {
    // The metrics and page size belong to the document begun, so this runs only after
    // beginDocument.
    const TextExtent x = printer_.textExtent("X", kPrintTextPoints);
    lineHeight_ = x.height;
    charWidth_ = x.width;
    page_ = printer_.pageSize();
  }
  int lineHeight() const { return lineHeight_; }
  int charWidth() const { return charWidth_; }
  PageSize page() const { return page_; }

  // The page header and page-break step before each printed line (or sheet): when a page
  // begins, a new page after the first, then the file name with the page number and the
  // date, right-aligned in the first of `columns` columns.
  void pageStart(int linesPerPage, int pageCount, int columns, int& lineNo) {
    // With 50 lines per page, lineNo 0 prints the page 1 header without a page break, and lineNo
    // 50 breaks to page 2. With 1 line per page, each sheet starts its own page.
    if (lineNo % linesPerPage == 0) {
      if (lineNo != 0) printer_.newPage();
      ++pageNumber_;
      printRightAligned(pageHeaderText(fileName_, pageNumber_, pageCount), columns, lineHeight_);
      printRightAligned(dateText_, columns, 2 * lineHeight_);
    }
    ++lineNo;
  }

 private:
  // The text ends three character widths before the right edge of the first column, e.g. page
  // 4800, 2 columns, char 50 and text 600 give x = 2400 - 150 - 600 = 1650.
  void printRightAligned(const std::string& text, int columns, int top) {
    const int width = printer_.textExtent(text, kPrintTextPoints).width;
    printer_.printText(headerLeft(page_.width, columns, charWidth_, width), top, text);
  }

  PrinterPort& printer_;
  const std::string& fileName_;
  std::string dateText_;
  int lineHeight_ = 1;
  int charWidth_ = 0;
  PageSize page_;
  int pageNumber_ = 0;
};

double PrintCommands::dialWidth() const {
  const DialState& s = model_.state();
  return s.dialXMax - s.dialXMin;
}

double PrintCommands::dialHeight() const {
  const DialState& s = model_.state();
  return s.dialYMax - s.dialYMin;
}

// Shows the printer's own failure text.
void PrintCommands::reportFailure() {
  lastOutcome_ = PrintOutcome::Failed;
  model_.dial().errorBox(printer_.failure(), help::FileMenu);
}

void PrintCommands::endDocument() {
  const bool ended = printer_.endDocument();
  if (ended)
    lastOutcome_ = PrintOutcome::Printed;
  else
    reportFailure();
}

// The outcome starts as Refused, so each early return before the dialog leaves it Refused; the
// desktop dial returns without any message.
void PrintCommands::Imprimer1Click() {
  lastOutcome_ = PrintOutcome::Refused;
  model_.commitEditedField();
  const DialState& s = model_.state();
  if (s.desktopMode) return;
  Dial& dial = model_.dial();
  if (!model_.hasInformation(false)) {
    dial.errorBox(dial.msg(Msg::NothingToPrint), help::FileMenu);
    return;
  }
  // The data lines are built before the dialog because their count drives the page plan.
  const int count =
      model_.dialFile().buildDataLines(s.testComputed, s.lastCommand != kListingLastCommandShort);
  if (!dial.host.printDialog()) {
    lastOutcome_ = PrintOutcome::Cancelled;
    return;
  }
  if (!printer_.beginDocument(jobTitle(s.currentFileName, ""), PageOrientation::Portrait)) {
    reportFailure();
    return;
  }
  Job job(*this, s.currentFileName);
  job.measureText();
  const int margin = model_.drawing().view().marginPx();
  // Enlargement is the scaling text height over the margin, rounded and at least 1, e.g. 60 / 20
  // gives 3.
  const int k = enlargementFactor(printer_.textExtent("X", kListingScalingPoints).height, margin);
  const ListingText text{count, lineCount(model_.comments()), lineCount(model_.reportMemo())};
  const ListingPlan plan = planListing(text, s.solutionValid, dialWidth(), dialHeight(), job.page(),
                                       job.lineHeight(), 6 * job.charWidth(), k, margin);
  // The drawing is painted once, on the first page, to the right of the text column.
  if (plan.withDrawing)
    printer_.printDrawing(plan.bitmap, {0, 0, plan.bitmap.width, plan.bitmap.height}, plan.image);

  int lineNo = 0;
  const auto printLine = [&](const std::string& line) {
    job.pageStart(plan.linesPerPage, plan.pageCount, 1, lineNo);
    printer_.printText(6 * job.charWidth(), listingLineTop(lineNo, plan.linesPerPage, job.lineHeight()),
                       line);
  };
  const std::vector<std::string>& data = model_.dialFile().dataLines();
  // The first data line is skipped, and planListing's drawing test likewise counts count - 1
  // lines.
  for (std::size_t i = 1; i < data.size(); ++i) printLine(data[i]);
  // Blank lines push the comments below the drawing's bottom.
  for (int i = 0; i < plan.drawLines; ++i) printLine("");
  for (const std::string& line : memoLines(model_.comments())) printLine(line);
  // One blank line separates the comments from the report.
  printLine("");
  for (const std::string& line : memoLines(model_.reportMemo())) printLine(line);

  endDocument();
}

// Shared by the four layouts and the true-size print; an invalid solution shows an error box,
// while the desktop dial stops silently.
bool PrintCommands::readyToPrintDrawing() {
  lastOutcome_ = PrintOutcome::Refused;
  model_.commitEditedField();
  const DialState& s = model_.state();
  if (s.desktopMode) return false;
  Dial& dial = model_.dial();
  if (!s.solutionValid) {
    dial.errorBox(dial.msg(Msg::NoDrawingToPrint), help::FileMenu);
    return false;
  }
  if (!dial.host.printDialog()) {
    lastOutcome_ = PrintOutcome::Cancelled;
    return false;
  }
  return true;
}

void PrintCommands::printDrawing(DrawingLayout layout) {
  if (!readyToPrintDrawing()) return;
  const DialState& s = model_.state();
  const double w = dialWidth();
  const double h = dialHeight();
  if (!printer_.beginDocument(jobTitle(s.currentFileName, layoutSuffix(layout)),
                              layoutOrientation(layout, w, h))) {
    reportFailure();
    return;
  }
  Job job(*this, s.currentFileName);
  const int margin = model_.drawing().view().marginPx();
  // Half format scales by the listing text size and the other layouts by the larger one.
  const int k = enlargementFactor(printer_.textExtent("X", scalingPoints(layout)).height, margin);
  job.measureText();
  const DrawingPlan plan = planDrawing(layout, w, h, job.page(), job.lineHeight(), k, margin);
  int lineNo = 0;
  const int sheets = static_cast<int>(plan.pages.size());
  for (const PrintedPart& sheet : plan.pages) {
    // One line per page gives each sheet a new page with its header; the two columns of
    // half-format landscape right-align the header in the left half.
    job.pageStart(1, sheets, plan.columns, lineNo);
    printer_.printDrawing(plan.bitmap, sheet.source, sheet.target);
  }
  endDocument();
}

bool PrintCommands::scaleCheck() const {
  return model_.state().display.RegleEchelle1.checked;
}

// The controls are refreshed so the menu check shows the new state; the dial itself is not
// changed.
void PrintCommands::RegleEchelle1Click() {
  Toggle& ruler = model_.state().display.RegleEchelle1;
  ruler.checked = !ruler.checked;
  model_.dial().host.refreshControls();
}

void PrintCommands::VraieGrandeur1Click() {
  if (!readyToPrintDrawing()) return;
  const DialState& s = model_.state();
  if (printer_.printTrueSize(jobTitle(s.currentFileName, kTrueSizeSuffix), scaleCheck()))
    lastOutcome_ = PrintOutcome::Printed;
  else
    reportFailure();
}

// A cancelled dialog or an empty name yields nothing, and an existing file must be confirmed
// before its name is returned.
std::optional<std::string> PrintCommands::exportName(const std::string& filter, const char* extension,
                                                     const std::string& proposed) {
  const FileDialogTexts& dialogs = model_.files().dialogs;
  Dial& dial = model_.dial();
  const std::optional<std::string> name =
      dial.host.saveFileDialog({dialogs.saveTitle, filter, extension, dialogs.initialFolder, proposed});
  if (!name || name->empty()) return std::nullopt;
  if (fileNameTaken(*name) && !confirmReplacingFile(dial)) return std::nullopt;
  return name;
}

void PrintCommands::Sauverlimage1Click() {
  model_.commitEditedField();
  const DialState& s = model_.state();
  Dial& dial = model_.dial();
  if (!s.solutionValid) {
    dial.errorBox(dial.msg(Msg::NoDrawingToSave), help::FileMenu);
    return;
  }
  const std::optional<std::string> name =
      exportName(graphicSaveFilter(dial), ".png", proposedExportName(s.currentFileName, ".png"));
  if (!name) return;
  std::optional<std::string> error;
  // The extension picks the writer: only the true-scale SVG and PDF take the scale check.
  switch (graphicFileType(*name)) {
    case GraphicFileType::Svg:
      error = images_.writeDrawingSvg(*name, scaleCheck());
      break;
    case GraphicFileType::Pdf:
      error = images_.writeDrawingPdf(*name, scaleCheck());
      break;
    case GraphicFileType::Png:
      error = images_.writeDrawingPng(*name);
      break;
  }
  // The writer's message is shown after the file name, and no print outcome is recorded.
  if (error) dial.errorBox(*name + " : " + *error, help::FileMenu);
}

void PrintCommands::Gabarit1Click() {
  model_.commitEditedField();
  const DialState& s = model_.state();
  Dial& dial = model_.dial();
  if (!s.solutionValid) {
    dial.errorBox(dial.msg(Msg::NothingToExport), help::FileMenu);
    return;
  }
  const std::optional<std::string> name =
      exportName(templateSaveFilter(dial), ".svg", proposedTemplateName(s.currentFileName));
  if (!name) return;
  // The template format also comes from the chosen name's extension.
  if (const auto error = images_.writeTemplate(*name, templateFormatOf(*name)))
    dial.errorBox(*name + " : " + *error, help::FileMenu);
}

}  // namespace helvor
