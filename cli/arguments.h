#pragma once
// The command line of helvor-cli:
//
//   helvor-cli render FILE [--map] [--command N] [--size W H] [--report OUT] [--png OUT] [--dxf OUT]
//                          [--svg OUT] [--svg-cut-frame] [--pdf OUT] [--pdf-paper A4|A3|Letter] [--no-ruler]
//                          [LINES] [--save OUT] [--place NAME | --zone ZONE]
//   helvor-cli template FILE (--svg OUT | --pdf OUT | --dxf OUT)... [--map] [--paper A4|A3|Letter]
//   helvor-cli lines FILE [--map] [--command N] [LINES] (--json | --csv) [--step MM]
//     LINES: [--with italic,babylonian,temporary,azimuth,height,summer] [--azimuth-step DEG]
//            [--height-step DEG] [--dates DD/MM[=NAME],...]
//   helvor-cli ephemerides FILE [--map]
//   helvor-cli complementary FILE [--map]
//   helvor-cli convert FILE OUT [--map] [--extended]
//   helvor-cli print FILE --layout listing|half|page|two|four|true-size (--pdf OUT | --printer QUEUE)
//              [--map] [--paper A4|A3|Letter] [--no-ruler]
//   helvor-cli test FILE --map [--report OUT] [--png OUT] [--save OUT]
//   helvor-cli advise FILE [--map] [--sigma MM] [--json]
//   helvor-cli survey FILE [--map] [--marks CSV] [--sigma MM] [--fit-height] [--json] [--save OUT]
//   helvor-cli place NAME [--json]
//   every command: [--language SUFFIX]
//   helvor-cli --help | --version

#include <optional>
#include <string>
#include <vector>

#include "line_options.h"
#include "print_arguments.h"

namespace helvor::cli {

enum class Verb {
  Render,
  Ephemerides,
  Complementary,
  Convert,
  Print,
  Template,
  Test,
  Advise,
  Lines,
  Survey,
  Place,
  Help,
  Version
};

// The free area of the main window that the drawing is fitted into, left of the report
// memo and above the comment memo, in pixels.
struct DrawingArea {
  int width = 0;
  int height = 0;
};
// Smaller areas leave no room for the dial inside its margins; larger ones are refused
// rather than allocated.
inline constexpr int kMinAreaSide = 64;
inline constexpr int kMaxAreaSide = 10000;

// "-" as an output names standard output.
inline constexpr const char* kStandardOutput = "-";

struct Arguments {
  Verb verb = Verb::Help;
  std::string file;
  bool map = false;
  std::optional<std::string> language;  // the suffix of the language file to apply
  int command = 0;                      // 0: the command stored in the file
  std::optional<DrawingArea> area;      // none: the main window's at its first start
  std::optional<std::string> report;
  std::optional<std::string> png;
  std::optional<std::string> dxf;
  std::optional<std::string> svg;
  std::optional<std::string> pdf;       // render: the true-scale PDF
  std::optional<std::string> pdfPaper;  // render: none, one page of the drawing's own size;
                                        // template: the paper of its page, A4 when none
  bool svgCutFrame = false;             // the SVG's outer frame alone in a layer "cut"
  bool noRuler = false;                 // true-size outputs without the scale check
  std::optional<std::string> place;     // render: the town whose place and zone the dial takes
  std::optional<std::string> zone;      // render: the time zone the dial's clocks follow
  std::optional<std::string> save;      // test: the dial, extended form; render: the dial as set
  LineOptions lines;                    // render and lines: the families and dates set
  std::string out;                      // convert
  bool extended = false;
  PrintOptions print;
  std::optional<double> sigma;       // advise, survey: marking accuracy in mm, else the configuration's
  bool json = false;                 // advise, survey, place
  std::optional<std::string> marks;  // survey: further marks, one "date,time,x,y" a line
  bool fitHeight = false;            // survey: the gnomon's height is fitted too
  std::string town;                  // place: the name looked up
};

// The arguments after the program name, or the reason they are refused.
struct Parsed {
  std::optional<Arguments> arguments;
  std::string error;
};
Parsed parseArguments(const std::vector<std::string>& args);

std::string usageText();
// "helvor-cli VERSION (YYYY-MM-DD)": the project's version and the date of the build.
std::string versionText();

}  // namespace helvor::cli
