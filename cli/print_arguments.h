#pragma once
// The options of "helvor-cli print FILE --layout listing|half|page|two|four|true-size
// (--pdf OUT | --printer QUEUE) [--map] [--paper A4|A3|Letter] [--no-ruler]".

#include <optional>
#include <string>

namespace helvor::cli {

enum class PrintLayout { Listing, Half, Page, Two, Four, TrueSize };
// The sheets: those that "render --pdf-paper" takes, named as it names them.
enum class Paper { A4, A3, Letter };

struct PrintOptions {
  std::optional<PrintLayout> layout;
  std::optional<std::string> pdf;      // a PDF file written at the program's printer resolution
  std::optional<std::string> printer;  // a CUPS queue
  Paper paper = Paper::A4;
};

// The options only "print" takes.
bool isPrintOption(const std::string& option);
// Reads one of them with its value (none when the command line ended); the reason when
// the value is refused.
std::optional<std::string> readPrintOption(const std::string& option, const std::optional<std::string>& value,
                                           PrintOptions& options);
// The options together, once all are read: a layout and exactly one destination.
std::optional<std::string> checkPrintOptions(const PrintOptions& options);

}  // namespace helvor::cli
