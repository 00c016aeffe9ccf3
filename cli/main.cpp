// helvor-cli: the batch tool.  Opens a dial data file as the program's "&Ouvrir" does and
// runs the same engine without a window: renders the dial with its report, PNG image, DXF
// drawing and true-scale SVG and PDF drawings, prints the ephemerides or the complementary
// computations, converts the file to the current version, or prints the dial to a PDF
// file or a printer queue.
//
// Exit status: 0 the result was produced; 1 an input check or a computation refused (its
// message on standard error); 2 a usage error, a file that cannot be read or an output
// that cannot be written.

#include <QGuiApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "advise_command.h"
#include "arguments.h"
#include "batch_host.h"
#include "core/command.h"
#include "core/ephemerides.h"
#include "drawing/dxf_export.h"
#include "drawing/vector/vector_export.h"
#include "outputs.h"
#include "place/system_places.h"
#include "place_command.h"
#include "print_command.h"
#include "session.h"
#include "template_command.h"
#include "test_command.h"

namespace helvor::cli {

namespace {

constexpr int kMsgNothingToSave = 106;    // "Il n'y a pas de graphique à sauver"
constexpr int kMsgNothingToExport = 135;  // "Il n'y a pas de graphique à exporter"
constexpr int kFileHelp = 7;

int render(const Arguments& a, Session& session) {
  DialState& s = session.state();
  if (a.command != 0 && a.command != s.lastCommand)
    session.model().runCommand(static_cast<Command>(a.command));
  // The tool runs every command a dial file can hold: solve, simulate, trace and the
  // complementary computations.
  if (!isCommand(s.lastCommand)) {
    std::fprintf(
        stderr,
        "helvor-cli: the dial's last command, %d, is none of 1, 2, 3 or 8: choose one with --command\n",
        s.lastCommand);
    return kRefused;
  }
  const bool drawn = s.lastCommand != commandNumber(Command::Complementary);
  if (drawn && !s.solutionValid) return kRefused;

  const bool anyOutput = a.report || a.png || a.dxf || a.svg || a.pdf;
  const std::string report = memoText(session.model().reportMemo());
  if (!anyOutput) return writeText(kStandardOutput, report) ? kResult : kUsageOrFile;
  if (a.report && !writeText(*a.report, report)) return kUsageOrFile;
  if (!a.png && !a.dxf && !a.svg && !a.pdf) return kResult;
  if (!drawn) {
    // As the program's "Enregistrer l'image" and "Export dxf" say it.
    session.dial().errorBox(session.dial().msg(a.png ? kMsgNothingToSave : kMsgNothingToExport), kFileHelp);
    return kRefused;
  }
  if (a.png && !writePng(*a.png, session.canvas())) return kUsageOrFile;
  if (a.dxf && !writeOutput(*a.dxf, [&](std::ostream& out) {
        return writeDxf(session.model().drawing(), session.dial(), out);
      }))
    return kUsageOrFile;
  const PaperOptions paper{!a.noRuler, a.svgCutFrame};
  if (a.svg && !writeDocument(*a.svg, svgDocument(session.model().drawing(), paper))) return kUsageOrFile;
  if (a.pdf) {
    const PdfPaper sheets =
        a.pdfPaper ? pdfPaperNamed(*a.pdfPaper).value_or(PdfPaper::A4) : PdfPaper::DialSize;
    if (!writeDocument(*a.pdf, pdfDocument(session.model().drawing(), sheets, paper))) return kUsageOrFile;
  }
  return kResult;
}

// Qt's own notices (a missing runtime folder of the offscreen platform) are not the
// tool's messages; only its critical errors are passed on.
void qtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "helvor-cli: %s\n", qPrintable(message));
}

// The program folder of the tool is the folder of its executable; a configuration file
// there would choose the language and the hidden pages as it does for the program.
int run(const Arguments& a) {
  Session session(QCoreApplication::applicationDirPath().toStdString(), a.map, a.area, a.language);
  if (session.model().configuration().languageFileMissing) {
    std::fprintf(stderr, "helvor-cli: %s\n", missingLanguageText(*a.language).c_str());
    return kUsageOrFile;
  }
  if (a.sigma) session.state().markingAccuracy = *a.sigma;
  if (!session.open(a.file)) {
    const std::string& reason = session.model().dialFile().openFailure();
    if (!reason.empty()) std::fprintf(stderr, "helvor-cli: %s: %s\n", a.file.c_str(), reason.c_str());
    return kUsageOrFile;
  }
  switch (a.verb) {
    case Verb::Render:
      return render(a, session);
    case Verb::Test:
      return testCommand(a, session);
    case Verb::Ephemerides:
      return writeText(kStandardOutput, memoText(ephemerisText(session.dial()))) ? kResult : kUsageOrFile;
    case Verb::Complementary:
      session.model().runCommand(Command::Complementary);
      return writeText(kStandardOutput, memoText(session.model().reportMemo())) ? kResult : kUsageOrFile;
    case Verb::Convert:
      return convert(session, a.out, a.extended);
    case Verb::Print:
      return printCommand(a, session);
    case Verb::Template:
      return templateCommand(a, session);
    case Verb::Advise: {
      const AdviseOutput advice = advise(a, session);
      if (advice.refused) return kRefused;
      return writeText(kStandardOutput, advice.text) ? kResult : kUsageOrFile;
    }
    case Verb::Place:
    case Verb::Help:
    case Verb::Version:
      break;
  }
  return kUsageOrFile;
}

// The towns of the gazetteer: found (0), none (1) with a message.
int place(const Arguments& a) {
  const SystemPlaces places;
  BatchHost clock;
  const PlaceListing listing = listTowns(places, a.town, a.json, clock.nowUtc());
  if (!listing.found) {
    std::fprintf(stderr, "helvor-cli: no town of the gazetteer is named '%s'\n", a.town.c_str());
    return kRefused;
  }
  if (listing.more)
    std::fprintf(stderr, "helvor-cli: more than %zu towns match '%s': type more of the name\n",
                 kMostTownsListed, a.town.c_str());
  return writeText(kStandardOutput, listing.text) ? kResult : kUsageOrFile;
}

}  // namespace

}  // namespace helvor::cli

int main(int argc, char** argv) {
  using namespace helvor::cli;
  const std::vector<std::string> args(argv + 1, argv + argc);
  const Parsed parsed = parseArguments(args);
  if (!parsed.arguments) {
    std::fprintf(stderr, "helvor-cli: %s\n%s", parsed.error.c_str(), usageText().c_str());
    return 2;
  }
  if (parsed.arguments->verb == Verb::Help || parsed.arguments->verb == Verb::Version) {
    std::fputs((parsed.arguments->verb == Verb::Help ? usageText() : versionText()).c_str(), stdout);
    return 0;
  }
  if (parsed.arguments->verb == Verb::Place) return place(*parsed.arguments);
  // The drawing font needs a GUI application; the offscreen platform never opens a window.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(qtMessages);
  QGuiApplication app(argc, argv);
  return run(*parsed.arguments);
}
