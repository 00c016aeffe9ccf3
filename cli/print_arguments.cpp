/*
 * Reads print's options one at a time into PrintOptions, then checks them together once the whole
 * command line is read. A refused value returns its reason. Paper names are read by pdfPaperNamed,
 * as for render's --pdf-paper, but only A4, A3 and Letter are taken here.
 */
#include "print_arguments.h"

#include "drawing/pdf_paper.h"

namespace helvor::cli {

namespace {

std::optional<PrintLayout> layoutNamed(const std::string& name) {
  if (name == "listing") return PrintLayout::Listing;
  if (name == "half") return PrintLayout::Half;
  if (name == "page") return PrintLayout::Page;
  if (name == "two") return PrintLayout::Two;
  if (name == "four") return PrintLayout::Four;
  if (name == "true-size") return PrintLayout::TrueSize;
  return std::nullopt;
}

}  // namespace

bool isPrintOption(const std::string& option) {
  return option == "--layout" || option == "--pdf" || option == "--printer" || option == "--paper";
}

std::optional<std::string> readPrintOption(const std::string& option, const std::optional<std::string>& value,
                                           PrintOptions& options) {
  if (option == "--layout") {
    // An unknown layout name also clears a layout given earlier.
    options.layout = value ? layoutNamed(*value) : std::nullopt;
    if (!options.layout) return "--layout takes listing, half, page, two, four or true-size";
  } else if (option == "--paper") {
    // Any other sheet pdfPaperNamed knows, and any unknown name, is refused.
    const auto paper = value ? pdfPaperNamed(*value) : std::nullopt;
    if (paper == PdfPaper::A4)
      options.paper = Paper::A4;
    else if (paper == PdfPaper::A3)
      options.paper = Paper::A3;
    else if (paper == PdfPaper::Letter)
      options.paper = Paper::Letter;
    else
      return "--paper takes A4, A3 or Letter";
  } else if (option == "--pdf") {
    // "-" is refused: the PDF printer writes to a file name, not to standard output.
    if (!value || value->empty() || *value == "-") return "--pdf takes an output file";
    options.pdf = *value;
  } else {
    // Every option that is not one of the three above is read as --printer, so callers must filter
    // with isPrintOption first.
    if (!value || value->empty()) return "--printer takes the name of a printer queue";
    options.printer = *value;
  }
  return std::nullopt;
}

std::optional<std::string> checkPrintOptions(const PrintOptions& options) {
  if (!options.layout) return "print needs --layout listing, half, page, two, four or true-size";
  // Equal presence means both destinations or neither were given; both cases are refused.
  if (options.pdf.has_value() == options.printer.has_value())
    return "print needs either --pdf OUT or --printer QUEUE";
  return std::nullopt;
}

}  // namespace helvor::cli
