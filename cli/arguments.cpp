/*
 * Turns the words after the program name into an Arguments record or a refusal message, and
 * supplies the help and version texts. parseArguments first maps the verb word, then walks the
 * remaining words: a word not starting with two dashes is positional, each option must be in the
 * verb's list in accepts and may appear once, and options that take a value consume the next word.
 * After the loop it checks the count of positional words and the rules between options, then makes
 * sure no output names the dial file or another output and at most one goes to standard output.
 * Each refusal returns at once, so only the first fault found is reported.
 */
#include "arguments.h"

#include <cstdio>
#include <filesystem>
#include <set>

#include "core/accuracy.h"
#include "core/build_info.h"
#include "core/command.h"
#include "core/numbers.h"
#include "drawing/pdf_paper.h"

namespace helvor::cli {

namespace {

// The options each verb accepts.
bool accepts(Verb verb, const std::string& option) {
  // Looking up a town opens no dial.
  if (verb == Verb::Place) return option == "--json";
  // --map and --language pass for every verb that reaches this line; Place returned above, and
  // Help and Version never get here because parseArguments returns before reading options for
  // them.
  if (option == "--map" || option == "--language") return true;
  // --no-ruler is settled here for every verb, so none of the switch cases below has to reject it.
  if (option == "--no-ruler") return verb == Verb::Render || verb == Verb::Print;
  switch (verb) {
    case Verb::Render:
      // Render also takes the line families and dates, through isLineOption.
      return option == "--command" || option == "--size" || option == "--report" || option == "--png" ||
             option == "--dxf" || option == "--svg" || option == "--pdf" || option == "--pdf-paper" ||
             option == "--svg-cut-frame" || option == "--save" || isLineOption(option) ||
             option == "--place" || option == "--zone";
    case Verb::Template:
      return option == "--svg" || option == "--pdf" || option == "--dxf" || option == "--paper";
    case Verb::Lines:
      return option == "--command" || option == "--json" || option == "--csv" || option == "--step" ||
             isLineOption(option);
    case Verb::Convert:
      return option == "--extended";
    case Verb::Print:
      return isPrintOption(option);
    case Verb::Test:
      return option == "--report" || option == "--png" || option == "--save";
    case Verb::Advise:
      return option == "--sigma" || option == "--json";
    case Verb::Survey:
      return option == "--sigma" || option == "--json" || option == "--marks" || option == "--fit-height" ||
             option == "--save";
    // Ephemerides and Complementary land here: they take only the options accepted above for every
    // verb.
    default:
      return false;
  }
}

// The same file named twice: by the same text, or as the same existing file.
bool sameFile(const std::string& a, const std::string& b) {
  // Identical text matches even when the file does not exist yet; equivalent then catches two
  // spellings of one existing file. When a path does not exist, equivalent gives false or sets the
  // error, and either counts as different, so new outputs are compared by their text alone.
  if (a == b) return true;
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace

// Written to standard output for help and to standard error after a refused command line, by
// readCommandLine.
std::string usageText() {
  return "helvor-cli: the sundial design tool Helvor without a window, on a dial data file (.hvd)\n"
         "\n"
         "Commands:\n"
         "  render         draws the dial as the program does; writes its report, PNG, DXF, SVG, PDF\n"
         "  ephemerides    prints the ephemerides of the dial's current instant\n"
         "  complementary  prints the complementary computations of the two shadow observations\n"
         "  convert        writes the dial again in the current version of the file format\n"
         "  print          prints the data and report, or the drawing, to a PDF file or a printer\n"
         "  template       writes the shadow-caster's template at true size: SVG, PDF or DXF\n"
         "  test           solves the test page's plane from its own shadow points (hidden pages)\n"
         "  advise         gives the accuracy of the dial's marks and when to mark the second\n"
         "  lines          prints the coordinates of the older hour systems' lines, azimuth and height "
         "lines\n"
         "  survey         fits the plane to every shadow mark by least squares, with error bars\n"
         "  place          lists the towns of a name with their latitude, longitude and time zone\n"
         "\n"
         "usage:\n"
         "  helvor-cli render FILE [--map] [--command N] [--size W H] [--report OUT] [--png OUT] [--dxf "
         "OUT]\n"
         "                    [--svg OUT] [--svg-cut-frame] [--pdf OUT] [--pdf-paper A4|A3|Letter] "
         "[--no-ruler] [LINES]\n"
         "                    [--save OUT] [--place NAME | --zone ZONE]\n"
         "  helvor-cli lines FILE [--map] [--command N] [LINES] (--json | --csv) [--step MM]\n"
         "    LINES: [--with italic,babylonian,temporary,azimuth,height,summer] [--azimuth-step DEG]\n"
         "           [--height-step DEG] [--dates DD/MM[=NAME],...]\n"
         "  helvor-cli ephemerides FILE [--map]\n"
         "  helvor-cli complementary FILE [--map]\n"
         "  helvor-cli convert FILE OUT [--map] [--extended]\n"
         "  helvor-cli print FILE --layout listing|half|page|two|four|true-size (--pdf OUT | --printer "
         "QUEUE)\n"
         "             [--map] [--paper A4|A3|Letter] [--no-ruler]\n"
         "  helvor-cli template FILE [--svg OUT] [--pdf OUT] [--dxf OUT] [--map] [--paper A4|A3|Letter]\n"
         "  helvor-cli test FILE --map [--report OUT] [--png OUT] [--save OUT]\n"
         "  helvor-cli advise FILE [--map] [--sigma MM] [--json]\n"
         "  helvor-cli survey FILE [--map] [--marks CSV] [--sigma MM] [--fit-height] [--json] [--save OUT]\n"
         "  helvor-cli place NAME [--json]\n"
         "  helvor-cli --help | --version\n"
         "Every command also takes --language SUFFIX: the texts of the language file\n"
         "LangageSUFFIX.lng, as the program applies it (English: --language EN).\n"
         "OUT may be - for standard output.  Exit status: 0 done, 1 refused by the dial's\n"
         "checks (the message on standard error), 2 usage error or unreadable file.\n";
}

std::string versionText() {
  char date[16];
  // The buffer holds the ten characters of a year-month-day date and its terminator; snprintf
  // truncates rather than overflows if a build field had more digits.
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", build::kYear, build::kMonth, build::kDay);
  return std::string("helvor-cli ") + build::kVersion + " (" + date + ")\n";
}

Parsed parseArguments(const std::vector<std::string>& args) {
  // A refusal carries no arguments and the reason; a success carries the arguments and an empty
  // error.
  const auto refuse = [](std::string why) { return Parsed{std::nullopt, std::move(why)}; };
  if (args.empty()) return refuse("no command given");
  Arguments a;
  const std::string& verb = args[0];
  // The default verb of Arguments is Help, so returning a default record asks for the usage text;
  // words after the help word are not read.
  if (verb == "--help" || verb == "-h" || verb == "help") return {a, {}};
  if (verb == "--version") {
    a.verb = Verb::Version;
    return {a, {}};
  }
  // An unknown verb is refused before any option is looked at, so its options are never checked.
  if (verb == "render")
    a.verb = Verb::Render;
  else if (verb == "ephemerides")
    a.verb = Verb::Ephemerides;
  else if (verb == "complementary")
    a.verb = Verb::Complementary;
  else if (verb == "convert")
    a.verb = Verb::Convert;
  else if (verb == "print")
    a.verb = Verb::Print;
  else if (verb == "template")
    a.verb = Verb::Template;
  else if (verb == "test")
    a.verb = Verb::Test;
  else if (verb == "advise")
    a.verb = Verb::Advise;
  else if (verb == "lines")
    a.verb = Verb::Lines;
  else if (verb == "survey")
    a.verb = Verb::Survey;
  else if (verb == "place")
    a.verb = Verb::Place;
  else
    return refuse("unknown command '" + verb + "'");

  std::vector<std::string> positional;
  std::set<std::string> seen;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" or a word with one leading dash is positional, so "-" can only be an output
    // through an option that takes a value, and "-h" is known only as the verb.
    if (arg.size() < 2 || arg.rfind("--", 0) != 0) {
      positional.push_back(arg);
      continue;
    }
    // The verb check and the duplicate check come before the value is read; a repeated option is
    // refused even when both values agree, e.g. --svg a.svg --svg a.svg.
    if (!accepts(a.verb, arg)) return refuse("option " + arg + " is not known to " + verb);
    if (!seen.insert(arg).second) return refuse("option " + arg + " given twice");
    // Reads the next word as this option's value and moves i past it; at the end of the list it
    // gives none and leaves i alone. The word is taken whatever it is, so in --png --svg out.svg
    // the PNG is named "--svg" and out.svg becomes a positional word.
    const auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (arg == "--no-ruler") {
      a.noRuler = true;
    } else if (arg == "--svg-cut-frame") {
      a.svgCutFrame = true;
    } else if (a.verb == Verb::Print && isPrintOption(arg)) {
      if (const auto refusal = readPrintOption(arg, value(), a.print)) return refuse(*refusal);
    } else if (arg == "--map") {
      a.map = true;
    } else if (arg == "--language") {
      const auto suffix = value();
      // A slash or backslash is refused, so the suffix can only name a file beside the program's
      // own language files.
      if (!suffix || suffix->find_first_of("/\\") != std::string::npos)
        return refuse("--language takes the suffix of a language file (EN for LangageEN.lng)");
      a.language = *suffix;
    } else if (arg == "--extended") {
      a.extended = true;
    } else if (isLineOption(arg)) {
      if (const auto refusal = readLineOption(arg, value(), a.lines)) return refuse(*refusal);
    } else if (arg == "--json") {
      // --json sets both the flag of advise, survey and place and the lines table's own, so one
      // option chooses the format of each.
      a.json = true;
      a.lines.json = true;
    } else if (arg == "--csv") {
      a.lines.csv = true;
    } else if (arg == "--step") {
      const auto text = value();
      const auto mm = text ? readDecimalNumber(*text) : std::nullopt;
      // The test is written as not above 0 so that any value failing the comparison is refused;
      // e.g. --step 0 and --step 1500 are refused, --step 0.5 is kept.
      if (!mm || !(*mm > 0) || *mm > 1000)
        return refuse("--step takes a length in mm, above 0 and at most 1000");
      a.lines.step = *mm;
    } else if (arg == "--fit-height") {
      a.fitHeight = true;
    } else if (arg == "--marks") {
      const auto csv = value();
      if (!csv || csv->empty()) return refuse("--marks takes a file of marks, one date,time,x,y a line");
      a.marks = *csv;
    } else if (arg == "--sigma") {
      const auto text = value();
      // readMarkingAccuracy both reads the number and keeps it within the range the message
      // states; outside it, sigma stays empty and is refused.
      a.sigma = text ? readMarkingAccuracy(*text) : std::nullopt;
      if (!a.sigma) return refuse("--sigma takes a marking accuracy in mm, above 0 and at most 50");
    } else if (arg == "--command") {
      const auto text = value();
      const auto n = text ? readWholeNumber(*text) : std::nullopt;
      // isCommand decides which numbers are commands; the message names 1, 2, 3 and 8.
      if (!n || !isCommand(*n)) return refuse("--command takes 1, 2, 3 or 8");
      a.command = *n;
    } else if (arg == "--size") {
      // Both words are taken even when the first is missing, so --size 800 at the end of the line
      // reads a height of 0 and is refused; --size 800 50 is refused too, 50 being below 64.
      const auto w = value();
      const auto h = value();
      // An unreadable side reads as 0, which is below the smallest side.
      const int width = w ? readWholeNumber(*w).value_or(0) : 0;
      const int height = h ? readWholeNumber(*h).value_or(0) : 0;
      if (width < kMinAreaSide || height < kMinAreaSide || width > kMaxAreaSide || height > kMaxAreaSide)
        return refuse("--size takes a width and a height in pixels, from " + std::to_string(kMinAreaSide) +
                      " to " + std::to_string(kMaxAreaSide));
      a.area = DrawingArea{width, height};
    } else if (arg == "--place" || arg == "--zone") {
      const auto name = value();
      if (!name || name->empty())
        return refuse(arg == "--place" ? "--place takes a town's name"
                                       : "--zone takes a time zone (Europe/Paris)");
      (arg == "--place" ? a.place : a.zone) = *name;
    } else if (arg == "--pdf-paper" || arg == "--paper") {
      const auto paper = value();
      // --pdf-paper and --paper fill the same field; accepts lets Render take only the first and
      // Template only the second, and print's --paper was caught by its own branch.
      if (!paper || !pdfPaperNamed(*paper)) return refuse(arg + " takes A4, A3 or Letter");
      a.pdfPaper = *paper;
    } else {
      // Every option still left is an output file: --report, --png, --svg, --pdf, --save, and
      // --dxf as the last choice below.
      const auto out = value();
      if (!out || out->empty()) return refuse(arg + " takes an output file, or - for standard output");
      (arg == "--report" ? a.report
       : arg == "--png"  ? a.png
       : arg == "--svg"  ? a.svg
       : arg == "--pdf"  ? a.pdf
       : arg == "--save" ? a.save
                         : a.dxf) = *out;
    }
  }

  // Convert takes the dial file and its output; every other verb one word, which is the town's
  // name for place.
  const std::size_t wanted = a.verb == Verb::Convert ? 2 : 1;
  if (positional.size() != wanted)
    return refuse(a.verb == Verb::Convert ? "convert takes a dial file and an output file"
                  : a.verb == Verb::Place ? "place takes one town name (in quotes when it has spaces)"
                                          : verb + " takes one dial file");
  // Place stops here: it has no dial file, so none of the checks below apply to it.
  if (a.verb == Verb::Place) {
    a.town = positional[0];
    if (a.town.empty()) return refuse("empty town name");
    return {a, {}};
  }
  a.file = positional[0];
  if (a.verb == Verb::Convert) a.out = positional[1];
  if (a.file.empty() || (a.verb == Verb::Convert && a.out.empty())) return refuse("empty file name");
  // The rules between options are checked only after all of them are read, so their order on the
  // line does not matter.
  if (a.extended && !a.map) return refuse("--extended needs --map");
  if (a.verb == Verb::Render && a.pdfPaper && !a.pdf) return refuse("--pdf-paper needs --pdf");
  if (a.svgCutFrame && !a.svg) return refuse("--svg-cut-frame needs --svg");
  if (a.verb == Verb::Template && !a.svg && !a.pdf && !a.dxf)
    return refuse("template needs --svg OUT, --pdf OUT or --dxf OUT");
  if (a.place && a.zone) return refuse("--place sets the zone of its town: give --place or --zone");
  if (a.verb == Verb::Print)
    if (const auto refusal = checkPrintOptions(a.print)) return refuse(*refusal);
  if (a.verb == Verb::Test && !a.map) return refuse("test needs --map: the test page is hidden otherwise");
  if (a.verb == Verb::Lines && a.lines.json == a.lines.csv)
    return refuse("lines takes one of --json and --csv");

  // Outputs must not overwrite the dial file or each other, nor share standard output.
  std::vector<std::string> outputs;
  // The print command's PDF joins the render outputs so the same rules cover it; a printer queue
  // is not a file and stays out.
  for (const auto* o : {&a.report, &a.png, &a.dxf, &a.svg, &a.pdf, &a.print.pdf, &a.save})
    if (*o) outputs.push_back(**o);
  int toStandardOutput = 0;
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    // Entries of "-" are only counted, never compared with the dial file or with each other; two
    // of them are refused by the count below.
    if (outputs[i] == kStandardOutput) {
      ++toStandardOutput;
      continue;
    }
    if (sameFile(outputs[i], a.file)) return refuse("an output would overwrite the dial file " + a.file);
    // Each output is compared with those before it, so each pair is tested once; --png out.png
    // --svg ./out.png is refused only when out.png already exists, through equivalent.
    for (std::size_t j = 0; j < i; ++j)
      if (sameFile(outputs[i], outputs[j])) return refuse("two outputs name the same file " + outputs[i]);
  }
  if (toStandardOutput > 1) return refuse("only one output can go to standard output");
  // Survey prints its result on standard output, so a saved dial there would be mixed into it.
  if (a.verb == Verb::Survey && a.save && *a.save == kStandardOutput)
    return refuse("survey writes its result on standard output: --save takes a file");
  // The marks file is an input and not among the outputs, so it is compared with the saved dial
  // here.
  if (a.marks && a.save && sameFile(*a.marks, *a.save))
    return refuse("--save would overwrite the marks " + *a.marks);
  return {a, {}};
}

}  // namespace helvor::cli
